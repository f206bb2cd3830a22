#include "generation/pair_pools.h"

#include "generation/operator_shares.h"
#include "generation/pool_writer.h"
#include "generation/practice_rules.h"
#include "generation/question_lists.h"
#include "generation/question_text.h"
#include "generation/sampling.h"
#include "support/random.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Division = PracticeOptions::Division;

// What an admitted pair is worth: its result, or for a division with a remainder its quotient.
struct PairValue {
    std::int64_t value;
    bool with_remainder;
};

// The division of a by b as the division option admits it: exact with two non-zero operands, or
// with a remainder of 1 or more of a dividend not below 0 by a divisor of 1 or more.
std::optional<PairValue> quotient(int a, int b, Division division) {
    if (a == 0 || b == 0)
        return std::nullopt;
    // Any a divides by -1 exactly; asking a % -1 in 32 bits would overflow for the smallest a.
    const bool exact = b == -1 || a % b == 0;
    if (exact)
        return division == Division::remainder
                   ? std::nullopt
                   : std::optional<PairValue>({std::int64_t{a} / b, false});
    if (division == Division::exact || a < 0 || b < 0)
        return std::nullopt;
    return PairValue{a / b, true};
}

// The operator's result for (a, b), exact in 64 bits, or nothing when the operand conditions
// fail. A result outside 32 bits never lies in the answer range, so it is never accepted.
std::optional<PairValue> pair_value(QChar op, int a, int b, Division division) {
    switch (op.unicode()) {
    case u'+':
        return PairValue{std::int64_t{a} + b, false};
    case u'-':
        return PairValue{std::int64_t{a} - b, false};
    case u'×':
        if (a == 0 || b == 0)
            return std::nullopt;
        return PairValue{std::int64_t{a} * b, false};
    case u'÷':
        return quotient(a, b, division);
    default:
        return std::nullopt;
    }
}

QChar symbol_of(const QString& op) {
    return op.isEmpty() ? QChar() : op.front();
}

// Judges pairs by the conditions and the options, and has the pool writer put each pair it
// admits into pair_pool().
class PairJudge {
  public:
    explicit PairJudge(const GenerationConditions& conditions)
        : range_{conditions.answer_low, conditions.answer_high}, options_(conditions.options),
          pool_(pair_pool()), writer_(pool_, options_) {}

    // What became of the pair's question.
    Added offer(QChar op, int a, int b) {
        const std::optional<PairValue> value = pair_value(op, a, b, options_.division);
        if (!value || !range_.holds(value->value))
            return Added::left_out;
        if (options_.judges_steps() &&
            !step_keeps_to(Step{op, a, b, value->value}, options_, range_))
            return Added::left_out;
        if (writer_.adds_as_it_stands()) {
            pool_.append(pair_question_text(a, op, b));
            return Added::yes;
        }
        QuestionForm whole;
        whole.count = 2;
        whole.operands = {a, b};
        whole.operators[0] = op;
        // A division with a remainder has no one number after "=" for a blank to stand for.
        return writer_.add(whole, value->value, !value->with_remainder);
    }

  private:
    AnswerRange range_;
    PracticeOptions options_;
    QStringList& pool_;
    PoolWriter writer_;
};

void enumerate_operator(const GenerationConditions& conditions, QChar op, PairJudge& judge) {
    const OperandRange first = conditions.operand_range(0);
    const OperandRange second = conditions.operand_range(1);
    for (std::int64_t j = 1; j <= first.size(); ++j) {
        const int a = static_cast<int>(first.low + j - 1);
        for (std::int64_t k = 1; k <= second.size(); ++k)
            judge.offer(op, a, static_cast<int>(second.low + k - 1));
    }
}

// Draws for one operator until the pool holds pool_goal questions. "-" and "÷" put the larger
// number first where both operands come from one range; from two ranges each keeps its own.
ShortReason sample_operator(const GenerationConditions& conditions, QChar op,
                            std::int64_t pool_goal, PairJudge& judge, BuildProgress& progress) {
    const OperandRange first = conditions.operand_range(0);
    const OperandRange second = conditions.operand_range(1);
    const bool larger_first = (op == u'-' || op == u'÷') && first == second;
    return sample_until(pair_pool(), pool_goal, conditions.question_count, progress, [&] {
        int g = random_between(first.low, first.high);
        int h = random_between(second.low, second.high);
        if (larger_first && g < h)
            std::swap(g, h);
        return judge.offer(op, g, h);
    });
}

