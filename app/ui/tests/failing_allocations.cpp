#include "failing_allocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// The smallest allocation that fails, and the thread whose allocations never do: `spared` is
// written before `failFrom` is lowered, and read only by an allocation that saw it lowered.
std::atomic<std::size_t> failFrom{SIZE_MAX};
std::thread::id spared;
std::atomic<int> failed{0};

}  // namespace

// The replacement of the program's allocation function: the library's own, but for the failures
// asked for. (The library's operator delete frees what std::malloc gave.)
void* operator new(std::size_t size) {
    if (size >= failFrom.load(std::memory_order_acquire) && std::this_thread::get_id() != spared) {
        failed.fetch_add(1);
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

namespace sorvanta::testing {

LargeAllocationsFailElsewhere::LargeAllocationsFailElsewhere(std::size_t fromBytes) {
    spared = std::this_thread::get_id();
    failed.store(0);
    failFrom.store(fromBytes, std::memory_order_release);
}

LargeAllocationsFailElsewhere::~LargeAllocationsFailElsewhere() { failFrom.store(SIZE_MAX); }

int LargeAllocationsFailElsewhere::Failed() const { return failed.load(); }

}  // namespace sorvanta::testing
