#include "generation/operator_shares.h"

#include <vector>

namespace {

struct Operator {
    qsizetype made = 0;
    bool stopped = false;
};

// The shares of the operators still going: the questions the stopped ones left, shared out
// evenly, the first in the panel's order one more while the remainder lasts. A stopped
// operator's share is what it made.
std::vector<qsizetype> shares_of(int question_count, const std::vector<Operator>& operators) {
    qsizetype left = question_count;
    qsizetype going = 0;
    for (const Operator& op : operators) {
        left -= op.stopped ? op.made : 0;
        going += op.stopped ? 0 : 1;
    }
    std::vector<qsizetype> shares;
    qsizetype extra = going > 0 ? left % going : 0;
    for (const Operator& op : operators) {
        if (op.stopped) {
            shares.push_back(op.made);
            continue;
        }
        shares.push_back(left / going + (extra > 0 ? 1 : 0));
        extra -= extra > 0 ? 1 : 0;
    }
    return shares;
}

} // namespace

// Every round either fills each operator still going to its share or stops one more of them, so
// there are at most n + 1 rounds. Shares only grow from round to round: what a stopped operator
// leaves goes to the others, the earlier ones first, as the first shares did.
ShortReason
fill_in_equal_shares(const QStringList& pool, int question_count, int operator_count,
                     const std::function<ShortReason(int op, qsizetype pool_goal)>& fill_to) {
    std::vector<Operator> operators(static_cast<std::size_t>(operator_count));
    ShortReason why_short = ShortReason::too_few_admitted;
    for (bool stopped_one = true; stopped_one;) {
        stopped_one = false;
        const std::vector<qsizetype> shares = shares_of(question_count, operators);
        for (std::size_t i = 0; i < operators.size(); ++i) {
            Operator& op = operators[i];
            if (op.stopped || op.made >= shares[i])
                continue;
            const qsizetype before = pool.size();
            const ShortReason stopped = fill_to(static_cast<int>(i), before + shares[i] - op.made);
            op.made += pool.size() - before;
            if (stopped == ShortReason::none)
                continue;
            if (stopped == ShortReason::cancelled)
                return ShortReason::cancelled;
            if (stopped == ShortReason::too_few_distinct)
                why_short = stopped;
            op.stopped = stopped_one = true;
        }
    }
    return pool.size() >= question_count ? ShortReason::none : why_short;
}
