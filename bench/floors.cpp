/*
 * Builds pools of arithmetic question texts and a plain table model that shows, answers and prints
 * them. The pool builders either list every candidate or draw at random with random_between, so
 * results depend on the seed and on the order of calls. The evaluators underneath (value_of,
 * StepRule, flat_value, bracketed_value) work a question step by step. shown_with_form then
 * decides whether a kept question gets a blank operand. BareSheet::lay_out sizes and clears the
 * sheet and its view; fill or write_questions put questions into it, answer writes or grades the
 * answers, and print_bare paints the view page by page.
 */
#include "bench/floors.h"

#include "evaluation/arithmetic.h"
#include "evaluation/expression.h"
#include "support/random.h"
#include "support/text.h"
#include "worksheet/layout.h"

#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace floors {

namespace {

// A sampler stops after this many draws in a row that add nothing; the count restarts at every
// question added.
constexpr int give_up_after = 1000000;
// Bits of a cell's format, joined with |; answer() sets or clears red alone and keeps the other
// bits.
constexpr unsigned bold = 1, centred = 2, read_only = 4, blue = 8, red = 16;

// Writes value's decimal digits at out and moves out past them. The magnitude is taken in unsigned
// arithmetic, so -2147483648 becomes 2147483648, ten digits, which reversed[11] holds. Example:
// -305 stores 5, 0, 3, then writes "-305".
void append_digits(char16_t*& out, int value) {
    char16_t reversed[11];
    int n = 0;
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        reversed[n++] = static_cast<char16_t>(u'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    if (value < 0)
        *out++ = u'-';
    while (n > 0)
        *out++ = reversed[--n];
}

// Joins the operands with the symbols between them and ends with "=": {12, 3} with {÷} gives
// "12÷3=". Needs one symbol fewer than operands; three operands of eleven characters at most, two
// symbols and "=" stay within 40 slots.
QString question_text(std::initializer_list<int> operands, std::initializer_list<QChar> symbols) {
    char16_t buffer[40];
    char16_t* out = buffer;
    auto symbol = symbols.begin();
    for (const int operand : operands) {
        if (out != buffer)
            *out++ = (symbol++)->unicode();
        append_digits(out, operand);
    }
    *out++ = u'=';
    return QString(reinterpret_cast<const QChar*>(buffer), out - buffer);
}

bool is_product(QChar op) {
    return op == u'×' || op == u'÷';
}

// × and ÷ before + and -, left to right; a division must be exact with non-zero operands.
std::optional<std::int64_t> value_of(int a, QChar op1, int b, QChar op2, int c) {
    // Only "+ or - followed by × or ÷" needs the right pair first: 2+3×4 takes 3×4=12, then
    // 2+12=14. Every other order is worked left to right, so 6÷3×4 is (6÷3)×4=8.
    if (is_product(op2) && !is_product(op1)) {
        const auto right = combined(op2, b, c);
        return right ? combined(op1, a, *right) : std::nullopt;
    }
    const auto left = combined(op1, a, b);
    return left ? combined(op2, *left, c) : std::nullopt;
}

// A product or quotient with an operand 0 is dropped before it is worked out. Any other pair is
// kept only when combined gives a result inside [answer_low, answer_high].
bool pair_kept(QChar op, int a, int b, const GenerationConditions& c) {
    if (is_product(op) && (a == 0 || b == 0))
        return false;
    const auto result = combined(op, a, b);
    return result && *result >= c.answer_low && *result <= c.answer_high;
}

using Carrying = PracticeOptions::Carrying;
using Borrowing = PracticeOptions::Borrowing;
using Division = PracticeOptions::Division;
using PartialResults = PracticeOptions::PartialResults;
using Form = PracticeOptions::Form;

// The same test for a raw UTF-16 unit, as the chain code holds operators.
bool is_product(char16_t op) {
    return op == u'×' || op == u'÷';
}

// What one step must keep to: its result, the carry or the borrow on the digits.
struct StepRule {
    // Built as StepRule{options, low, high}, so judged takes its default from options; this works
    // because options is declared before it.
    PracticeOptions options;
    // low and high bound every partial result when partial_results is in_answer_range.
    std::int64_t low;
    std::int64_t high;
    bool judged = options.judges_steps();

    // With judged false every step passes. The carry test walks the columns from the right and
    // stops at the first whose digits sum to 10 or more: 27+15 carries at 7+5. every_step then
    // demands a carry, and any other setting but any demands none.
    bool keeps(char16_t op, std::int64_t left, std::int64_t right, std::int64_t result) const {
        if (!judged)
            return true;
        if (options.partial_results == PartialResults::not_below_zero && result < 0)
            return false;
        if (options.partial_results == PartialResults::in_answer_range &&
            (result < low || result > high))
            return false;
        if (op == u'+' && options.carrying != Carrying::any) {
            // A negative operand fails every carrying setting other than any.
            if (left < 0 || right < 0)
                return false;
            bool carry = false;
            for (std::int64_t a = left, b = right; (a > 0 || b > 0) && !carry; a /= 10, b /= 10)
                carry = a % 10 + b % 10 >= 10;
            return carry == (options.carrying == Carrying::every_step);
        }
        // A borrow setting needs right no larger than left. Columns are read only while right has
        // digits, and a column borrows when left's digit is smaller: 52-17 borrows at 2<7, 57-12
        // does not.
        if (op == u'-' && options.borrowing != Borrowing::any) {
            if (right < 0 || left < right)
                return false;
            bool borrow = false;
            for (std::int64_t a = left, b = right; b > 0 && !borrow; a /= 10, b /= 10)
                borrow = a % 10 < b % 10;
            return borrow == (options.borrowing == Borrowing::every_step);
        }
        return true;
    }
};

// One operation, exact in 64 bits: false for an overflow, a division by 0 or with a remainder,
// and a division of 0 where zero_dividend is false.
bool operate(char16_t op, std::int64_t left, std::int64_t right, bool zero_dividend,
             std::int64_t& result) {
    // Every operator other than +, - and × is worked as ÷. The other three use the compiler's
    // overflow builtins, so a result outside 64 bits returns false instead of wrapping.
    switch (op) {
    case u'+':
        return !__builtin_add_overflow(left, right, &result);
    case u'-':
        return !__builtin_sub_overflow(left, right, &result);
    case u'×':
        return !__builtin_mul_overflow(left, right, &result);
    default:
        if (right == 0 || (left == 0 && !zero_dividend) || left % right != 0)
            return false;
        result = left / right;
        return true;
    }
}

// n values joined by n - 1 operators as a pupil works them: each product as it comes, each sum
// when the next "+" or "-", or the end, closes its term; every step kept to the rule.
bool flat_value(const std::int64_t* values, const char16_t* ops, int n, bool zero_dividend,
                const StepRule& rule, std::int64_t& value) {
    // Example 2+3×4-5: term is 2; at + the sum becomes 2 and the term 3; × makes the term 12; at -
    // the pending + joins 2 and 12 into 14 and the term becomes 5; the end gives 14-5=9. One
    // failed operation or rule fails the whole chain.
    std::int64_t term = values[0];
    std::int64_t sum = 0;
    char16_t sum_op = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const char16_t op = ops[i];
        if (is_product(op)) {
            std::int64_t product = 0;
            if (!operate(op, term, values[i + 1], zero_dividend, product) ||
                !rule.keeps(op, term, values[i + 1], product))
                return false;
            term = product;
            continue;
        }
        // A pending + or - is joined only here, once its right-hand term is complete, so every
        // product is worked before the sum that takes it.
        if (sum_op != 0) {
            std::int64_t joined = 0;
            if (!operate(sum_op, sum, term, zero_dividend, joined) ||
                !rule.keeps(sum_op, sum, term, joined))
                return false;
            sum = joined;
        } else {
            sum = term;
        }
        sum_op = op;
        term = values[i + 1];
    }
    // No + or - at all: the chain is one term, whose value is already checked.
    if (sum_op == 0) {
        value = term;
        return true;
    }
    return operate(sum_op, sum, term, zero_dividend, value) && rule.keeps(sum_op, sum, term, value);
}

// A candidate as the floors hold it.
struct Chain {
    // Only the first count values and count - 1 ops are used; the rest stay zero, so key_of gives
    // equal keys for equal questions.
    int count = 0;
    std::int64_t values[5] = {};
    char16_t ops[4] = {};
    // open and close are the first and last bracketed operands, blank the operand shown as an
    // empty box, each -1 for none. stated is the result printed after "=" when there is a blank.
    int open = -1;
    int close = -1;
    int blank = -1;
    std::int64_t stated = 0;
};

// The brackets' inside first, then the rest with the inside standing as one operand.
bool bracketed_value(const Chain& q, int open, int close, const StepRule& rule,
                     std::int64_t& value) {
    // Example 2×3+4 with open 1 and close 2: the inside 3+4 gives 7, then the outside 2×7 gives
    // 14. Zero may be divided on both passes.
    std::int64_t inner = 0;
    if (!flat_value(&q.values[open], &q.ops[open], close - open + 1, true, rule, inner))
        return false;
    std::int64_t values[5];
    char16_t ops[4];
    int n = 0;
    // Each operand before the bracket keeps the operator after it; the last of these then joins
    // them to the inside.
    for (int i = 0; i < open; ++i) {
        values[n] = q.values[i];
        ops[n++] = q.ops[i];
    }
    values[n++] = inner;
    // Each operand after the bracket brings the operator before it, which belongs at ops[n - 1].
    for (int i = close + 1; i < q.count; ++i) {
        ops[n - 1] = q.ops[i - 1];
        values[n++] = q.values[i];
    }
    return flat_value(values, ops, n, true, rule, value);
}

// The operands the rest of a question without brackets determines, into places: for operands
// of 0 and more, those whose term has no other factor 0.
int blank_places(const Chain& q, int* places) {
    // Walks term by term, a term being a run joined by × or ÷, counting its zeros. An operand
    // qualifies when its term has no zero apart from itself: 0×5+3 gives places 0 and 2, while 5
    // is left out because 0×5 is 0 whatever stands there.
    int count = 0;
    for (int first = 0; first < q.count;) {
        int last = first;
        int zeros = 0;
        for (; last + 1 < q.count && is_product(q.ops[last]); ++last)
            zeros += q.values[last] == 0;
        zeros += q.values[last] == 0;
        for (int k = first; k <= last; ++k)
            if (zeros - (q.values[k] == 0) == 0)
                places[count++] = k;
        first = last + 1;
    }
    return count;
}

// A blank is written as a full-width bracket pair around an ideographic space, and the stated
// result follows "="; without a blank the text ends at "=". Five operands of eleven characters at
// most with their operators, brackets and the result fit in 96 slots.
QString chain_text(const Chain& q) {
    char16_t buffer[96];
    char16_t* out = buffer;
    for (int i = 0; i < q.count; ++i) {
        if (i > 0)
            *out++ = q.ops[i - 1];
        if (i == q.open)
            *out++ = u'(';
        if (i == q.blank) {
            *out++ = u'（';
            *out++ = u'\u3000';
            *out++ = u'）';
        } else {
            append_digits(out, int(q.values[i]));
        }
        if (i == q.close)
            *out++ = u')';
    }
    *out++ = u'=';
    if (q.blank >= 0)
        append_digits(out, int(q.stated));
    return QString(reinterpret_cast<const QChar*>(buffer), out - buffer);
}

// The question's numbers, operators and brackets: what tells a repeat.
struct ChainKey {
    // blank and stated are left out, so the same question with its blank in another place counts
    // as a repeat.
    std::int64_t values[5];
    char16_t ops[4];
    int open;
    int close;
    bool operator==(const ChainKey&) const = default;
};

struct ChainKeyHash {
    // open and close are shifted by 2 so that -1 hashes as 1. Each value and operator is xored in
    // and the sum multiplied by a fixed 64-bit constant; the last shift folds high bits down.
    std::size_t operator()(const ChainKey& key) const {
        std::uint64_t h = std::uint64_t(key.open + 2) * 31 + std::uint64_t(key.close + 2);
        for (const std::int64_t v : key.values)
            h = (h ^ std::uint64_t(v)) * 0x9E3779B97F4A7C15u;
        for (const char16_t op : key.ops)
            h = (h ^ op) * 0x9E3779B97F4A7C15u;
        return h ^ (h >> 29);
    }
};

ChainKey key_of(const Chain& q) {
    // All five values and four operators are copied, unused ones included, which Chain keeps at
    // zero.
    ChainKey key{{}, {}, q.open, q.close};
    std::copy(std::begin(q.values), std::end(q.values), key.values);
    std::copy(std::begin(q.ops), std::end(q.ops), key.ops);
    return key;
}

// Under the form option: whether the question is shown, and where its blank goes, if any. The
// coin of "either" comes first; then the operands are taken in a random order until one may be
// the blank.
bool shown_with_form(Chain& q, std::int64_t value, bool may_have_blank, Form form) {
    // Form::result always shows the question as drawn; either does so on a coin of 0 and otherwise
    // tries for a blank.
    if (form == Form::result || (form == Form::either && random_between(0, 1) == 0))
        return true;
    int places[5];
    const int count = may_have_blank ? blank_places(q, places) : 0;
    bool may_be_blank[5] = {};
    for (int p = 0; p < count; ++p)
        may_be_blank[places[p]] = true;
    int order[5] = {0, 1, 2, 3, 4};
    // A shuffle stopped early: each pass swaps a random untried operand into position left - 1 and
    // tests it, so among the operands allowed to be blank, each is equally likely to be chosen.
    for (int left = may_have_blank ? q.count : 0; left > 0; --left) {
        std::swap(order[random_between(1, left) - 1], order[left - 1]);
        if (may_be_blank[order[left - 1]]) {
            q.blank = order[left - 1];
            q.stated = value;
            return true;
        }
    }
    // No operand may be the blank, or none was asked for: the question is dropped only when the
    // form demands a blank.
    return form != Form::blank;
}

} // namespace

