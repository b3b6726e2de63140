#pragma once
// Memory that runs out, for the window tests. The program makes the bytes of a copy or a save on a
// thread of its own, where an address space too small for them makes their allocation throw
// std::bad_alloc. A test cannot narrow the whole process's space without starving the toolkit too:
// instead the program's allocations through operator new (which the test program replaces) of at
// least a given size fail, on every thread but the one that asked for it, while the object lives.

#include <cstddef>

namespace sorvanta::testing {

class LargeAllocationsFailElsewhere {
public:
    explicit LargeAllocationsFailElsewhere(std::size_t fromBytes);
    ~LargeAllocationsFailElsewhere();
    LargeAllocationsFailElsewhere(const LargeAllocationsFailElsewhere&) = delete;
    LargeAllocationsFailElsewhere& operator=(const LargeAllocationsFailElsewhere&) = delete;

    // How many allocations failed since the object was made.
    int Failed() const;
};

}  // namespace sorvanta::testing
