#pragma once

#include "generation/build_progress.h"
#include "generation/outcome.h"
#include "generation/pool_writer.h"
#include "generation/practice_options.h"

#include <QStringList>

#include <algorithm>

// What the two samplers (random operand pairs, random questions of three to five operands) share.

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
inline bool operand_range_drawable(OperandRange range) {
    return std::max(range.low, range.high) >= 0;
}

// A sampler's run of attempts in a row without a question added. When it is long enough the
// sampler gives up, and says why: the conditions admit nothing it could find, or, where it met
// repeats on the way, every question they admit is in the pool already.
class FruitlessRun {
  public:
    // Records an attempt; false when it ends a run long enough to give up.
    bool go_on(Added added) {
        if (added == Added::yes) {
            length_ = 0;
            repeats_ = false;
            return true;
        }
        repeats_ = repeats_ || added == Added::repeat;
        return ++length_ < fruitless_attempt_limit;
    }

    ShortReason reason() const {
        return repeats_ ? ShortReason::too_few_distinct : ShortReason::too_few_admitted;
    }

  private:
    int length_ = 0;
    bool repeats_ = false;
};

// Makes attempts until the pool holds pool_goal questions, one attempt at least: gives up after
// a long enough run without a question added, and reports its progress every so many attempts,
// stopping when told to. attempt() offers one candidate and says what became of it.
template <typename Attempt>
ShortReason sample_until(const QStringList& pool, qsizetype pool_goal, int question_count,
                         BuildProgress& progress, Attempt attempt) {
    FruitlessRun fruitless;
    int attempts = 0;
    do {
        if (!fruitless.go_on(attempt()))
            return fruitless.reason();
        if (++attempts == attempts_between_reports) {
            attempts = 0;
            if (!progress.go_on(static_cast<int>(pool.size()), question_count))
                return ShortReason::cancelled;
        }
    } while (pool.size() < pool_goal);
    return ShortReason::none;
}