// Lists every pair in range for each operator in turn, b turning fastest. The counters are 64-bit
// so a range ending at the largest int still stops. The pool grows with the square of the range: 0
// to 1000 gives up to 1002001 texts per operator.
QStringList pair_enumerate(const GenerationConditions& c, const QList<QChar>& operators) {
    QStringList pool;
    for (const QChar op : operators)
        for (std::int64_t a = c.operand_low; a <= c.operand_high; ++a)
            for (std::int64_t b = c.operand_low; b <= c.operand_high; ++b)
                if (pair_kept(op, int(a), int(b), c))
                    pool.append(question_text({int(a), int(b)}, {op}));
    return pool;
}

QStringList pair_sample(const GenerationConditions& c, const QList<QChar>& operators) {
    QStringList pool;
    // Operator i draws until the pool times n - i + 1 reaches question_count, a target on the
    // whole pool so far: with 90 questions and three operators the pool stops at 30, 45, then 90.
    // Each operator draws at least once, and repeats may enter.
    const qsizetype n = operators.size();
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar op = operators[i - 1];
        const bool larger_first = op == u'-' || op == u'÷';
        int fruitless = 0;
        do {
            int g = random_between(c.operand_low, c.operand_high);
            int h = random_between(c.operand_low, c.operand_high);
            if (larger_first && g < h)
                std::swap(g, h);
            if (pair_kept(op, g, h, c)) {
                pool.append(question_text({g, h}, {op}));
                fruitless = 0;
            } else if (++fruitless >= give_up_after) {
                break;
            }
        } while (pool.size() * (n - i + 1) < c.question_count);
    }
    return pool;
}

