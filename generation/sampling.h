#pragma once

#include <algorithm>

// What the two samplers (random operand pairs, random three-operand questions) share.

// The samplers give up after this many attempts in a row without an acceptance. Conditions a
// teacher would choose on purpose accept far more often: the rarest we know of, three operands
// with only "÷" over 0 to 1000, accepts about one candidate in 34,000, so a million fruitless
// attempts in a row happen there with a likelihood below 10^-12. A million attempts cost well
// under a second, so impossible conditions (no sum of 0 to 30 reaches 100) return promptly.
constexpr int fruitless_attempt_limit = 1'000'000;

// Attempts between two reports of a sampler's progress: a millisecond or less of work, so a
// Cancel is heard at once, and the report costs nothing beside the attempts.
constexpr int attempts_between_reports = 4096;

// Operands are drawn between the range's two ends with a negative end counting as 0, so a draw
// always lies inside the range the panel shows, from its lower to its higher end, unless the
// whole range is below 0: then the draw gives nothing but 0, which lies outside it, and there is
// nothing to sample.
inline bool operand_range_drawable(int low, int high) {
    return std::max(low, high) >= 0;
}
