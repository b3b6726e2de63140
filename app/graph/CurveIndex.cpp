/*
 * Prepares a curve's points so that the lowest and highest point of a long run can be found
 * without visiting each one. Construction finds the bounds, cuts the curve into stretches whose x
 * does not turn back, and builds levels of block extremes, each level summarising the one below.
 * The coordinate arrays are read in place, also by later queries, so they must outlive the index
 * and stay unchanged.
 */
#include "CurveIndex.h"

#include <algorithm>
#include <cmath>

namespace sorvanta {

CurveIndex::CurveIndex(const double* x, const double* y, std::size_t n) : xs(x), ys(y), count(n) {
    FindBounds();
    FindStretches();
    BuildLevels();
}

void CurveIndex::FindBounds() {
    // The box starts inside out, so the first number sets each side; an empty curve leaves it so.
    // NaN fails the comparisons and is skipped, while infinities count.
    bounds = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < count; ++i) {
        if (xs[i] < bounds.xLow) bounds.xLow = xs[i];
        if (xs[i] > bounds.xHigh) bounds.xHigh = xs[i];
        if (ys[i] < bounds.yLow) bounds.yLow = ys[i];
        if (ys[i] > bounds.yHigh) bounds.yHigh = ys[i];
    }
}

// Stretches are half-open and equal x values do not end one. For x = 1, 2, 3, 2, 1 the step back
// at position 3 gives the stretches 0 to 3 and 3 to 5.
void CurveIndex::FindStretches() {
    std::size_t at = 0;
    while (at < count) {
        if (!IsFinitePoint(xs[at], ys[at])) {
            ++at;
            continue;
        }
        const std::size_t begin = at;
        int direction = 0;  // +1 rising, -1 falling, 0 not yet known
        for (++at; at < count && IsFinitePoint(xs[at], ys[at]); ++at) {
            const int step = xs[at] > xs[at - 1] ? 1 : xs[at] < xs[at - 1] ? -1 : 0;
            if (step != 0 && direction != 0 && step != direction) {
                break;
            }
            if (step != 0) direction = step;
        }
        stretches.push_back({begin, at});
    }
}

void CurveIndex::BuildLevels() {
    // A range within so few points never holds a whole block that needs looking up.
    if (count < kBlock) {
        return;
    }
    std::vector<BlockExtremes> blocks((count + kBlock - 1) / kBlock);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        BlockExtremes block{kNoPoint, kNoPoint};
        double lowest = 0.0, highest = 0.0;
        for (std::size_t i = b * kBlock; i < std::min(count, (b + 1) * kBlock); ++i) {
            if (!IsFinitePoint(xs[i], ys[i])) continue;
            if (block.lowest == kNoPoint || ys[i] < lowest) {
                block.lowest = static_cast<std::uint32_t>(i);
                lowest = ys[i];
            }
            if (block.highest == kNoPoint || ys[i] > highest) {
                block.highest = static_cast<std::uint32_t>(i);
                highest = ys[i];
            }
        }
        blocks[b] = block;
    }
    levels.push_back(std::move(blocks));
    while (levels.back().size() >= kBlock) {
        // This reference must not be used after the push_back below, which may move the levels in
        // memory.
        const std::vector<BlockExtremes>& below = levels.back();
        std::vector<BlockExtremes> above((below.size() + kBlock - 1) / kBlock, BlockExtremes{kNoPoint, kNoPoint});
        for (std::size_t i = 0; i < below.size(); ++i) {
            const BlockExtremes& part = below[i];
            // Both extremes are set together, so testing one is enough.
            if (part.lowest == kNoPoint) continue;
            BlockExtremes& block = above[i / kBlock];
            if (block.lowest == kNoPoint || Y(part.lowest) < Y(block.lowest)) block.lowest = part.lowest;
            if (block.highest == kNoPoint || Y(part.highest) > Y(block.highest)) block.highest = part.highest;
        }
        levels.push_back(std::move(above));
    }
}

void CurveIndex::Widen(Extremes& best, std::size_t lowest, std::size_t highest) const {
    if (Y(lowest) < Y(best.lowest)) best.lowest = lowest;
    if (Y(highest) > Y(best.highest)) best.highest = highest;
}

// The range must hold finite points only, as a stretch does, because an entry without a point has
// no position to read.
CurveIndex::Extremes CurveIndex::ExtremesOf(std::size_t begin, std::size_t end) const {
    Extremes best{begin, begin};
    // From the points up through the levels: at each, the entries at the range's ends that do not
    // make a whole block of the level above are taken one by one; the whole blocks between them
    // are taken a level higher.
    std::size_t from = begin, to = end;
    // If blocks held 4 entries, the range 3 to 17 would take points 3 and 16 singly, then entries
    // 1, 2 and 3 one level up: five looks for 14 points.
    for (std::size_t level = 0; from < to; ++level) {
        auto take = [&](std::size_t entry) {
            if (level == 0) {
                Widen(best, entry, entry);
            } else {
                const BlockExtremes& block = levels[level - 1][entry];
                Widen(best, block.lowest, block.highest);
            }
        };
        for (; from < to && from % kBlock != 0; ++from) take(from);
        for (; to > from && to % kBlock != 0; --to) take(to - 1);
        from /= kBlock;
        to /= kBlock;
    }
    return best;
}

}  // namespace sorvanta