// Keeps only non-negative values inside the answer range. attempts, when given, receives every
// draw, rejected ones included; the pool may end short when the sampler gives up.
QStringList triple_sample(const GenerationConditions& c, const QList<QChar>& operators,
                          long long* attempts) {
    QStringList pool;
    const int n = static_cast<int>(operators.size());
    int fruitless = 0;
    long long drawn = 0;
    do {
        const int a = random_between(c.operand_low, c.operand_high);
        const int b = random_between(c.operand_low, c.operand_high);
        const int d = random_between(c.operand_low, c.operand_high);
        const QChar op1 = operators[random_between(1, n) - 1];
        const QChar op2 = operators[random_between(1, n) - 1];
        ++drawn;
        const auto value = value_of(a, op1, b, op2, d);
        if (value && *value >= 0 && *value >= c.answer_low && *value <= c.answer_high) {
            pool.append(question_text({a, b, d}, {op1, op2}));
            fruitless = 0;
        } else if (++fruitless >= give_up_after) {
            break;
        }
    } while (pool.size() < c.question_count);
    if (attempts)
        *attempts = drawn;
    return pool;
}

void pair_sample_options(const GenerationConditions& c, const QList<QChar>& operators,
                         QStringList& pool, long long* attempts) {
    // Clears pool and refills it under the practice options, each operand drawn from its own
    // position's range.
    const PracticeOptions& o = c.options;
    const StepRule rule{o, c.answer_low, c.answer_high};
    pool.clear();
    std::unordered_set<std::uint64_t> seen;
    long long drawn = 0;
    const qsizetype n = operators.size();
    const OperandRange first = c.operand_range(0);
    const OperandRange second = c.operand_range(1);
    // Draws for operator i until the pool holds share × its size ≥ Q; false when it gives up.
    const auto fill = [&](qsizetype i, qsizetype share) {
        const char16_t op = operators[i - 1].unicode();
        // Operands are ordered by size only when both positions share a range, since a swap would
        // otherwise move a value out of its range.
        const bool larger_first = (op == u'-' || op == u'÷') && first == second;
        int fruitless = 0;
        do {
            int g = random_between(first.low, first.high);
            int h = random_between(second.low, second.high);
            if (larger_first && g < h)
                std::swap(g, h);
            ++drawn;
            std::int64_t value = 0;
            bool valid = true;
            bool remainder = false;
            switch (op) {
            case u'+':
                value = std::int64_t{g} + h;
                break;
            case u'-':
                value = std::int64_t{g} - h;
                break;
            case u'×':
                valid = g != 0 && h != 0;
                value = std::int64_t{g} * h;
                break;
            default:
                // A quotient keeps only its whole part: 17÷5 gives 3. Remainder questions pass
                // unless division is exact, exact ones unless division asks for a remainder.
                valid = g != 0 && h != 0;
                if (valid) {
                    remainder = g % h != 0;
                    valid = remainder ? o.division != Division::exact
                                      : o.division != Division::remainder;
                    value = g / h;
                }
            }
            bool added = false;
            if (valid && value >= c.answer_low && value <= c.answer_high &&
                rule.keeps(op, g, h, value)) {
                // The operator's index sits from bit 62, g from bit 31 and h in the low bits: one
                // number per operator and pair.
                const std::uint64_t key =
                    std::uint64_t(i - 1) << 62 | std::uint64_t(g) << 31 | std::uint64_t(h);
                if (!o.no_repeats || !seen.contains(key)) {
                    // Both operands of a pair kept may be the blank: no product or quotient
                    // here has an operand 0.
                    Chain q{2, {g, h}, {op}};
                    // A question with a remainder never gets a blank, since its stated value would
                    // be only the whole part of the quotient.
                    if (shown_with_form(q, value, !remainder, o.form)) {
                        if (o.no_repeats)
                            seen.insert(key);
                        pool.append(chain_text(q));
                        added = true;
                    }
                }
            }
            if (added)
                fruitless = 0;
            else if (++fruitless >= give_up_after)
                return false;
        } while (pool.size() * share < c.question_count);
        return true;
    };
    QList<qsizetype> not_given_up;
    for (qsizetype i = 1; i <= n; ++i) {
        // Share n - i + 1 gives the same running targets as pair_sample; an operator that gives up
        // is left out of the second pass.
        if (fill(i, n - i + 1))
            not_given_up << i;
    }
    // Without repeats, the operators that stopped at their share fill what one given up left.
    for (const qsizetype i : not_given_up) {
        // Runs only when repeats are barred: each operator that reached its share draws toward the
        // full count in turn, the pass stopping once the pool is full; a second giving up is
        // ignored.
        if (!o.no_repeats || pool.size() >= c.question_count)
            break;
        fill(i, 1);
    }
    if (attempts)
        *attempts = drawn;
}

