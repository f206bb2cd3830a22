#include "generation/chain_pool.h"

#include "evaluation/triple_value.h"
#include "evaluation/working.h"
#include "generation/operator_shares.h"
#include "generation/pool_writer.h"
#include "generation/practice_rules.h"
#include "generation/question_lists.h"
#include "generation/question_text.h"
#include "generation/sampling.h"
#include "support/random.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Under no repeats, spaces of up to this many candidates are listed whole rather than sampled:
// judging them all takes a few tenths of a second at most.
constexpr std::int64_t candidates_worth_listing = std::int64_t{1} << 20;

using Operators = QVarLengthArray<QChar, 4>;

Operators symbols_of(const QStringList& operators) {
    Operators symbols;
    for (const QString& op : operators)
        symbols.append(op.isEmpty() ? QChar() : op.front());
    return symbols;
}

// Where a pair of brackets may go in a question of count operands: around two or more adjacent
// operands, but not around them all. Three operands have 2 places, four 5, five 9.
struct Placement {
    int open;
    int close;
};

QVarLengthArray<Placement, 9> bracket_placements(int count) {
    QVarLengthArray<Placement, 9> placements;
    for (int open = 0; open + 1 < count; ++open)
        for (int close = open + 1; close < count; ++close)
            if (open > 0 || close < count - 1)
                placements.append({open, close});
    return placements;
}

QuestionForm with_brackets(QuestionForm candidate, Placement placement) {
    candidate.open = placement.open;
    candidate.close = placement.close;
    return candidate;
}

// One candidate: the operands first, each from its own range, then the operators, each drawn in
// turn, as the three-operand builder has always drawn a, b, c, then the two operators.
class CandidateDraw {
  public:
    CandidateDraw(const GenerationConditions& conditions, int count, const Operators& operators)
        : count_(count), operators_(operators),
          operator_count_(static_cast<int>(operators.size())) {
        for (int i = 0; i < count; ++i)
            ranges_[static_cast<std::size_t>(i)] = conditions.operand_range(i);
    }

    // From now on every candidate's first operator is op; the others are still drawn.
    void fix_first_operator(QChar op) { first_operator_ = op; }

    QuestionForm next() {
        QuestionForm candidate;
        candidate.count = count_;
        for (int i = 0; i < count_; ++i) {
            const OperandRange& range = ranges_[static_cast<std::size_t>(i)];
            candidate.operands[i] = random_between(range.low, range.high);
        }
        for (int i = 0; i + 1 < count_; ++i)
            candidate.operators[i] = i == 0 && !first_operator_.isNull()
                                         ? first_operator_
                                         : operators_[random_between(1, operator_count_) - 1];
        return candidate;
    }

  private:
    std::array<OperandRange, most_operands> ranges_{};
    int count_;
    Operators operators_;
    int operator_count_;
    QChar first_operator_; // null while the first operator is drawn like the others
};

// Every candidate of the operands' ranges, each numbered: the number's digits are the operands,
// the first in base "size of the first operand's range" and so on, the digits above them in
// base "number of operators" the operators, and with brackets allowed the top digit says where
// they go (0 for nowhere).
class CandidateSpace {
  public:
    CandidateSpace(const GenerationConditions& conditions, int count, const Operators& operators,
                   bool brackets)
        : count_(count), operators_(operators),
          placements_(brackets ? bracket_placements(count) : QVarLengthArray<Placement, 9>()) {
        for (int i = 0; i < count; ++i)
            ranges_[static_cast<std::size_t>(i)] = conditions.operand_range(i).drawn();
    }

    // The number of candidates, or candidates_worth_listing + 1 for any more.
    std::int64_t size() const {
        std::int64_t size = 1 + placements_.size();
        for (int i = 0; i < count_; ++i)
            size = std::min(size * range(i).size(), candidates_worth_listing + 1);
        for (int i = 0; i + 1 < count_; ++i)
            size = std::min<std::int64_t>(size * operators_.size(), candidates_worth_listing + 1);
        return size;
    }

    QuestionForm at(std::int64_t number) const {
        QuestionForm candidate;
        candidate.count = count_;
        for (int i = 0; i < count_; ++i) {
            candidate.operands[i] = range(i).low + number % range(i).size();
            number /= range(i).size();
        }
        for (int i = 0; i + 1 < count_; ++i, number /= operators_.size())
            candidate.operators[i] = operators_[number % operators_.size()];
        return number == 0 ? candidate : with_brackets(candidate, placements_[number - 1]);
    }

  private:
    const OperandRange& range(int i) const { return ranges_[static_cast<std::size_t>(i)]; }

    std::array<OperandRange, most_operands> ranges_{};
    int count_;
    Operators operators_;
    QVarLengthArray<Placement, 9> placements_;
};

// Whether a candidate is kept, and its value: at least 0, within the answer range, its steps as
// the options ask, and its brackets, if any, where they change the value.
class ChainJudge {
  public:
    explicit ChainJudge(const GenerationConditions& conditions)
        : range_{conditions.answer_low, conditions.answer_high}, options_(conditions.options) {}

