// The same acquisition from C#, through NETKalvador.dll: open every spectrometer, set the
// integration time, averaging and boxcar width, read a spectrum and its wavelengths, and print the
// summary that acquire.c prints.
//
// Needs JAVA_HOME (the Java runtime) and BVX_HOME (the folder of Kalvador.jar and Varq.jar);
// mono finds NETKalvador.dll through MONO_PATH and the native libraries beside it.

using System;
using System.Globalization;
using Kalvador;

static class Acquire
{
    // A number with a fixed count of decimals, as C's printf writes it in the "C" locale.
    static string Fixed(double value, int decimals)
    {
        return Math.Round(value, decimals, MidpointRounding.ToEven)
            .ToString("F" + decimals, CultureInfo.InvariantCulture);
    }

    static int Main()
    {
        using (var wrapper = new NETWrapper())
        {
            int found = wrapper.openAllSpectrometers();
            if (found <= 0)
            {
                Console.Error.WriteLine("No spectrometer found: " + wrapper.getLastException());
                return 1;
            }
            Console.WriteLine(found + " spectrometer(s) found");
            for (int i = 0; i < found; ++i)
            {
                wrapper.setIntegrationTime(i, 50000); // microseconds
                wrapper.setScansToAverage(i, 4);
                wrapper.setBoxcarWidth(i, 2);
                Double[] spectrum = wrapper.getSpectrum(i);
                Double[] wavelengths = wrapper.getWavelengths(i);
                int pixels = spectrum.Length;
                if (pixels == 0 || wavelengths.Length != pixels)
                {
                    Console.WriteLine("[" + i + "] no spectrum");
                    continue;
                }
                int peak = 0;
                for (int p = 1; p < pixels; ++p)
                    if (spectrum[p] > spectrum[peak]) peak = p;
                Console.WriteLine("[" + i + "] " + wrapper.getName(i) + ": " + pixels + " pixels, "
                    + Fixed(wavelengths[0], 1) + " to " + Fixed(wavelengths[pixels - 1], 1) + " nm, peak "
                    + Fixed(spectrum[peak], 0) + " counts at " + Fixed(wavelengths[peak], 2) + " nm, "
                    + (wrapper.isSaturated(i) != 0 ? "saturated" : "not saturated"));
            }
            wrapper.closeAllSpectrometers();
        }
        return 0;
    }
}
