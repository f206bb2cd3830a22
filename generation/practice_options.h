#pragma once

// What a teacher may ask of a sheet beyond the panel's conditions: carrying and borrowing, the
// kind of division, the partial results, fill-in-the-blank questions, no repeats, brackets. Each
// option only narrows the questions the panel admits, and each default leaves them as they are:
// with every option at its default a generation is the same, draw for draw, as without options. The
// window holds the options for the run; nothing is saved.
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

    Carrying carrying = Carrying::any;
    Borrowing borrowing = Borrowing::any;
    Division division = Division::exact;
    PartialResults partial_results = PartialResults::any;
    Form form = Form::result;
    bool no_repeats = false;
    // Questions of three to five operands may hold one pair of brackets, where they matter.
    bool brackets = false;

    bool operator==(const PracticeOptions&) const = default;

    // Whether a question's steps must be worked out to be judged.
    bool judges_steps() const {
        return carrying != Carrying::any || borrowing != Borrowing::any ||
               partial_results != PartialResults::any;
    }
};
