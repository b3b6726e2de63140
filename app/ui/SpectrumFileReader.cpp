/*
 * Turns a spectrum file into a record with frequencies and runs that work as a background job. The
 * job's first lambda reads the file and builds the curve index; the second passes the outcome,
 * failed reads included, to the caller's callback. The two share only the Found value, which is
 * moved from one to the other.
 */
#include "SpectrumFileReader.h"

#include <new>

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
    // The room was reserved above, so push_back allocates nothing here, outside the try. Frequency
    // i belongs to wavelength i.
    for (double w : record.wavelengths) record.frequencies.push_back(kTerahertzNanometres / w);
    return status;
}

void SpectrumFileReader::Read(const std::string& path, Done done) {
    struct Found {
        FileStatus status = FileStatus::ReadFailed;
        SpectrumRecord record;
        std::shared_ptr<const CurveIndex> curveIndex;
    };
    // The path is captured by value because the caller's string may be gone when the job runs.
    reads.Run<Found>(
        [file = std::filesystem::u8path(path)] {
            Found found;
            found.status = ReadSpectrumRecord(file, found.record);
            const SpectrumRecord& record = found.record;
            try {
                found.curveIndex = std::make_shared<const CurveIndex>(record.wavelengths.data(), record.values.data(),
                                                                      static_cast<std::size_t>(record.count));
            } catch (const std::bad_alloc&) {
                // Made at the first paint then, if memory allows.
            }
            return found;
        },
        [done = std::move(done)](Found&& found) {
            done(found.status, std::move(found.record), std::move(found.curveIndex));
        });
}

}  // namespace sorvanta
