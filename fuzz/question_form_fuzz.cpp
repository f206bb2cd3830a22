// The question forms against references written here, in two halves on every input.
//
// Any text made from the bytes: read_question_form reads exactly the texts a regular expression
// of the question grammar accepts, with the same parts, and the form it reads writes back the
// very text. The expression takes two to five operands, each a number within 32 bits or the
// blank "（　）"; a number is 0 or has no leading zero, with a "-" only where an operand starts
// (never "-0": the form keeps no trace of such a spelling, so it could not be written back);
// the operators "+", "-", "×", "÷"; at most one pair of brackets around two or more adjacent
// operands, never around all; at most one blank; then "=", followed by the stated value when
// there is a blank and by nothing otherwise.
//
// A well-formed question built from the bytes (2 to 5 operands, mostly small, sometimes near the
// 32-bit ends or negative; brackets and a blank or not):
// - it reads into the parts it was built from;
// - work_out gives the value of a recursive-descent evaluator that works in 128 bits and gives
//   nothing for a division by 0, a division with a remainder, or any intermediate beyond 64 bits
//   (every operation of the question is done once, so the order of the steps cannot change
//   which one fails); every step work_out records holds by that arithmetic;
// - blank_value gives the one number the blank can hold as a pupil works it back from the stated
//   value, and nothing when none can: worked back here along the blank's path in the question's
//   tree, each inverse exact and within 64 bits. Where the way back meets a product whose other
//   factor is 0, or a division of 0 by the part that holds the blank, the blank is left open and
//   blank_value must give nothing, however few numbers would in fact work there. The reference
//   checks itself: what it works back works forward, a question stated with its own value has its
//   own number, and with small operands every number of a window is tried, which must agree
//   wherever the blank is not left open;
// - right_answer agrees on the forms worked out exactly (four or five operands, brackets, a
//   blank): the value or the blank's number, -1 for none or for one beyond 32 bits.

#include "evaluation/answer.h"
#include "evaluation/question_form.h"
#include "evaluation/working.h"
#include "fuzz/fuzz_text.h"

#include <QRegularExpression>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace {

using Value = std::optional<std::int64_t>;

QString describe(Value v) {
    return v ? QString::number(*v) : QStringLiteral("nothing");
}

// ---- The reference reading of any text ----

struct Parts {
    std::vector<std::int64_t> operands; // 0 where the blank stands
    std::vector<char16_t> operators;
    int open = -1;
    int close = -1;
    int blank = -1;
    std::int64_t stated = 0;
};

constexpr std::u16string_view blank_units = u"（\u3000）";
constexpr std::u16string_view question_units = u"0123456789+-×÷()=（\u3000）";

// item k (from 0) is groups 1 + 4k (an opening bracket), 2 + 4k (the operand), 3 + 4k (a closing
// bracket); the operator before it is group 4k; the stated value is group 20.
const QRegularExpression& question_grammar() {
    static const QRegularExpression grammar = [] {
        const QString number = QStringLiteral("(?:0|-?[1-9][0-9]*)");
        const QString item = QStringLiteral("(\\()?(%1|（\u3000）)(\\))?").arg(number);
        const QString op = QStringLiteral("([-+×÷])");
        const QString more = QStringLiteral("(?:%1%2)?").arg(op, item);
        QRegularExpression re(QRegularExpression::anchoredPattern(
            item + op + item + more + more + more + QStringLiteral("=(%1)?").arg(number)));
        re.optimize();
        return re;
    }();
    return grammar;
}

// A number the grammar matched, if it lies within 32 bits.
Value number_within_32_bits(const QString& written) {
    const qsizetype digits = written.size() - (written.startsWith(u'-') ? 1 : 0);
    if (digits > 10)
        return std::nullopt;
    const std::int64_t value = written.toLongLong();
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return value;
}