    std::optional<std::int64_t> kept_value(const QuestionForm& candidate) const {
        const std::optional<std::int64_t> value = admitted_value(candidate);
        if (!value || !candidate.has_brackets())
            return value;
        // "(3×4)+2" and "3+(4+5)" are worth what they are worth without their brackets, and so is
        // "7-(0÷5)", though the evaluator's rules for three operands give 7-0÷5 no value.
        QuestionForm without = candidate;
        without.open = without.close = -1;
        return work_out(without).value == value ? std::nullopt : value;
    }

    static bool is_plain_triple(const QuestionForm& candidate) {
        return candidate.count == 3 && !candidate.has_brackets();
    }

  private:
    std::optional<std::int64_t> admitted_value(const QuestionForm& candidate) const {
        if (is_plain_triple(candidate)) {
            // The evaluator's value, judged by the numbers; -1 (no value) is below 0 too.
            const int value =
                triple_value(static_cast<int>(candidate.operands[0]), candidate.operators[0],
                             static_cast<int>(candidate.operands[1]), candidate.operators[1],
                             static_cast<int>(candidate.operands[2]));
            if (value < 0 || !range_.holds(value))
                return std::nullopt;
            if (options_.judges_steps() && !steps_keep_to(work_out(candidate), options_, range_))
                return std::nullopt;
            return value;
        }
        const Working working = work_out(candidate);
        if (!working.value || *working.value < 0 || !range_.holds(*working.value))
            return std::nullopt;
        if (options_.judges_steps() && !steps_keep_to(working, options_, range_))
            return std::nullopt;
        return working.value;
    }

    AnswerRange range_;
    PracticeOptions options_;
};

QString text_of(const QuestionForm& candidate) {
    if (!ChainJudge::is_plain_triple(candidate))
        return question_form_text(candidate);
    return triple_question_text(static_cast<int>(candidate.operands[0]), candidate.operators[0],
                                static_cast<int>(candidate.operands[1]), candidate.operators[1],
                                static_cast<int>(candidate.operands[2]));
}

// Puts kept candidates into the pool, through the pool writer where the options ask for more
// than the questions as they stand.
class ChainWriter {
  public:
    ChainWriter(QStringList& pool, const PracticeOptions& options)
        : pool_(pool), writer_(pool, options) {}

    Added add(const QuestionForm& candidate, std::int64_t value) {
        if (!writer_.adds_as_it_stands())
            return writer_.add(candidate, value);
        pool_.append(text_of(candidate));
        return Added::yes;
    }

  private:
    QStringList& pool_;
    PoolWriter writer_;
};

struct Kept {
    QuestionForm question;
    std::int64_t value;
};

