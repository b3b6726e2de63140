#pragma once
// Reads spectrum files on threads of their own: a file of millions of rows takes seconds to read
// and to hold, while the program goes on answering and drawing the spectra that arrive. Each
// read's record, or why there is none, is handed to the user-interface thread when it ends; the
// busy cursor shows while a read runs.

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include <wx/event.h>

#include "FileStatus.h"
#include "SpectrumRecord.h"

namespace sorvanta {

// The record of a ".spec" file: its x as wavelengths, with their frequencies, and its y as values.
FileStatus ReadSpectrumRecord(const std::filesystem::path& path, SpectrumRecord& record);

class SpectrumFileReader : public wxEvtHandler {
public:
    // Runs on the user-interface thread with what the read found.
    using Done = std::function<void(FileStatus status, SpectrumRecord&& record)>;

    SpectrumFileReader();
    // Waits for the reads under way; what they find is dropped. (While the toolkit runs: it ends
    // the busy cursor.)
    ~SpectrumFileReader() override;
    SpectrumFileReader(const SpectrumFileReader&) = delete;
    SpectrumFileReader& operator=(const SpectrumFileReader&) = delete;

    void Read(const std::string& path, Done done);
    bool Busy() const { return !reads.empty(); }

private:
    struct Reading;
    void Finish(Reading* reading);

    std::list<std::unique_ptr<Reading>> reads;
};

}  // namespace sorvanta
