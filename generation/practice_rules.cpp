/*
 * Checks a question's working against the carrying, borrowing and partial-result options.
 * steps_keep_to goes through the steps in order and stops at the first one that fails.
 * step_keeps_to checks every step's result first, then applies the carrying rule to "+" steps and
 * the borrowing rule to "-" steps.
 */
#include "generation/practice_rules.h"

namespace {

using Carrying = PracticeOptions::Carrying;
using Borrowing = PracticeOptions::Borrowing;
using PartialResults = PracticeOptions::PartialResults;

bool addition_keeps_to(const Step& step, Carrying rule) {
    if (rule == Carrying::any)
        return true;
    // A negative operand fails both "every step" and "no step".
    if (step.left < 0 || step.right < 0)
        return false;
    // Under no_step, 12+7 has no carry, so false == false and the step passes.
    return carries(step.left, step.right) == (rule == Carrying::every_step);
}

bool subtraction_keeps_to(const Step& step, Borrowing rule) {
    if (rule == Borrowing::any)
        return true;
    // A negative subtrahend, or a difference below 0, is not column work, so it fails.
    if (step.right < 0 || step.left < step.right)
        return false;
    return borrows(step.left, step.right) == (rule == Borrowing::every_step);
}

bool result_keeps_to(std::int64_t result, PartialResults rule, AnswerRange range) {
    switch (rule) {
    case PartialResults::any:
        return true;
    case PartialResults::not_below_zero:
        return result >= 0;
    case PartialResults::in_answer_range:
        return range.holds(result);
    }
    return false;
}

} // namespace

// Until the first carry nothing is carried into a column, so the first carry comes at the first
// column whose two digits reach 10; likewise nothing is lent before the first borrow.
bool carries(std::int64_t a, std::int64_t b) {
    // 95+7: 5+7 reaches 10 in the ones column, so it carries.
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 + b % 10 >= 10)
            return true;
    }
    return false;
}

bool borrows(std::int64_t a, std::int64_t b) {
    // The loop stops once b runs out of digits; a's higher digits can never borrow.
    for (; b > 0; a /= 10, b /= 10) {
        if (a % 10 < b % 10)
            return true;
    }
    return false;
}

bool step_keeps_to(const Step& step, const PracticeOptions& options, AnswerRange range) {
    if (!result_keeps_to(step.result, options.partial_results, range))
        return false;
    if (step.op == u'+')
        return addition_keeps_to(step, options.carrying);
    if (step.op == u'-')
        return subtraction_keeps_to(step, options.borrowing);
    return true;
}

bool steps_keep_to(const Working& working, const PracticeOptions& options, AnswerRange range) {
    // With no steps, the working passes.
    for (int i = 0; i < working.step_count; ++i) {
        if (!step_keeps_to(working.steps[i], options, range))
            return false;
    }
    return true;
}
