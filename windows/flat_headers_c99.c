/* The three flat headers as a C99 caller sees them on Windows, built with -pedantic-errors and
 * -Werror: the twins' declarations, the short booleans and the opaque pointer arrays of the
 * processing library must compile without a warning. Returns 0 when every call below gives the
 * default that a process without a Java VM gets, else the number of the first that does not. */
#include "common_flat.h"
#include "Kalvador_flat.h"
#include "Varq_flat.h"

int bvx_c99_twins_answer_defaults(void) {
    int failed = 0;
    Wrapper* wrapper = Wrapper_Create_stdcall();
    DoubleArray* spectrum = DoubleArray_Create_stdcall();
    SpectrumPeak* peak = SpectrumPeak_Create_stdcall();
    void* objects[1];
    SpectrumPeakArray* peaks;
    short gpio;

    Wrapper_getSpectrum_stdcall_1(wrapper, 0, 0, spectrum);
    if (DoubleArray_getLength_stdcall(spectrum) != 0) failed = failed ? failed : 1;
    gpio = Wrapper_isFeatureSupportedGPIO_stdcall(wrapper, 0);
    if (gpio != 0) failed = failed ? failed : 2;
    objects[0] = peak;
    peaks = SpectrumPeakArray_Create_1(objects, 1);
    if (SpectrumPeakArray_getLength(peaks) != 1) failed = failed ? failed : 3;
    SpectrumPeakArray_setObjects(peaks, objects, 0);
    if (SpectrumPeakArray_getLength(peaks) != 0) failed = failed ? failed : 4;

    SpectrumPeakArray_Destroy(peaks);
    SpectrumPeak_Destroy_stdcall(peak);
    DoubleArray_Destroy_stdcall(spectrum);
    Wrapper_Destroy_stdcall(wrapper);
    return failed;
}
