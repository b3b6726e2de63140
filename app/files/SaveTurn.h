#pragma once
// Saves of one file within the program take turns: two windows that save onto one file leave it
// holding the whole of one save's bytes, and a save never mistakes the program's own other save for
// another program that holds the file.

#include <filesystem>

namespace sorvanta {

// Waits until no other save of the program writes the file, and holds it for the caller until it
// ends. Files are told apart by their path made absolute, its links followed; saves of other files
// never wait.
class SaveTurn {
public:
    explicit SaveTurn(const std::filesystem::path& file);
    ~SaveTurn();
    SaveTurn(const SaveTurn&) = delete;
    SaveTurn& operator=(const SaveTurn&) = delete;

private:
    struct Turns;
    std::filesystem::path::string_type key;
};

}  // namespace sorvanta
