// What large spectra cost the measurement application: reading a file of 60 MiB (6.36 million
// rows) and painting a curve of millions of points on a graph of a usual size, the first time after
// its points changed and again (a repaint or a new spectrum in another curve), with and without the
// colours of the visible band; and a new spectrum's paint with a hundred overlays against none, and
// a whole repaint too: of the window unchanged, after other ranges and after another size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BVGraphCtrl.h"
#include "RasterSurface.h"
#include "SpectrumFile.h"
#include "SpectrumHandler.h"
#include "VisibleColour.h"
#include "test_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using sorvanta::CBVGraphCtrl;
using sorvanta::PixelRect;
using sorvanta::testing::RasterSurface;

constexpr int kFileRows = 6'360'000;
constexpr PixelRect kClient{0, 0, 1000, 600};

// A spectrum of `count` points from 200 to 1000 nm: a slow wave with some noise on it.
struct Spectrum {
    explicit Spectrum(int count) : x(count), y(count) {
        for (int i = 0; i < count; ++i) {
            x[i] = 200.0 + 800.0 * i / count;
            y[i] = 50.0 + 45.0 * std::sin(i / 20000.0) + static_cast<double>(i * 7919LL % 9);
        }
    }
    std::vector<double> x, y;
};

// A file as a person may have made it: the header, then short rows "412.37\t57\n". It lies in a
// folder of the run's own, removed with it when the program ends.
const std::filesystem::path& LargeFile() {
    static const sorvanta::testing::TestFolder folder;
    static const std::filesystem::path path = [] {
        const auto file = folder / "large.spec";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (char c : std::string("2024-05-17\t14:03:09\nSerial Number: QE65C0042\n=========================\n"
                                  "Wavelength\tCounts\n")) {
            out.put(c).put('\0');
        }
        const Spectrum spectrum(kFileRows);
        char row[64];
        for (int i = 0; i < kFileRows; ++i) {
            out.write(row, std::snprintf(row, sizeof row, "%.2f\t%d\n", spectrum.x[i], static_cast<int>(spectrum.y[i])));
        }
        return file;
    }();
    return path;
}