void chain_sample(const GenerationConditions& c, int count, const QList<QChar>& operators,
                  QStringList& pool, long long* attempts) {
    const PracticeOptions& o = c.options;
    const StepRule rule{o, c.answer_low, c.answer_high};
    const StepRule no_rule{PracticeOptions{}, c.answer_low, c.answer_high};
    char16_t symbols[4];
    const int n = static_cast<int>(operators.size());
    for (int i = 0; i < n; ++i)
        symbols[i] = operators[i].unicode();
    // Every bracket around two or more operands but not the whole chain: three operands give (0,1)
    // and (1,2), five give ten pairs less one, filling the nine slots.
    int places[9][2];
    int place_count = 0;
    for (int open = 0; open + 1 < count; ++open)
        for (int close = open + 1; close < count; ++close)
            if (open > 0 || close < count - 1) {
                places[place_count][0] = open;
                places[place_count++][1] = close;
            }
    OperandRange ranges[5];
    for (int i = 0; i < count; ++i)
        ranges[i] = c.operand_range(i);
    pool.clear();
    std::unordered_set<ChainKey, ChainKeyHash> seen;
    int fruitless = 0;
    long long drawn = 0;
    do {
        Chain q;
        q.count = count;
        for (int i = 0; i < count; ++i)
            q.values[i] = random_between(ranges[i].low, ranges[i].high);
        for (int i = 0; i + 1 < count; ++i)
            q.ops[i] = symbols[random_between(1, n) - 1];
        ++drawn;
        std::int64_t value = 0;
        bool kept = false;
        // Without the bracket option, or on a coin of 0, the chain has no brackets; a
        // three-operand chain then may not divide 0, longer ones may.
        if (!o.brackets || random_between(0, 1) == 0) {
            kept = flat_value(q.values, q.ops, count, count != 3, rule, value) && value >= 0 &&
                   value >= c.answer_low && value <= c.answer_high;
        } else {
            std::int64_t plain = 0;
            // The value without brackets, worked with default options, so that a placement is kept
            // only when it changes the answer: 2+3+4 keeps none, while 2×(3+4) differs from 2×3+4.
            const bool has_plain = flat_value(q.values, q.ops, count, true, no_rule, plain);
            int kept_places[9];
            std::int64_t kept_values[9];
            int k = 0;
            for (int p = 0; p < place_count; ++p) {
                std::int64_t v = 0;
                if (bracketed_value(q, places[p][0], places[p][1], rule, v) && v >= 0 &&
                    v >= c.answer_low && v <= c.answer_high && (!has_plain || v != plain)) {
                    kept_places[k] = p;
                    kept_values[k++] = v;
                }
            }
            // One kept placement at random; with none the draw counts as fruitless.
            if (k > 0) {
                const int pick = random_between(1, k) - 1;
                q.open = places[kept_places[pick]][0];
                q.close = places[kept_places[pick]][1];
                value = kept_values[pick];
                kept = true;
            }
        }
        bool added = false;
        if (kept) {
            // The key does not hold the blank, so testing before shown_with_form places one gives
            // the same answer.
            const bool repeat = o.no_repeats && seen.contains(key_of(q));
            if (!repeat && shown_with_form(q, value, true, o.form)) {
                if (o.no_repeats)
                    seen.insert(key_of(q));
                pool.append(chain_text(q));
                added = true;
            }
        }
        if (added)
            fruitless = 0;
        else if (++fruitless >= give_up_after)
            break;
    } while (pool.size() < c.question_count);
    if (attempts)
        *attempts = drawn;
}