// The drawn candidate as it is, or, when brackets are allowed and a coin says so, with brackets
// in one of the places where they are kept, chosen at random; nothing when it is not kept.
std::optional<Kept> judged(const QuestionForm& drawn, const ChainJudge& judge, bool brackets) {
    if (!brackets || random_between(0, 1) == 0) {
        const std::optional<std::int64_t> value = judge.kept_value(drawn);
        return value ? std::optional<Kept>({drawn, *value}) : std::nullopt;
    }
    QVarLengthArray<Kept, 9> kept;
    for (const Placement placement : bracket_placements(drawn.count)) {
        const QuestionForm bracketed = with_brackets(drawn, placement);
        if (const std::optional<std::int64_t> value = judge.kept_value(bracketed))
            kept.append({bracketed, *value});
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept[random_between(1, static_cast<int>(kept.size())) - 1];
}

// Draws candidates and puts those kept into the pool; the writer's memory of the questions
// written lasts as long as the sampler, so that no repeat gets in however often it fills.
class ChainSampler {
  public:
    ChainSampler(const GenerationConditions& conditions, int count, const Operators& operators,
                 QStringList& pool, BuildProgress& progress)
        : conditions_(conditions), draw_(conditions, count, operators), judge_(conditions),
          writer_(pool, conditions.options), pool_(pool), progress_(progress) {}

    void fix_first_operator(QChar op) { draw_.fix_first_operator(op); }

    // Draws until the pool holds pool_goal questions (one attempt at least), or gives up.
    ShortReason fill_to(qsizetype pool_goal) {
        const bool brackets = conditions_.options.brackets;
        return sample_until(pool_, pool_goal, conditions_.question_count, progress_, [&] {
            const std::optional<Kept> kept = judged(draw_.next(), judge_, brackets);
            return kept ? writer_.add(kept->question, kept->value) : Added::left_out;
        });
    }

  private:
    const GenerationConditions& conditions_;
    CandidateDraw draw_;
    ChainJudge judge_;
    ChainWriter writer_;
    QStringList& pool_;
    BuildProgress& progress_;
};

ShortReason sample(const GenerationConditions& conditions, int count, const Operators& operators,
                   QStringList& pool, BuildProgress& progress) {
    ChainSampler sampler(conditions, count, operators, pool, progress);
    if (!conditions.options.equal_operator_counts)
        return sampler.fill_to(conditions.question_count);
    return fill_in_equal_shares(pool, conditions.question_count, static_cast<int>(operators.size()),
                                [&](int i, qsizetype pool_goal) {
                                    sampler.fix_first_operator(operators[i]);
                                    return sampler.fill_to(pool_goal);
                                });
}

// The kept candidates of a listed space, those without brackets apart from those with them, so
// that a draw can take either kind as often as the other, as sampling does.
struct Listed {
    std::vector<std::uint32_t> plain;
    std::vector<std::uint32_t> bracketed;
    std::size_t size() const { return plain.size() + bracketed.size(); }
};

// Takes one number out of the list at random.
std::uint32_t take_random(std::vector<std::uint32_t>& list) {
    const std::size_t pick =
        static_cast<std::size_t>(random_between(1, static_cast<int>(list.size()))) - 1;
    std::swap(list[pick], list.back());
    const std::uint32_t number = list.back();
    list.pop_back();
    return number;
}

// Takes the kept candidates out in random order until the pool holds pool_goal questions or none
// is left; a candidate the form option leaves out is passed over.
void draw_from_listed(Listed& listed, const CandidateSpace& space, const ChainJudge& judge,
                      ChainWriter& writer, const QStringList& pool, qsizetype pool_goal) {
    while (listed.size() > 0 && pool.size() < pool_goal) {
        const bool bracketed =
            listed.plain.empty() || (!listed.bracketed.empty() && random_between(0, 1) == 1);
        const QuestionForm candidate =
            space.at(take_random(bracketed ? listed.bracketed : listed.plain));
        writer.add(candidate, *judge.kept_value(candidate));
    }
}

// The kept candidates of the space: in one list, or with the operators in equal numbers in one
// list for each first operator. Stops early, with what it has, when progress says so.
struct ListedSpace {
    std::vector<Listed> lists;
    bool cancelled = false;
};

ListedSpace list_kept(const GenerationConditions& conditions, const CandidateSpace& space,
                      const Operators& operators, const ChainJudge& judge,
                      BuildProgress& progress) {
    const bool by_operator = conditions.options.equal_operator_counts;
    ListedSpace listed{std::vector<Listed>(by_operator ? operators.size() : 1)};
    std::size_t kept = 0;
    for (std::int64_t number = 0; number < space.size(); ++number) {
        const QuestionForm candidate = space.at(number);
        if (judge.kept_value(candidate)) {
            Listed& list = listed.lists[by_operator ? static_cast<std::size_t>(
                                                          operators.indexOf(candidate.operators[0]))
                                                    : 0];
            (candidate.has_brackets() ? list.bracketed : list.plain)
                .push_back(static_cast<std::uint32_t>(number));
            ++kept;
        }
        if ((number + 1) % attempts_between_reports == 0 &&
            !progress.go_on(static_cast<int>(std::min<std::size_t>(kept, INT_MAX)),
                            conditions.question_count)) {
            listed.cancelled = true;
            break;
        }
    }
    return listed;
}

ShortReason list_and_draw(const GenerationConditions& conditions, const CandidateSpace& space,
                          const Operators& operators, QStringList& pool, BuildProgress& progress) {
    const ChainJudge judge(conditions);
    ListedSpace listed = list_kept(conditions, space, operators, judge, progress);
    // The listed candidates are distinct, so the writer need not keep repeats out: its set of
    // the texts written cost four times what the rest of the listing and drawing did.
    PracticeOptions distinct = conditions.options;
    distinct.no_repeats = false;
    ChainWriter writer(pool, distinct);
    if (listed.lists.size() == 1) {
        draw_from_listed(listed.lists.front(), space, judge, writer, pool,
                         conditions.question_count);
    } else {
        fill_in_equal_shares(pool, conditions.question_count, static_cast<int>(listed.lists.size()),
                             [&](int i, qsizetype pool_goal) {
                                 draw_from_listed(listed.lists[static_cast<std::size_t>(i)], space,
                                                  judge, writer, pool, pool_goal);
                                 return pool.size() < pool_goal ? ShortReason::too_few_distinct
                                                                : ShortReason::none;
                             });
    }
    if (listed.cancelled)
        return ShortReason::cancelled;
    if (pool.size() >= conditions.question_count)
        return ShortReason::none;
    return pool.isEmpty() ? ShortReason::too_few_admitted : ShortReason::too_few_distinct;
}

} // namespace

ShortReason build_chain_pool(const GenerationConditions& conditions, int count, QStringList& pool,
                             BuildProgress& progress) {
    pool.clear();
    const QStringList& operators = operator_list();
    if (operators.isEmpty())
        return ShortReason::no_operator;
    for (int i = 0; i < count; ++i) {
        if (!operand_range_drawable(conditions.operand_range(i)))
            return ShortReason::no_drawable_operand;
    }
    const Operators symbols = symbols_of(operators);
    if (conditions.options.no_repeats) {
        const CandidateSpace space(conditions, count, symbols, conditions.options.brackets);
        if (space.size() <= candidates_worth_listing)
            return list_and_draw(conditions, space, symbols, pool, progress);
    }
    return sample(conditions, count, symbols, pool, progress);
}