std::optional<Parts> reference_reading(const QString& text) {
    // Only the grammar's own units; this also keeps broken UTF-16 away from the expression.
    for (const QChar c : text) {
        if (question_units.find(c.unicode()) == std::u16string_view::npos)
            return std::nullopt;
    }
    const QRegularExpressionMatch match = question_grammar().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Parts parts;
    int opens = 0, closes = 0, blanks = 0;
    for (int k = 0; k < most_operands; ++k) {
        const int g = 1 + 4 * k;
        if (k > 0) {
            if (!match.hasCaptured(g - 1))
                break;
            parts.operators.push_back(match.captured(g - 1).at(0).unicode());
        }
        const int index = int(parts.operands.size());
        if (match.hasCaptured(g)) {
            ++opens;
            parts.open = index;
        }
        const QString operand = match.captured(g + 1);
        if (QStringView(operand) == QStringView(blank_units)) {
            ++blanks;
            parts.blank = index;
            parts.operands.push_back(0);
        } else {
            const Value value = number_within_32_bits(operand);
            if (!value)
                return std::nullopt;
            parts.operands.push_back(*value);
        }
        if (match.hasCaptured(g + 2)) {
            ++closes;
            parts.close = index;
        }
    }
    const int count = int(parts.operands.size());
    if (opens > 1 || closes > 1 || opens != closes || blanks > 1)
        return std::nullopt;
    if (opens == 1 && (parts.close <= parts.open || (parts.open == 0 && parts.close == count - 1)))
        return std::nullopt;
    if (match.hasCaptured(20) != (blanks == 1))
        return std::nullopt;
    if (blanks == 1) {
        const Value stated = number_within_32_bits(match.captured(20));
        if (!stated)
            return std::nullopt;
        parts.stated = *stated;
    }
    return parts;
}

// What differs between a form and the parts, or nothing.
QString difference(const QuestionForm& form, const Parts& parts) {
    if (form.count != int(parts.operands.size()))
        return QStringLiteral("%1 operands, expected %2")
            .arg(form.count)
            .arg(parts.operands.size());
    for (int i = 0; i < form.count; ++i) {
        if (i != parts.blank && form.operands[i] != parts.operands[i])
            return QStringLiteral("operand %1 is %2, expected %3")
                .arg(i)
                .arg(form.operands[i])
                .arg(parts.operands[i]);
        if (i > 0 && form.operators[i - 1] != QChar(parts.operators[i - 1]))
            return QStringLiteral("operator %1 is %2, expected %3")
                .arg(i - 1)
                .arg(form.operators[i - 1])
                .arg(QChar(parts.operators[i - 1]));
    }
    if (form.open != parts.open || form.close != parts.close)
        return QStringLiteral("brackets %1..%2, expected %3..%4")
            .arg(form.open)
            .arg(form.close)
            .arg(parts.open)
            .arg(parts.close);
    if (form.blank != parts.blank)
        return QStringLiteral("blank %1, expected %2").arg(form.blank).arg(parts.blank);
    if (parts.blank >= 0 && form.stated != parts.stated)
        return QStringLiteral("stated %1, expected %2").arg(form.stated).arg(parts.stated);
    return {};
}

void check_any_text(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz_text(data, size);
    const std::optional<QuestionForm> form = read_question_form(text);
    if (form) {
        const QString written = question_form_text(*form);
        FUZZ_CHECK(written == text, text, QStringLiteral("read, and written back as ") + written);
    }
    const std::optional<Parts> expected = reference_reading(text);
    FUZZ_CHECK(form.has_value() == expected.has_value(), text,
               form ? QStringLiteral("read, the grammar takes no such question")
                    : QStringLiteral("not read, the grammar takes it"));
    if (form && expected) {
        const QString differs = difference(*form, *expected);
        FUZZ_CHECK(differs.isEmpty(), text, differs);
    }
}

// ---- The reference arithmetic ----

using Wide = __int128;

