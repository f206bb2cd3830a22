#include "generation/triple_pool.h"

#include "evaluation/triple_value.h"
#include "generation/question_lists.h"
#include "generation/question_text.h"
#include "generation/sampling.h"
#include "support/random.h"

#include <QVarLengthArray>

namespace {

// One candidate: the five draws, in the order a, b, c, first operator, second operator.
struct Candidate {
    int a;
    QChar op1;
    int b;
    QChar op2;
    int c;
};

class CandidateDraw {
  public:
    CandidateDraw(const GenerationConditions& conditions, const QStringList& operators)
        : low_(conditions.operand_low), high_(conditions.operand_high),
          operator_count_(static_cast<int>(operators.size())) {
        for (const QString& op : operators)
            operators_.append(op.isEmpty() ? QChar() : op.front());
    }

    Candidate next() {
        Candidate candidate;
        candidate.a = random_between(low_, high_);
        candidate.b = random_between(low_, high_);
        candidate.c = random_between(low_, high_);
        candidate.op1 = operators_[random_between(1, operator_count_) - 1];
        candidate.op2 = operators_[random_between(1, operator_count_) - 1];
        return candidate;
    }

  private:
    int low_;
    int high_;
    int operator_count_;
    QVarLengthArray<QChar, 4> operators_;
};

// Judged by its numbers: the value the evaluator would give its text, which is written only for
// a candidate that is kept.
bool acceptable(const GenerationConditions& conditions, const Candidate& candidate) {
    const int value =
        triple_value(candidate.a, candidate.op1, candidate.b, candidate.op2, candidate.c);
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
    CandidateDraw draw(conditions, operators);
    int fruitless = 0;
    int attempts = 0;
    do {
        const Candidate candidate = draw.next();
        if (acceptable(conditions, candidate)) {
            pool.append(triple_question_text(candidate.a, candidate.op1, candidate.b, candidate.op2,
                                             candidate.c));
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
