// What a large spectrum file costs the measurement application: reading a file of 60 MiB
// (6.36 million rows, near the reader's limit of 64 MiB) and painting a curve of millions of points
// on a graph of a usual size, the first time after its points changed and again (a repaint or a
// new spectrum in another curve), with and without the colours of the visible band.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BVGraphCtrl.h"
#include "RasterSurface.h"
#include "SpectrumFile.h"
#include "VisibleColour.h"

namespace {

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

// A file as a person may have made it: the header, then short rows "412.37\t57\n".
const std::filesystem::path& LargeFile() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "graph_benchmark_large.spec";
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

}  // namespace

BENCHMARK(ReadLargeSpectrumFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintCurve)->ArgsProduct({{2048, 1'000'000, kFileRows}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(PaintChangedCurve)->ArgsProduct({{1'000'000, kFileRows}, {0, 1}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