Value within_64_bits(Wide v) {
    if (v < Wide(INT64_MIN) || v > Wide(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

Value operation(char16_t op, std::int64_t left, std::int64_t right) {
    switch (op) {
    case u'+':
        return within_64_bits(Wide(left) + right);
    case u'-':
        return within_64_bits(Wide(left) - right);
    case u'×':
        return within_64_bits(Wide(left) * right);
    case u'÷':
        if (right == 0 || Wide(left) % right != 0)
            return std::nullopt;
        return within_64_bits(Wide(left) / right);
    }
    std::abort();
}

// A question as built here: its operands, operators, brackets, blank and stated value.
struct Question {
    int count = 0;
    std::array<std::int64_t, most_operands> operands{}; // the blank's own number included
    std::array<char16_t, most_operands - 1> operators{};
    int open = -1;
    int close = -1;
    int blank = -1;
    std::int64_t stated = 0;
};

// The question as a tree of operations; a leaf is an operand, the blank's leaf marked.
struct Node {
    char16_t op = 0; // 0 for a leaf
    int left = -1;
    int right = -1;
    std::int64_t number = 0;
    bool blank = false;
    bool holds_blank = false;
};

struct Tree {
    std::vector<Node> nodes;
    int root = -1;
};

// The question's pieces in order: operands, operators and the brackets.
struct Piece {
    enum Kind { operand, op, open, close } kind;
    int index = 0;       // of the operand
    char16_t symbol = 0; // of the operator
};

std::vector<Piece> pieces_of(const Question& q) {
    std::vector<Piece> pieces;
    for (int i = 0; i < q.count; ++i) {
        if (i > 0)
            pieces.push_back({Piece::op, 0, q.operators[i - 1]});
        if (i == q.open)
            pieces.push_back({Piece::open});
        pieces.push_back({Piece::operand, i});
        if (i == q.close)
            pieces.push_back({Piece::close});
    }
    return pieces;
}

// Recursive descent over the pieces: a sum of terms, a term a product of factors, a factor an
// operand or a bracketed sum; the operators of one level join left to right.
class TreeBuilder {
  public:
    explicit TreeBuilder(const Question& q) : q_(q), pieces_(pieces_of(q)) {}

    Tree build() {
        tree_.root = sum();
        if (at_ != pieces_.size())
            std::abort();
        return tree_;
    }

  private:
    bool operator_next(bool products) const {
        if (at_ == pieces_.size() || pieces_[at_].kind != Piece::op)
            return false;
        const char16_t symbol = pieces_[at_].symbol;
        return products == (symbol == u'×' || symbol == u'÷');
    }
    int joined(char16_t symbol, int left, int right) {
        Node node;
        node.op = symbol;
        node.left = left;
        node.right = right;
        node.holds_blank = tree_.nodes[left].holds_blank || tree_.nodes[right].holds_blank;
        tree_.nodes.push_back(node);
        return int(tree_.nodes.size()) - 1;
    }
    int sum() {
        int left = product();
        while (operator_next(false)) {
            const char16_t symbol = pieces_[at_++].symbol;
            left = joined(symbol, left, product());
        }
        return left;
    }
    int product() {
        int left = factor();
        while (operator_next(true)) {
            const char16_t symbol = pieces_[at_++].symbol;
            left = joined(symbol, left, factor());
        }
        return left;
    }
    int factor() {
        const Piece piece = pieces_.at(at_++);
        if (piece.kind == Piece::open) {
            const int inner = sum();
            if (pieces_.at(at_++).kind != Piece::close)
                std::abort();
            return inner;
        }
        if (piece.kind != Piece::operand)
            std::abort();
        Node leaf;
        leaf.number = q_.operands[piece.index];
        leaf.blank = leaf.holds_blank = piece.index == q_.blank;
        tree_.nodes.push_back(leaf);
        return int(tree_.nodes.size()) - 1;
    }

    const Question& q_;
    const std::vector<Piece> pieces_;
    Tree tree_;
    std::size_t at_ = 0;
};

// The value with x standing in the blank's place.
Value evaluate(const Tree& tree, int n, std::int64_t x) {
    const Node& node = tree.nodes[n];
    if (node.op == 0)
        return node.blank ? x : node.number;
    const Value left = evaluate(tree, node.left, x);
    if (!left)
        return std::nullopt;
    const Value right = evaluate(tree, node.right, x);
    if (!right)
        return std::nullopt;
    return operation(node.op, *left, *right);
}

struct Solutions {
    enum Kind { none, one, open } kind = none;
    std::int64_t x = 0;
};

QString describe(const Solutions& s) {
    switch (s.kind) {
    case Solutions::none:
        return QStringLiteral("no number");
    case Solutions::one:
        return QStringLiteral("only %1").arg(s.x);
    case Solutions::open:
        return QStringLiteral("left open behind a factor 0 or a divided 0");
    }
    return {};
}

// The x that make subtree n (which holds the blank) worth target, worked back one operation at
// a time: each inverse is exact and its result must be a 64-bit intermediate.
Solutions solve(const Tree& tree, int n, Wide target) {
    if (!within_64_bits(target))
        return {};
    const Node& node = tree.nodes[n];
    if (node.op == 0)
        return {Solutions::one, static_cast<std::int64_t>(target)};
    const bool blank_left = tree.nodes[node.left].holds_blank;
    const int unknown = blank_left ? node.left : node.right;
    const Value known = evaluate(tree, blank_left ? node.right : node.left, 0);
    if (!known)
        return {}; // that side never works out, whatever the blank holds
    const Wide k = *known;
    const Wide t = target;
    switch (node.op) {
    case u'+':
        return solve(tree, unknown, t - k);
    case u'-':
        return solve(tree, unknown, blank_left ? t + k : k - t);
    case u'×':
        if (k == 0)
            return t == 0 ? Solutions{Solutions::open} : Solutions{};
        return t % k == 0 ? solve(tree, unknown, t / k) : Solutions{};
    case u'÷':
        if (blank_left) // u ÷ k = t
            return k == 0 ? Solutions{} : solve(tree, unknown, t * k);
        // k ÷ u = t
        if (t == 0)
            return k == 0 ? Solutions{Solutions::open} : Solutions{};
        if (k == 0 || k % t != 0)
            return {};
        return solve(tree, unknown, k / t);
    }
    std::abort();
}

// ---- Questions built from the bytes ----

constexpr std::array<char16_t, 4> symbols = {u'+', u'-', u'×', u'÷'};

std::int64_t operand(FuzzedDataProvider& input) {
    // Where products and quotients reach the 32- and 64-bit ends.
    static constexpr std::array<std::int64_t, 18> edges = {
        0,          1,           -1,         2,          -2,          3,
        4,          10,          46340,      46341,      65536,       -65536,
        1073741824, -1073741824, 2147483647, 2147483646, -2147483647, -2147483648};
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return input.ConsumeIntegralInRange(0, 12);
    case 4:
        return input.ConsumeIntegralInRange(0, 1000);
    case 5:
        return -input.ConsumeIntegralInRange(1, 30);
    case 6:
        return input.ConsumeIntegral<std::int32_t>();
    default:
        return edges[input.ConsumeIntegralInRange<std::size_t>(0, edges.size() - 1)];
    }
}

Question built_question(FuzzedDataProvider& input) {
    Question q;
    q.count = input.ConsumeIntegralInRange(fewest_operands, most_operands);
    for (int i = 0; i < q.count; ++i) {
        q.operands[i] = operand(input);
        if (i > 0)
            q.operators[i - 1] = symbols[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
    }
    if (q.count > 2 && input.ConsumeBool()) {
        const int open = input.ConsumeIntegralInRange(0, q.count - 2);
        const int close = input.ConsumeIntegralInRange(open + 1, q.count - 1);
        if (!(open == 0 && close == q.count - 1)) {
            q.open = open;
            q.close = close;
        }
    }
    return q;
}

QString written(const Question& q, bool with_blank) {
    QString text;
    for (int i = 0; i < q.count; ++i) {
        if (i > 0)
            text += QChar(q.operators[i - 1]);
        if (i == q.open)
            text += u'(';
        if (with_blank && i == q.blank)
            text += QString::fromUtf16(blank_units.data(), blank_units.size());
        else
            text += QString::number(q.operands[i]);
        if (i == q.close)
            text += u')';
    }
    text += u'=';
    if (with_blank)
        text += QString::number(q.stated);
    return text;
}

Parts parts_of(const Question& q, bool with_blank) {
    Parts parts;
    parts.operands.assign(q.operands.begin(), q.operands.begin() + q.count);
    parts.operators.assign(q.operators.begin(), q.operators.begin() + q.count - 1);
    parts.open = q.open;
    parts.close = q.close;
    if (with_blank) {
        parts.blank = q.blank;
        parts.stated = q.stated;
    }
    return parts;
}

int as_answer(Value v) {
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : -1;
}

QString describe(const RightAnswer& a) {
    return QStringLiteral("{%1, %2, %3}").arg(a.value).arg(a.remainder).arg(a.division);
}

QuestionForm read_back(const QString& text, const Parts& parts) {
    const std::optional<QuestionForm> form = read_question_form(text);
    FUZZ_CHECK(form.has_value(), text, QStringLiteral("a built question is not read"));
    const QString differs = difference(*form, parts);
    FUZZ_CHECK(differs.isEmpty(), text, differs);
    return *form;
}

void check_working(const QString& text, const QuestionForm& form, Value expected) {
    const Working working = work_out(form);
    FUZZ_CHECK(working.value == expected, text,
               QStringLiteral("work_out gives %1, reference %2")
                   .arg(describe(working.value), describe(expected)));
    // The step that fails is not recorded, and none after it is done.
    const int operations = form.count - 1;
    FUZZ_CHECK(expected ? working.step_count == operations : working.step_count < operations, text,
               QStringLiteral("%1 steps").arg(working.step_count));
    for (int i = 0; i < working.step_count; ++i) {
        const Step& s = working.steps[i];
        const Value result = operation(s.op.unicode(), s.left, s.right);
        FUZZ_CHECK(result == s.result, text,
                   QStringLiteral("step %1: %2%3%4=%5, reference %6")
                       .arg(i)
                       .arg(s.left)
                       .arg(s.op)
                       .arg(s.right)
                       .arg(s.result)
                       .arg(describe(result)));
    }
    if (expected)
        FUZZ_CHECK(
            working.steps[operations - 1].result == *expected, text,
            QStringLiteral("the last step gives %1").arg(working.steps[operations - 1].result));
}

// The stated value: mostly the filled question's own value, else a number beside it or any.
std::int64_t stated_value(FuzzedDataProvider& input, Value value) {
    const bool writable = value && *value >= INT32_MIN && *value <= INT32_MAX;
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return input.ConsumeIntegralInRange(-20, 20);
    case 1:
        return input.ConsumeIntegral<std::int32_t>();
    case 2:
        if (writable)
            return std::clamp<std::int64_t>(*value + input.ConsumeIntegralInRange(-3, 3), INT32_MIN,
                                            INT32_MAX);
        return 0;
    default:
        return writable ? *value : input.ConsumeIntegralInRange(-5, 5);
    }
}

void check_blank(const Question& q, const Tree& tree, Value filled_value) {
    const QString text = written(q, true);
    const QuestionForm form = read_back(text, parts_of(q, true));
    const Value given = blank_value(form);

    const Solutions expected = solve(tree, tree.root, q.stated);
    // The reference's own consistency: what it works back must work forward, and a question
    // whose value was stated has at least its own number.
    if (expected.kind == Solutions::one)
        FUZZ_CHECK(evaluate(tree, tree.root, expected.x) == q.stated, text,
                   QStringLiteral("reference: %1 does not work forward").arg(expected.x));
    if (filled_value == q.stated)
        FUZZ_CHECK(expected.kind != Solutions::none &&
                       (expected.kind != Solutions::one || expected.x == q.operands[q.blank]),
                   text,
                   QStringLiteral("reference: %1, the question was made with %2")
                       .arg(describe(expected))
                       .arg(q.operands[q.blank]));

    // With small operands every number of a window is tried.
    bool small = std::abs(q.stated) <= 100000;
    for (int i = 0; i < q.count; ++i)
        small = small && (i == q.blank || std::abs(q.operands[i]) <= 60);
    std::set<std::int64_t> window;
    if (small) {
        for (std::int64_t x = -400; x <= 400; ++x) {
            if (evaluate(tree, tree.root, x) == q.stated)
                window.insert(x);
        }
        const bool agrees = expected.kind == Solutions::none ? window.empty()
                            : expected.kind == Solutions::one
                                ? window.empty() || window == std::set{expected.x}
                                : true; // open: any count of numbers may work there
        FUZZ_CHECK(agrees, text,
                   QStringLiteral("reference: %1, %2 numbers of the window work")
                       .arg(describe(expected))
                       .arg(window.size()));
    }

    const QString found = QStringLiteral("blank_value gives %1, reference %2")
                              .arg(describe(given), describe(expected));
    if (given)
        FUZZ_CHECK(evaluate(tree, tree.root, *given) == q.stated, text,
                   found + QStringLiteral(": it does not work"));
    // Two numbers that work leave the blank undetermined, whatever the references say.
    FUZZ_CHECK(window.size() < 2 || !given, text, found);
    if (expected.kind == Solutions::one)
        FUZZ_CHECK(given == expected.x, text, found);
    else
        FUZZ_CHECK(!given, text, found);

    const RightAnswer want{expected.kind == Solutions::one ? as_answer(expected.x) : -1};
    const RightAnswer answer = right_answer(text);
    FUZZ_CHECK(
        answer == want, text,
        QStringLiteral("right_answer %1, reference %2").arg(describe(answer), describe(want)));
}

void check_built_question(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Question q = built_question(input);
    const Tree tree = TreeBuilder(q).build();
    const Value value = evaluate(tree, tree.root, 0); // no blank yet

    const QString text = written(q, false);
    const QuestionForm form = read_back(text, parts_of(q, false));
    check_working(text, form, value);
    if (q.count > 3 || q.open >= 0) {
        const RightAnswer want{as_answer(value)};
        const RightAnswer answer = right_answer(text);
        FUZZ_CHECK(
            answer == want, text,
            QStringLiteral("right_answer %1, reference %2").arg(describe(answer), describe(want)));
    }

    if (input.ConsumeBool()) {
        q.blank = input.ConsumeIntegralInRange(0, q.count - 1);
        // The tree marks its blank leaf from the question it was built of.
        const Tree with_blank = TreeBuilder(q).build();
        const Value filled = evaluate(with_blank, with_blank.root, q.operands[q.blank]);
        q.stated = stated_value(input, filled);
        check_blank(q, with_blank, filled);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_any_text(data, size);
    check_built_question(data, size);
    return 0;
}
