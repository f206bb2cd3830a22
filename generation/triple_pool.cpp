#include "generation/triple_pool.h"

#include "evaluation/expression.h"
#include "generation/question_lists.h"
#include "generation/question_text.h"
#include "generation/sampling.h"
#include "support/random.h"

namespace {

QChar random_operator(const QStringList& operators) {
    const QString& op = operators[random_between(1, static_cast<int>(operators.size())) - 1];
    return op.isEmpty() ? QChar() : op.front();
}

// One attempt: five draws in the order a, b, c, first operator, second operator, written into
// candidate.
void draw_candidate(const GenerationConditions& conditions, const QStringList& operators,
                    QString& candidate) {
    const int a = random_between(conditions.operand_low, conditions.operand_high);
    const int b = random_between(conditions.operand_low, conditions.operand_high);
    const int c = random_between(conditions.operand_low, conditions.operand_high);
    const QChar op1 = random_operator(operators);
    const QChar op2 = random_operator(operators);
    write_triple_question_text(candidate, a, op1, b, op2, c);
}

bool acceptable(const GenerationConditions& conditions, const QString& candidate) {
    const int value = evaluate_expression(candidate, 3);
    return value >= 0 && value >= conditions.answer_low && value <= conditions.answer_high;
}

} // namespace

ShortReason build_triple_pool(const GenerationConditions& conditions, BuildProgress& progress) {
    QStringList& pool = triple_pool();
    pool.clear();
    const QStringList& operators = operator_list();
    if (operators.isEmpty())
        return ShortReason::no_operator;
    if (!operand_range_drawable(conditions.operand_low, conditions.operand_high))
        return ShortReason::no_drawable_operand;
    // One buffer for every candidate; only an accepted one is copied into the pool.
    QString candidate;
    candidate.reserve(40);
    int fruitless = 0;
    int attempts = 0;
    do {
        draw_candidate(conditions, operators, candidate);
        if (acceptable(conditions, candidate)) {
            pool.append(QString(candidate.constData(), candidate.size()));
            fruitless = 0;
        } else if (++fruitless >= fruitless_attempt_limit) {
            return ShortReason::too_few_admitted;
        }
        if (++attempts == attempts_between_reports) {
            attempts = 0;
            if (!progress.go_on(static_cast<int>(pool.size()), conditions.question_count))
                return ShortReason::cancelled;
        }
    } while (pool.size() < conditions.question_count);
    return ShortReason::none;
}
