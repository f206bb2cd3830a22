#pragma once

#include "evaluation/question_form.h"

#include <QChar>

#include <array>
#include <cstdint>
#include <optional>

// A question worked out as a pupil works it: the brackets first, then "×" and "÷" before "+" and
// "-", left to right, every operation exact in 64 bits. Every step is kept, so that the rules a
// teacher sets for the steps (carrying, borrowing, partial results) can be checked.

// One operation: left op right = result.
struct Step {
    QChar op;
    std::int64_t left;
    std::int64_t right;
    std::int64_t result;
};

struct Working {
    std::optional<std::int64_t> value; // nothing: a division by 0 or with a remainder, or overflow
    std::array<Step, most_operands - 1> steps{};
    int step_count = 0; // the steps done before the working ended

    void add(const Step& step) { steps[step_count++] = step; }
};

// Works the form out with its operands as they stand (the blank's own number included).
Working work_out(const QuestionForm& form);

// The value of the blank, as a pupil works it back from the value after "=", undoing one
// operation at a time: the one number that, put in its place, gives that value. Nothing when no
// number does, when the form has no blank, or when the way back meets a product whose other
// factor is 0 or a division of 0 by the part that holds the blank: there the rest leaves the
// blank open (any factor of a product that is 0 will do), even where a division inside happens
// to allow a single number, and the program places no blank there.
std::optional<std::int64_t> blank_value(const QuestionForm& form);
