#pragma once

#include "evaluation/question_form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// The two ends of an operand's range, as the panel's boxes or a row of "运算元范围" give them.
struct OperandRange {
    int low = 0;
    int high = 0;

    // The numbers a random operand is drawn from: a negative end counts as 0 and the ends are
    // put in order.
    OperandRange drawn() const {
        const int a = std::max(low, 0);
        const int b = std::max(high, 0);
        return {std::min(a, b), std::max(a, b)};
    }
    // How many numbers lie from low to high; 0 or less when high is below low.
    std::int64_t size() const { return std::int64_t{high} - low + 1; }
    bool operator==(const OperandRange&) const = default;
};

// What a teacher may ask of a sheet beyond the panel's conditions: carrying and borrowing, the
// kind of division, the partial results, fill-in-the-blank questions, no repeats, brackets, a
// range for each operand, the operators in equal numbers. Each option only narrows the questions
// the panel admits or sets their mix, and each default leaves them as they are: with every option
// at its default a generation is the same, draw for draw, as without options. The window holds
// the options for the run; nothing is saved.
struct PracticeOptions {
    // Every "+" step of a question carries, or none does.
    enum class Carrying { any, every_step, no_step };
    // Every "-" step borrows, or none does.
    enum class Borrowing { any, every_step, no_step };
    // Two-operand "÷" questions: exact, with a remainder of 1 or more, or either.
    enum class Division { exact, remainder, either };
    // Every partial result of a question: anything, 0 or more, or within the answer range.
    enum class PartialResults { any, not_below_zero, in_answer_range };
    // "a+b=", one operand replaced by the blank with the value after "=", or either.
    enum class Form { result, blank, either };
    // Written across on one line (横式), or in columns (竖式): the form the sheet draws the
    // questions in; the questions themselves are chosen alike.
    enum class Writing { across, columns };

    Carrying carrying = Carrying::any;
    Borrowing borrowing = Borrowing::any;
    Division division = Division::exact;
    PartialResults partial_results = PartialResults::any;
    Form form = Form::result;
    bool no_repeats = false;
    // Where the conditions admit fewer different questions than a sheet asks for and they are all
    // listed, the sheet holds every one of them, round after round, instead of coming out short.
    // Never together with no_repeats.
    bool reuse_when_short = false;
    // Questions of three to five operands may hold one pair of brackets, where they matter.
    bool brackets = false;
    // Operand i of every question (from the left, as written) is drawn from operand_ranges[i],
    // or from the panel's range where that row was never set.
    bool ranges_per_operand = false;
    std::array<std::optional<OperandRange>, most_operands> operand_ranges{};
    // A sheet of Q questions and n operators holds Q / n of each, the first Q mod n operators
    // one more; a question of three or more operands counts under its first operator.
    bool equal_operator_counts = false;
    // Only for two operands; the questions are then asked for their results.
    Writing writing = Writing::across;

    bool operator==(const PracticeOptions&) const = default;

    // Whether a question's steps must be worked out to be judged.
    bool judges_steps() const {
        return carrying != Carrying::any || borrowing != Borrowing::any ||
               partial_results != PartialResults::any;
    }
};