// Lists every chain of count operands and the given operators, keeps the numbers of those whose
// value passes, then deals up to question_count of them at random, none twice.
void chain_list(const GenerationConditions& c, int count, const QList<QChar>& operators,
                QStringList& pool) {
    const StepRule rule{c.options, c.answer_low, c.answer_high};
    // The operand range is clipped at 0: -5 to 10 becomes 0 to 10, and -8 to -2 becomes 0 to 0.
    const int low = std::min(std::max(c.operand_low, 0), std::max(c.operand_high, 0));
    const int high = std::max(std::max(c.operand_low, 0), std::max(c.operand_high, 0));
    const int n = static_cast<int>(operators.size());
    char16_t symbols[4];
    for (int i = 0; i < n; ++i)
        symbols[i] = operators[i].unicode();
    // The builder's numbering: the operands are its lowest digits, the operators above them, so
    // the candidates come in order when the first operand turns fastest.
    Chain q;
    q.count = count;
    int op_index[4] = {};
    for (int i = 0; i < count; ++i)
        q.values[i] = low;
    for (int i = 0; i + 1 < count; ++i)
        q.ops[i] = symbols[0];
    std::vector<std::uint32_t> listed;
    for (std::uint32_t number = 0;; ++number) {
        std::int64_t value = 0;
        if (flat_value(q.values, q.ops, count, count != 3, rule, value) && value >= 0 &&
            value >= c.answer_low && value <= c.answer_high)
            listed.push_back(number);
        // Odometer step: the first operand below high goes up after those before it reset to low.
        // Once every operand wraps, the operators advance the same way, and the loop ends when the
        // last operator wraps too.
        int digit = 0;
        for (; digit < count && q.values[digit] == high; ++digit)
            q.values[digit] = low;
        if (digit < count) {
            ++q.values[digit];
            continue;
        }
        for (digit = 0; digit + 1 < count && op_index[digit] == n - 1; ++digit)
            q.ops[digit] = symbols[op_index[digit] = 0];
        if (digit + 1 == count)
            break;
        q.ops[digit] = symbols[++op_index[digit]];
    }
    pool.clear();
    // Decoding reverses the count: with operands 0 to 1 and two operators, number 5 gives operands
    // 1 and 0, then operator index 1.
    const std::int64_t width = std::int64_t{high} - low + 1;
    while (!listed.empty() && pool.size() < c.question_count) {
        const std::size_t pick =
            std::size_t(random_between(1, static_cast<int>(listed.size()))) - 1;
        // Swapping the pick to the back makes its removal constant-time.
        std::swap(listed[pick], listed.back());
        std::int64_t number = listed.back();
        listed.pop_back();
        for (int i = 0; i < count; ++i, number /= width)
            q.values[i] = low + number % width;
        for (int i = 0; i + 1 < count; ++i, number /= n)
            q.ops[i] = symbols[number % n];
        // open, close and blank are still -1, so each text is a plain chain ending at "=".
        pool.append(chain_text(q));
    }
}

