#include "SpectrumFileReader.h"

#include <algorithm>
#include <new>
#include <thread>

#include <wx/utils.h>

#include "SpectrumFile.h"
#include "VisibleColour.h"

namespace sorvanta {

FileStatus ReadSpectrumRecord(const std::filesystem::path& path, SpectrumRecord& record) {
    const FileStatus status = ReadSpectrumFile(path, record.wavelengths, record.values);
    record.count = static_cast<int>(record.values.size());
    // The frequencies of a large file may need more memory than is left: a read that failed.
    try {
        record.frequencies.reserve(record.wavelengths.size());
    } catch (const std::bad_alloc&) {
        FreeSpectrumRecord(record);
        return FileStatus::ReadFailed;
    }
    for (double w : record.wavelengths) record.frequencies.push_back(kTerahertzNanometres / w);
    return status;
}

struct SpectrumFileReader::Reading {
    std::thread thread;
    Done done;
    FileStatus status = FileStatus::ReadFailed;
    SpectrumRecord record;
};

SpectrumFileReader::SpectrumFileReader() = default;

SpectrumFileReader::~SpectrumFileReader() {
    for (const auto& reading : reads) reading->thread.join();
    if (!reads.empty()) wxEndBusyCursor();
}

void SpectrumFileReader::Read(const std::string& path, Done done) {
    if (reads.empty()) wxBeginBusyCursor();
    reads.push_back(std::make_unique<Reading>());
    Reading* reading = reads.back().get();
    reading->done = std::move(done);
    reading->thread = std::thread([this, reading, file = std::filesystem::u8path(path)] {
        reading->status = ReadSpectrumRecord(file, reading->record);
        CallAfter([this, reading] { Finish(reading); });
    });
}

void SpectrumFileReader::Finish(Reading* reading) {
    reading->thread.join();
    const auto it = std::find_if(reads.begin(), reads.end(), [&](const auto& r) { return r.get() == reading; });
    const std::unique_ptr<Reading> finished = std::move(*it);
    reads.erase(it);
    if (reads.empty()) wxEndBusyCursor();
    finished->done(finished->status, std::move(finished->record));
}

}  // namespace sorvanta
