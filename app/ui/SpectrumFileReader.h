#pragma once
// Reads spectrum files on threads of their own: a file of millions of rows takes seconds to read
// and to hold, while the program goes on answering and drawing the spectra that arrive. Each
// read's record, or why there is none, is handed to the user-interface thread when it ends, with
// the graph's index of its points, which the first paint of millions of points would otherwise
// make; the busy cursor shows while a read runs.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BackgroundJobs.h"
#include "CurveIndex.h"
#include "FileIo.h"
#include "SpectrumRecord.h"

namespace sorvanta {

// The record of a ".spec" file: its x as wavelengths, with their frequencies, and its y as values.
FileStatus ReadSpectrumRecord(const std::filesystem::path& path, SpectrumRecord& record);

// Its destruction waits for the reads under way; what they find is dropped.
class SpectrumFileReader {
public:
    // Runs on the user-interface thread with what the read found (no index where memory ran out
    // for it).
    using Done = std::function<void(FileStatus status, SpectrumRecord&& record,
                                    std::shared_ptr<const CurveIndex> curveIndex)>;

    void Read(const std::string& path, Done done);
    bool Busy() const { return reads.Busy(); }

private:
    BackgroundJobs reads;
};

}  // namespace sorvanta