// Reads back a text of two or three operands such as "12÷3=": digits build the current operand,
// and any character but "=" starts the next, up to two operators. Returns -1 when combined or
// value_of gives nothing or the value lies outside int.
int plain_value(const QString& question) {
    int operands[3] = {0, 0, 0};
    QChar symbols[2];
    int n = 0;
    for (const QChar ch : question) {
        if (ch >= u'0' && ch <= u'9') {
            operands[n] = operands[n] * 10 + (ch.unicode() - u'0');
        } else if (ch != u'=' && n < 2) {
            symbols[n++] = ch;
        }
    }
    const auto value =
        n == 1 ? combined(symbols[0], operands[0], operands[1])
               : value_of(operands[0], symbols[0], operands[1], symbols[1], operands[2]);
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? int(*value) : -1;
}

// A flat table: an index with a valid parent has no rows.
int BareSheet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int BareSheet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sheet_columns;
}

// Only the display role has a value; cells are stored row by row, nine to a row.
QVariant BareSheet::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cells_[std::size_t(index.row()) * 9 + std::size_t(index.column())].text;
}

// Sets only the answer text of question k, leaving its format, and emits no change signal.
void BareSheet::put_answer(int k, const QString& text) {
    const QuestionPlace place = question_place(k);
    at(place.row, place.answer_column).text = text;
}

