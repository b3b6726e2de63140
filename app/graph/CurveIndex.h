#pragma once
// What drawing a curve by pixel columns needs to know of its points, worked out once after they
// change, so that a paint costs about the same for a curve of millions of points as for one of a
// few thousand:
// - the stretches of consecutive finite points along which x runs one way (never falling, or never
//   rising), in which the points of one pixel column follow one another and the last of them is
//   found by bisection;
// - the smallest and largest y of blocks of points (and of blocks of blocks), by which the
//   extremes of any run of points within a stretch are found in a few steps.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GraphElement.h"

namespace sorvanta {

class CurveIndex {
public:
    // The points [begin, end): all finite, with x never falling or never rising.
    struct Stretch {
        std::size_t begin;
        std::size_t end;
    };
    // The positions of a point with the smallest y and of one with the largest y.
    struct Extremes {
        std::size_t lowest;
        std::size_t highest;
    };

    // Indexes `count` points of these x and y, which must stay as they are for the life of the
    // index. A large curve's index may be made on another thread, ahead of its first paint.
    CurveIndex(const double* xs, const double* ys, std::size_t count);

    // The smallest and largest x and y of all points (not-a-number left out): an empty range, low
    // above high, when there is none.
    struct Box {
        double xLow, xHigh, yLow, yHigh;
    };
    const Box& Bounds() const { return bounds; }

    // Whether it indexes these points.
    bool Indexes(const double* x, const double* y, std::size_t n) const { return xs == x && ys == y && count == n; }

    // In the points' order.
    const std::vector<Stretch>& Stretches() const { return stretches; }

    // The extremes of y among the points [begin, end) of one stretch (begin < end).
    Extremes ExtremesOf(std::size_t begin, std::size_t end) const;

    // The first of the points at the end of [begin, end) (within one stretch) whose y values all
    // satisfy `inside`: `end` when the last one does not, `begin` when all do. `inside` must hold
    // for an interval of y values: a block whose smallest and largest y satisfy it is passed whole.
    template <class Inside>
    std::size_t StartOfTrailingRun(std::size_t begin, std::size_t end, Inside inside) const;

private:
    static constexpr std::size_t kBlock = 16;
    // Positions of the points with the smallest and the largest y of one block.
    struct BlockExtremes {
        std::uint32_t lowest;
        std::uint32_t highest;
    };
    static constexpr std::uint32_t kNoPoint = UINT32_MAX;  // a block without a finite point

    double Y(std::size_t position) const { return ys[position]; }
    void FindBounds();
    void FindStretches();
    void BuildLevels();
    // Makes `best` hold the extremes of `candidate` too.
    void Widen(Extremes& best, std::size_t lowest, std::size_t highest) const;

    const double* xs;
    const double* ys;
    std::size_t count;
    Box bounds;
    std::vector<Stretch> stretches;
    // levels[k - 1] holds the extremes of every block of kBlock^k points, in order.
    std::vector<std::vector<BlockExtremes>> levels;
};

template <class Inside>
std::size_t CurveIndex::StartOfTrailingRun(std::size_t begin, std::size_t end, Inside inside) const {
    std::size_t at = end;
    // Once a block holds a point that is not inside, the answer lies in it: only smaller blocks
    // are taken whole from then on.
    std::size_t largestLevel = levels.size();
    while (at > begin) {
        std::size_t level = 0;
        std::size_t size = 1;
        while (level < largestLevel && at % (size * kBlock) == 0 && at >= begin + size * kBlock) {
            ++level;
            size *= kBlock;
        }
        if (level == 0) {
            if (!inside(Y(at - 1))) {
                return at;
            }
            --at;
            continue;
        }
        const BlockExtremes& block = levels[level - 1][at / size - 1];
        if (inside(Y(block.lowest)) && inside(Y(block.highest))) {
            at -= size;
        } else {
            largestLevel = level - 1;
        }
    }
    return begin;
}

}  // namespace sorvanta
