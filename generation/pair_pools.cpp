#include "generation/pair_pools.h"

#include "generation/question_lists.h"
#include "generation/question_text.h"
#include "generation/sampling.h"
#include "support/random.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

struct AnswerRange {
    int low;
    int high;
};

// The operator's result for (a, b), exact in 64 bits, or nothing when the operand conditions
// fail. A result outside 32 bits never lies in the answer range, so it is never accepted.
std::optional<std::int64_t> pair_result(QChar op, int a, int b) {
    switch (op.unicode()) {
    case u'+':
        return std::int64_t{a} + b;
    case u'-':
        return std::int64_t{a} - b;
    case u'×':
        if (a == 0 || b == 0)
            return std::nullopt;
        return std::int64_t{a} * b;
    case u'÷':
        // Any a divides by -1 exactly; asking a % -1 in 32 bits would overflow for the smallest a.
        if (a == 0 || b == 0 || (b != -1 && a % b != 0))
            return std::nullopt;
        return std::int64_t{a} / b;
    default:
        return std::nullopt;
    }
}

bool accepted(QChar op, int a, int b, AnswerRange range) {
    const std::optional<std::int64_t> result = pair_result(op, a, b);
    return result && *result >= range.low && *result <= range.high;
}

QChar symbol_of(const QString& op) {
    return op.isEmpty() ? QChar() : op.front();
}

void enumerate_operator(const GenerationConditions& conditions, QChar op) {
    const int lo = conditions.operand_low;
    const int hi = conditions.operand_high;
    const AnswerRange range{conditions.answer_low, conditions.answer_high};
    const std::int64_t n = std::int64_t{hi} - lo + 1;
    QStringList& pool = pair_pool();
    for (std::int64_t j = 1; j <= n; ++j) {
        const int a = static_cast<int>(lo + j - 1);
        for (std::int64_t k = 1; k <= n; ++k) {
            const int b = static_cast<int>(lo + k - 1);
            if (accepted(op, a, b, range))
                pool.append(pair_question_text(a, op, b));
        }
    }
}

// Draws for one operator until the whole pool holds share_count × its size ≥ Q.
ShortReason sample_operator(const GenerationConditions& conditions, QChar op,
                            std::int64_t share_count, BuildProgress& progress) {
    const int lo = conditions.operand_low;
    const int hi = conditions.operand_high;
    const AnswerRange range{conditions.answer_low, conditions.answer_high};
    const std::int64_t question_count = conditions.question_count;
    const bool larger_first = op == u'-' || op == u'÷';
    QStringList& pool = pair_pool();
    int fruitless = 0;
    int attempts = 0;
    do {
        int g = random_between(lo, hi);
        int h = random_between(lo, hi);
        if (larger_first && g < h)
            std::swap(g, h);
        if (accepted(op, g, h, range)) {
            pool.append(pair_question_text(g, op, h));
            fruitless = 0;
        } else if (++fruitless >= fruitless_attempt_limit) {
            return ShortReason::too_few_admitted;
        }
        if (++attempts == attempts_between_reports) {
            attempts = 0;
            if (!progress.go_on(static_cast<int>(pool.size()), conditions.question_count))
                return ShortReason::cancelled;
        }
    } while (pool.size() * share_count < question_count);
    return ShortReason::none;
}

} // namespace

ShortReason build_pair_pool_enumerated(const GenerationConditions& conditions) {
    pair_pool().clear();
    if (operator_list().isEmpty())
        return ShortReason::no_operator;
    for (const QString& op : operator_list())
        enumerate_operator(conditions, symbol_of(op));
    return pair_pool().size() < conditions.question_count ? ShortReason::too_few_admitted
                                                          : ShortReason::none;
}

// An operator given up leaves its share to the ones after it; a cancel ends the whole build.
ShortReason build_pair_pool_sampled(const GenerationConditions& conditions,
                                    BuildProgress& progress) {
    pair_pool().clear();
    const QStringList operators = operator_list();
    if (operators.isEmpty())
        return ShortReason::no_operator;
    if (!operand_range_drawable(conditions.operand_low, conditions.operand_high))
        return ShortReason::no_drawable_operand;
    const qsizetype n = operators.size();
    for (qsizetype i = 1; i <= n; ++i) {
        if (sample_operator(conditions, symbol_of(operators[i - 1]), n - i + 1, progress) ==
            ShortReason::cancelled)
            return ShortReason::cancelled;
    }
    return pair_pool().size() < conditions.question_count ? ShortReason::too_few_admitted
                                                          : ShortReason::none;
}
