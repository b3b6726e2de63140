#include "SaveTurn.h"

#include <map>
#include <mutex>
#include <system_error>

namespace sorvanta {

namespace fs = std::filesystem;

namespace {

fs::path::string_type KeyOf(const fs::path& file) {
    std::error_code failed;
    const fs::path canonical = fs::weakly_canonical(file, failed);
    return failed ? fs::absolute(file, failed).lexically_normal().native() : canonical.native();
}

}  // namespace

// One mutex per file that a save holds or waits for, kept while anybody uses it.
struct SaveTurn::Turns {
    struct Turn {
        std::mutex writing;
        int users = 0;
    };
    std::mutex guard;
    std::map<fs::path::string_type, Turn> byFile;  // its elements stay where they are

    static Turns& Instance() {
        static Turns turns;
        return turns;
    }
};

SaveTurn::SaveTurn(const fs::path& file) : key(KeyOf(file)) {
    Turns& turns = Turns::Instance();
    Turns::Turn* turn = nullptr;
    {
        const std::lock_guard<std::mutex> lock(turns.guard);
        turn = &turns.byFile[key];
        ++turn->users;
    }
    turn->writing.lock();
}

SaveTurn::~SaveTurn() {
    Turns& turns = Turns::Instance();
    const std::lock_guard<std::mutex> lock(turns.guard);
    const auto turn = turns.byFile.find(key);
    turn->second.writing.unlock();
    if (--turn->second.users == 0) turns.byFile.erase(turn);
}

}  // namespace sorvanta