// The smallest pool in which operator i of n has its quota: size × (n - i + 1) ≥ Q.
std::int64_t quota_goal(std::int64_t question_count, std::int64_t share_count) {
    return question_count <= 0 ? 0 : (question_count + share_count - 1) / share_count;
}

// The listed pool, each operator's questions in a stretch of their own that ends before ends[i],
// cut down to the operators' equal shares, each share taken at random out of its stretch.
void keep_equal_shares(QStringList& pool, const std::vector<qsizetype>& ends, int question_count) {
    QStringList kept;
    std::vector<qsizetype> taken(ends.size(), 0);
    fill_in_equal_shares(
        kept, question_count, static_cast<int>(ends.size()), [&](int i, qsizetype pool_goal) {
            const std::size_t op = static_cast<std::size_t>(i);
            const qsizetype begin = op == 0 ? 0 : ends[op - 1];
            for (; kept.size() < pool_goal && begin + taken[op] < ends[op]; ++taken[op]) {
                const qsizetype next = begin + taken[op];
                pool.swapItemsAt(next, next + random_between(1, int(ends[op] - next)) - 1);
                kept.append(std::move(pool[next]));
            }
            return kept.size() < pool_goal ? ShortReason::too_few_admitted : ShortReason::none;
        });
    pool = std::move(kept);
}

// Each operator draws until it has its share; one that gives up leaves the rest of its share to
// the others.
ShortReason sample_equal_shares(const GenerationConditions& conditions,
                                const QStringList& operators, PairJudge& judge,
                                BuildProgress& progress) {
    return fill_in_equal_shares(
        pair_pool(), conditions.question_count, static_cast<int>(operators.size()),
        [&](int i, qsizetype pool_goal) {
            return sample_operator(conditions, symbol_of(operators[i]), pool_goal, judge, progress);
        });
}

} // namespace

ShortReason build_pair_pool_enumerated(const GenerationConditions& conditions) {
    QStringList& pool = pair_pool();
    pool.clear();
    if (operator_list().isEmpty())
        return ShortReason::no_operator;
    PairJudge judge(conditions);
    std::vector<qsizetype> ends;
    for (const QString& op : operator_list()) {
        enumerate_operator(conditions, symbol_of(op), judge);
        ends.push_back(pool.size());
    }
    if (conditions.options.equal_operator_counts)
        keep_equal_shares(pool, ends, conditions.question_count);
    return pool.size() < conditions.question_count ? ShortReason::too_few_admitted
                                                   : ShortReason::none;
}

// An operator given up leaves its share to the ones after it; a cancel ends the whole build.
// Without repeats an operator's share may be all the sums, say, that there are, and the last
// operator may give up short; then the operators that stopped at their share go on filling.
ShortReason build_pair_pool_sampled(const GenerationConditions& conditions,
                                    BuildProgress& progress) {
    pair_pool().clear();
    const QStringList operators = operator_list();
    if (operators.isEmpty())
        return ShortReason::no_operator;
    if (!operand_range_drawable(conditions.operand_range(0)) ||
        !operand_range_drawable(conditions.operand_range(1)))
        return ShortReason::no_drawable_operand;
    PairJudge judge(conditions);
    if (conditions.options.equal_operator_counts)
        return sample_equal_shares(conditions, operators, judge, progress);
    const qsizetype n = operators.size();
    const std::int64_t question_count = conditions.question_count;
    ShortReason why_short = ShortReason::too_few_admitted;
    QList<QChar> not_given_up;
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar op = symbol_of(operators[i - 1]);
        const ShortReason given_up =
            sample_operator(conditions, op, quota_goal(question_count, n - i + 1), judge, progress);
        if (given_up == ShortReason::cancelled)
            return ShortReason::cancelled;
        if (given_up == ShortReason::none)
            not_given_up << op;
        else if (given_up == ShortReason::too_few_distinct)
            why_short = given_up;
    }
    for (const QChar op : not_given_up) {
        if (!conditions.options.no_repeats || pair_pool().size() >= conditions.question_count)
            break;
        const ShortReason given_up =
            sample_operator(conditions, op, quota_goal(question_count, 1), judge, progress);
        if (given_up == ShortReason::cancelled)
            return ShortReason::cancelled;
        if (given_up == ShortReason::too_few_distinct)
            why_short = given_up;
    }
    return pair_pool().size() < conditions.question_count ? why_short : ShortReason::none;
}
