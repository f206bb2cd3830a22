#pragma once

#include "evaluation/working.h"
#include "generation/practice_options.h"

#include <cstdint>

// The rules of the practice options for a question's steps, one predicate each, shared by every
// builder. A step is one operation in the order the question is worked out (the brackets first,
// "×" and "÷" before "+" and "-"); its numbers are the partial results before it.

struct AnswerRange {
    int low;
    int high;
    bool holds(std::int64_t value) const { return value >= low && value <= high; }
};

// Adding column by column from the ones, some column's digits and the carry into it reach 10:
// 5+5 and 15+25 carry, 12+7 does not. For numbers of 0 and more.
bool carries(std::int64_t a, std::int64_t b);

// Subtracting column by column from the ones, some column of a (after lending) is smaller than
// b's digit: 30-1 borrows, 39-12 does not. For a ≥ b ≥ 0.
bool borrows(std::int64_t a, std::int64_t b);

// Whether one step keeps to the options. Carrying and borrowing are column work on numbers of 0
// and more, a difference not below 0: a step that is no such work (-12+17, 3-5) keeps to
// neither "every step" nor "no step". "×" and "÷" steps are free of those two rules.
bool step_keeps_to(const Step& step, const PracticeOptions& options, AnswerRange range);

// Every step of the working keeps to the options.
bool steps_keep_to(const Working& working, const PracticeOptions& options, AnswerRange range);
