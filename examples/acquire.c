/* The same acquisition through the flat functions, from C: open every spectrometer, set the
 * integration time, averaging and boxcar width, read a spectrum and its wavelengths, summarise.
 *
 * Needs JAVA_HOME (the Java runtime) and BVX_HOME (the folder of Kalvador.jar and Varq.jar). */

#include <stdio.h>

#include <bvx/Kalvador_flat.h>

/* A string result's text; one that came back without text (no Java string) prints as "". */
static const char* text_of(JString* string) {
    const char* text = JString_getASCII(string);
    return text ? text : "";
}

/* Reads spectrometer i's spectrum and wavelengths into the arrays given and prints its line. */
static void summarise(Wrapper* wrapper, int i, DoubleArray* spectrum, DoubleArray* wavelengths, JString* text) {
    int pixels, p, peak = 0;
    const double* counts;
    const double* lambda;

    Wrapper_setIntegrationTime(wrapper, i, 50000); /* microseconds */
    Wrapper_setScansToAverage(wrapper, i, 4);
    Wrapper_setBoxcarWidth(wrapper, i, 2);
    Wrapper_getSpectrum(wrapper, i, spectrum);
    Wrapper_getWavelengths(wrapper, i, wavelengths);
    pixels = DoubleArray_getLength(spectrum);
    if (pixels == 0 || DoubleArray_getLength(wavelengths) != pixels) {
        printf("[%d] no spectrum\n", i);
        return;
    }
    counts = DoubleArray_getDoubleValues(spectrum);
    lambda = DoubleArray_getDoubleValues(wavelengths);
    for (p = 1; p < pixels; ++p)
        if (counts[p] > counts[peak]) peak = p;
    Wrapper_getName(wrapper, i, text);
    printf("[%d] %s: %d pixels, %.1f to %.1f nm, peak %.0f counts at %.2f nm, %s\n", i, text_of(text), pixels,
           lambda[0], lambda[pixels - 1], counts[peak], lambda[peak],
           Wrapper_isSaturated(wrapper, i) ? "saturated" : "not saturated");
}

int main(void) {
    Wrapper* wrapper = Wrapper_Create();
    DoubleArray* spectrum = DoubleArray_Create();
    DoubleArray* wavelengths = DoubleArray_Create();
    JString* text = JString_Create();
    int found = Wrapper_openAllSpectrometers(wrapper);
    int i;

    if (found > 0) {
        printf("%d spectrometer(s) found\n", found);
        for (i = 0; i < found; ++i)
            summarise(wrapper, i, spectrum, wavelengths, text);
        Wrapper_closeAllSpectrometers(wrapper);
    } else {
        Wrapper_getLastException(wrapper, text);
        fprintf(stderr, "No spectrometer found: %s\n", text_of(text));
    }
    /* Every object made above is destroyed on either path. */
    JString_Destroy(text);
    DoubleArray_Destroy(wavelengths);
    DoubleArray_Destroy(spectrum);
    Wrapper_Destroy(wrapper);
    return found > 0 ? 0 : 1;
}
