// Opens every attached spectrometer, sets the integration time, averaging and boxcar width, reads
// one spectrum and its wavelength axis, and prints a short summary of each.
//
// Needs JAVA_HOME (the Java runtime) and BVX_HOME (the folder of Kalvador.jar and Varq.jar).

#include <algorithm>
#include <cstdio>

#include <bvx/Wrapper.h>

namespace {

// A string result's text; one that came back without text (no Java string) prints as "".
const char* textOf(const JString& string) { return string.getASCII() ? string.getASCII() : ""; }

}  // namespace

int main() {
    Wrapper wrapper;
    int found = wrapper.openAllSpectrometers();
    if (found <= 0) {
        JString reason = wrapper.getLastException();
        std::fprintf(stderr, "No spectrometer found%s%s\n", reason.getASCII() ? ": " : ".", textOf(reason));
        return 1;
    }
    std::printf("%d spectrometer(s) found\n", found);
    for (int i = 0; i < found; ++i) {
        wrapper.setIntegrationTime(i, 50000);  // microseconds
        wrapper.setScansToAverage(i, 4);
        wrapper.setBoxcarWidth(i, 2);

        DoubleArray spectrum = wrapper.getSpectrum(i);
        DoubleArray wavelengths = wrapper.getWavelengths(i);
        int pixels = spectrum.getLength();
        if (pixels == 0 || wavelengths.getLength() != pixels) {
            std::printf("[%d] no spectrum: %s\n", i, textOf(wrapper.getLastException()));
            continue;
        }
        const double* counts = spectrum.getDoubleValues();
        int peak = static_cast<int>(std::max_element(counts, counts + pixels) - counts);
        std::printf("[%d] %s, serial %s: %d pixels, %.1f to %.1f nm, peak %.0f counts at %.2f nm, %s\n", i,
                    textOf(wrapper.getName(i)), textOf(wrapper.getSerialNumber(i)), pixels,
                    wavelengths.getDoubleValues()[0], wavelengths.getDoubleValues()[pixels - 1], counts[peak],
                    wavelengths.getDoubleValues()[peak], wrapper.isSaturated(i) ? "saturated" : "not saturated");
    }
    wrapper.closeAllSpectrometers();
    return 0;
}