const QString& BareSheet::text(int row, int column) const {
    return cells_[std::size_t(row) * 9 + std::size_t(column)].text;
}

void BareSheet::lay_out(QTableView& view, int count) {
    const int pages = pages_for(count);
    static const QString title = QStringLiteral("小学数学题题库");
    static const QString headings[3] = {QStringLiteral("序号"), QStringLiteral("题目"),
                                        QStringLiteral("答案")};
    // Every page has page_rows rows, counted from pages_for(count).
    const int rows = pages * page_rows;
    // The vector keeps its cells when the sheet shrinks, so a sheet that grows again reuses them.
    for (Cell& cell : cells_)
        cell = Cell{};
    // The vector only grows, and every cell is reset first, so no text or format from a former
    // layout survives.
    if (cells_.size() < std::size_t(rows) * 9)
        cells_.resize(std::size_t(rows) * 9);
    // The change of rows_ sits between the begin and end calls, so the view's row count follows
    // it.
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    // Each page's first row takes the title and the next the headings, which cycle number,
    // question, answer across the columns.
    for (int page = 0; page < pages; ++page) {
        const int first = first_row_of_page(page);
        at(first, 0) = {title, bold | centred | read_only};
        for (int column = 0; column < sheet_columns; ++column)
            at(first + 1, column) = {headings[column % 3], centred | read_only};
    }
    // Only the number cells are filled here; questions come from fill or write_questions.
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        at(place.row, place.number_column) = {QString::number(k), centred | read_only};
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
    // The view paints once, when its sizes and spans are all set.
    view.setUpdatesEnabled(false);
    // Clearing spans first drops title spans of pages that no longer exist.
    view.clearSpans();
    const ColumnWidths sizes = default_layout.column_widths();
    const int widths[3] = {sizes.number, sizes.question, sizes.answer};
    for (int column = 0; column < sheet_columns; ++column)
        view.horizontalHeader()->resizeSection(column, widths[column % 3]);
    // Each title row spans every column and takes its own height.
    for (int page = 0; page < pages; ++page) {
        view.setSpan(first_row_of_page(page), 0, 1, sheet_columns);
        view.verticalHeader()->resizeSection(first_row_of_page(page), title_row_height);
    }
    view.setUpdatesEnabled(true);
}