void ReadLargeSpectrumFile(benchmark::State& state) {
    const std::filesystem::path& file = LargeFile();
    std::vector<double> wavelengths, values;
    for (auto _ : state) {
        sorvanta::ReadSpectrumFile(file, wavelengths, values);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["rows"] = static_cast<double>(values.size());
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}

// A graph as a graph window shows one spectrum, with or without the visible band.
struct GraphOfOneCurve {
    GraphOfOneCurve(const Spectrum& spectrum, bool band) {
        graph.showLabels = true;
        graph.SetRange(200, 1000, 0, 110);
        graph.AddElement(sorvanta::Rgb(255, 0, 0), spectrum.x.data(), spectrum.y.data(),
                         static_cast<int>(spectrum.x.size()));
        if (band) {
            graph.SetPointColours(380, 780, sorvanta::WavelengthColour);
            graph.SetAllCurvesFill(1);
        }
    }
    CBVGraphCtrl graph;
};

// Painting again what was painted before.
void RepaintCurve(benchmark::State& state) {
    const Spectrum spectrum(static_cast<int>(state.range(0)));
    GraphOfOneCurve shown(spectrum, state.range(1) != 0);
    RasterSurface surface(kClient.right, kClient.bottom);
    shown.graph.Paint(surface, kClient);
    for (auto _ : state) shown.graph.Paint(surface, kClient);
}

// The first paint after the curve's points were set anew.
void PaintChangedCurve(benchmark::State& state) {
    const Spectrum spectrum(static_cast<int>(state.range(0)));
    GraphOfOneCurve shown(spectrum, state.range(1) != 0);
    RasterSurface surface(kClient.right, kClient.bottom);
    for (auto _ : state) {
        state.PauseTiming();
        shown.graph.SetElementData(0, static_cast<int>(spectrum.x.size()), spectrum.x.data(), spectrum.y.data());
        state.ResumeTiming();
        shown.graph.Paint(surface, kClient);
    }
}

// A graph window's graph at a new spectrum: the spectrum curve of a device's 2048 pixels, its two
// cursor lines and `overlays` overlays of as many points, shared as the handlers share them.
class WindowWithOverlays {
public:
    explicit WindowWithOverlays(int overlays) : spectrum(kDevicePixels), surface(kClient.right, kClient.bottom) {
        graph.showLabels = true;
        graph.SetRange(200, 1000, 0, 110);
        for (int i = 0; i < 3; ++i) graph.AppendEmptyElement();
        for (int i = 0; i < overlays; ++i) {
            auto y = std::make_shared<std::vector<double>>(spectrum.y);
            for (double& v : *y) v += i % 10;
            graph.AddSharedElement(sorvanta::kOverlayColours[i % 3], {x, x->data()}, {y, y->data()}, kDevicePixels);
        }
        NewSpectrum();  // the overlays are drawn here, once
    }
    // Gives the spectrum curve new points and paints the graph.
    void NewSpectrum() {
        for (double& v : spectrum.y) v = 110.0 - v;
        graph.SetElementData(0, kDevicePixels, spectrum.x.data(), spectrum.y.data());
        graph.Paint(surface, kClient);
    }

    enum Repaint { kUnchanged, kOtherRanges, kOtherSize };
    struct RepaintTimes {
        Clock::duration whole{};    // the paints until the picture is whole
        Clock::duration longest{};  // the longest of them
    };
    // A whole repaint, after the change, as the program's graph window paints: each paint within
    // its budget for the overlays drawn anew, until the picture is whole.
    RepaintTimes RepaintWhole(Repaint change) {
        other = !other;
        if (change == kOtherRanges) graph.SetRange(200, other ? 900 : 1000, 0, 110);
        if (change == kOtherSize) client = other ? PixelRect{0, 0, 900, 560} : kClient;
        RepaintTimes times;
        do {
            const auto start = Clock::now();
            graph.Paint(surface, client, sorvanta::TimeBudget(sorvanta::kKeptCurvesPaintTime));
            const Clock::duration paint = Clock::now() - start;
            times.whole += paint;
            times.longest = std::max(times.longest, paint);
        } while (graph.PaintUnfinished());
        return times;
    }

private:
    static constexpr int kDevicePixels = 2048;
    Spectrum spectrum;
    std::shared_ptr<const std::vector<double>> x = std::make_shared<const std::vector<double>>(spectrum.x);
    CBVGraphCtrl graph;
    RasterSurface surface;
    PixelRect client = kClient;
    bool other = false;
};

// A new spectrum's paint with `overlays` overlays against one without: both painted in turn, the
// time of each and their ratio as counters.
void NewSpectrumAgainstNoOverlays(benchmark::State& state) {
    WindowWithOverlays without(0), with(static_cast<int>(state.range(0)));
    Clock::duration withoutTime{}, withTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        without.NewSpectrum();
        const auto middle = Clock::now();
        with.NewSpectrum();
        withoutTime += middle - start;
        withTime += Clock::now() - middle;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ms_without"] = ms(withoutTime);
    state.counters["ms_with"] = ms(withTime);
    state.counters["ratio"] = ms(withTime) / ms(withoutTime);
}

// A whole repaint with `overlays` overlays against one without, of the window unchanged (an expose),
// after other ranges (Fit to Data) and after another size (the window tiled or maximised): the
// time until the picture is whole, and the longest paint meanwhile, in which the program answers
// nothing, each with the ratio of the two windows.
void WholeRepaintAgainstNoOverlays(benchmark::State& state) {
    const auto change = static_cast<WindowWithOverlays::Repaint>(state.range(1));
    WindowWithOverlays without(0), with(static_cast<int>(state.range(0)));
    without.NewSpectrum();  // the overlays settled in their layer
    with.NewSpectrum();
    WindowWithOverlays::RepaintTimes withoutTimes, withTimes;
    for (auto _ : state) {
        const auto a = without.RepaintWhole(change), b = with.RepaintWhole(change);
        withoutTimes.whole += a.whole;
        withTimes.whole += b.whole;
        withoutTimes.longest += a.longest;
        withTimes.longest += b.longest;
    }
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms_whole_without"] = ms(withoutTimes.whole) / iterations;
    state.counters["ms_whole_with"] = ms(withTimes.whole) / iterations;
    state.counters["ratio_whole"] = ms(withTimes.whole) / ms(withoutTimes.whole);
    state.counters["ms_longest_without"] = ms(withoutTimes.longest) / iterations;
    state.counters["ms_longest_with"] = ms(withTimes.longest) / iterations;
    state.counters["ratio_longest"] = ms(withTimes.longest) / ms(withoutTimes.longest);
}

}  // namespace

BENCHMARK(ReadLargeSpectrumFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintCurve)->ArgsProduct({{2048, 1'000'000, kFileRows}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(PaintChangedCurve)->ArgsProduct({{1'000'000, kFileRows}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(NewSpectrumAgainstNoOverlays)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeRepaintAgainstNoOverlays)
    ->ArgsProduct({{100},
                   {WindowWithOverlays::kUnchanged, WindowWithOverlays::kOtherRanges, WindowWithOverlays::kOtherSize}})
    ->ArgNames({"overlays", "change"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