// Question k goes into k's question cell in order; answer cells keep what lay_out left in them.
void BareSheet::write_questions(const QStringList& texts) {
    for (int k = 1; k <= int(texts.size()); ++k) {
        const QuestionPlace place = question_place(k);
        at(place.row, place.question_column) = {texts[k - 1], centred | read_only};
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

// pool is taken by value, so the caller's list is unchanged. Each pick moves the last text into
// the picked slot and drops the last; questions past the pool's size stay empty. Each answer cell
// used is reset to centred, dropping blue and red.
void BareSheet::fill(QStringList pool, int count) {
    for (int k = 1; k <= count && !pool.isEmpty(); ++k) {
        const int picked = random_between(1, static_cast<int>(pool.size())) - 1;
        const QuestionPlace place = question_place(k);
        at(place.row, place.question_column) = {std::move(pool[picked]), centred | read_only};
        at(place.row, place.answer_column).format = centred;
        pool[picked] = std::move(pool.last());
        pool.removeLast();
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

void BareSheet::answer(int count, bool grading) {
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        // A question past the rows laid out ends the pass.
        if (place.row >= rows_)
            break;
        const QString& question = at(place.row, place.question_column).text;
        if (question.isEmpty())
            continue;
        const int value = evaluate_expression(question, 2);
        Cell& answer = at(place.row, place.answer_column);
        // Grading leaves the text and sets red only when the typed whole number is missing or
        // differs: a typed "14" for a value of 14 keeps the format, an empty cell turns red.
        if (grading) {
            const std::optional<int> typed = whole_number_value(answer.text);
            answer.format = (answer.format & ~red) | (typed && *typed == value ? 0 : red);
        } else {
            answer.text = QString::number(value);
            answer.format |= blue;
        }
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

int print_bare(const QTableView& view, QPrinter& printer, QPainter& painter) {
    const QAbstractItemModel& model = *view.model();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dots = printer.resolution() / 254.0; // a tenth of a millimetre
    double width = 0;
    for (int column = 0; column < sheet_columns; ++column)
        width += view.columnWidth(column);
    // The first page's rows give the page height that scales every page.
    double page_height = 0;
    for (int row = 0; row < std::min(page_rows, model.rowCount()); ++row)
        page_height += view.rowHeight(row);
    // A worksheet page to a printed page, as large as the paper's width and height allow.
    const double scale =
        std::min((paper.width() - 80 * dots) / width, (paper.height() - 200 * dots) / page_height);
    // scale fits a page into the paper less 8 mm across and 20 mm down, the smaller of the two
    // ratios; left_margin then centres the scaled width.
    const double left_margin = (paper.width() - width * scale) / 2;
    QFont title = view.font();
    title.setPixelSize(title_font_size);
    title.setBold(true);
    QFont body = view.font();
    body.setPixelSize(body_font_size);
    QFont footer = view.font();
    footer.setPixelSize(int(35 * dots));
    footer.setBold(true);
    int pages = 0;
    for (int first = 0; first < model.rowCount();) {
        if (pages > 0)
            printer.newPage();
        ++pages;
        painter.save();
        painter.translate(left_margin, 100 * dots);
        painter.scale(scale, scale);
        double top = 0;
        int row = first;
        // row == first lets the page's first row through although it is a multiple of page_rows;
        // the next multiple ends the page.
        for (; row < model.rowCount() && (row == first || row % page_rows != 0); ++row) {
            const double height = view.rowHeight(row);
            // A title row is drawn as one cell as wide as all the columns, matching its span in
            // the view.
            const bool title_row = row % page_rows == title_row_in_page;
            painter.setFont(title_row ? title : body);
            double left = 0;
            for (int column = 0; column < (title_row ? 1 : sheet_columns); ++column) {
                const double cell_width = title_row ? width : view.columnWidth(column);
                const QRectF cell(left, top, cell_width, height);
                const QModelIndex index = model.index(row, column);
                // For a role the model leaves empty, the default brush fills nothing and gives a
                // black pen.
                painter.fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
                painter.setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
                painter.drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
                painter.setPen(Qt::black);
                painter.drawRect(cell);
                left += cell_width;
            }
            top += height;
        }
        first = row;
        painter.restore();
        painter.setFont(footer);
        // The page number sits in a band 8 mm above the paper's bottom, outside the scaled table.
        painter.drawText(QRectF(0, paper.height() - 80 * dots, paper.width(), 60 * dots),
                         Qt::AlignCenter, QStringLiteral("第 %1 页").arg(pages));
    }
    // The count of printed pages, one per page_rows rows, the last possibly shorter.
    return pages;
}

} // namespace floors
