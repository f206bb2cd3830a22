#pragma once

// Arithmetic of the tests' own on question texts of every form, worked out apart from the
// program: the text is cut up by a regular expression, parsed into a tree by recursive descent
// and the tree worked out bottom up, each operation a step. Column addition and subtraction are
// done digit by digit with the carry and the loan passed on, as on paper.

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace worked_detail {

__extension__ using Wide = __int128;

struct Node {
    Wide number = 0;
    bool blank = false;
    QChar op; // none for a number
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

// Tokens: numbers with their sign, operators, brackets, the blank.
class Parser {
  public:
    explicit Parser(QStringList tokens) : tokens_(std::move(tokens)) {}

    std::unique_ptr<Node> sum() {
        auto node = product();
        while (node && (peek() == "+" || peek() == "-")) {
            const QString op = next();
            node = joined(std::move(node), op, product());
        }
        return node;
    }
    bool done() const { return at_ == tokens_.size(); }

  private:
    std::unique_ptr<Node> product() {
        auto node = item();
        while (node && (peek() == "×" || peek() == "÷")) {
            const QString op = next();
            node = joined(std::move(node), op, item());
        }
        return node;
    }
    std::unique_ptr<Node> item() {
        const QString token = next();
        if (token == "(") {
            auto inner = sum();
            return next() == ")" ? std::move(inner) : nullptr;
        }
        auto leaf = std::make_unique<Node>();
        if (token == "（　）") {
            leaf->blank = true;
            return leaf;
        }
        bool ok = false;
        leaf->number = token.toLongLong(&ok);
        return ok ? std::move(leaf) : nullptr;
    }
    static std::unique_ptr<Node> joined(std::unique_ptr<Node> left, const QString& op,
                                        std::unique_ptr<Node> right) {
        if (!right)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->op = op.front();
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    QString peek() const { return at_ < tokens_.size() ? tokens_[at_] : QString(); }
    QString next() { return at_ < tokens_.size() ? tokens_[at_++] : QString(); }

    QStringList tokens_;
    qsizetype at_ = 0;
};

} // namespace worked_detail

struct WorkedStep {
    QChar op;
    long long left;
    long long right;
    long long result;
};

// A question text cut into its parts by the tests' own reading.
struct ParsedQuestion {
    int operands = 0;
    bool brackets = false;
    bool blank = false;
    std::optional<long long> stated; // the number after "=", with a blank
    QStringList tokens;
};

inline std::optional<ParsedQuestion> parse_question(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^(.*)=(-?\\d+)?$"));
    static const QRegularExpression token(
        QStringLiteral("（　）|[()]|(?<=^|[-+×÷(])-?\\d+|[-+×÷]"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    ParsedQuestion parsed;
    QString joined;
    for (const QRegularExpressionMatch& t : token.globalMatch(m.captured(1))) {
        parsed.tokens << t.captured();
        joined += t.captured();
        parsed.operands += t.captured().back().isDigit() || t.captured() == "（　）" ? 1 : 0;
        parsed.brackets |= t.captured() == "(";
        parsed.blank |= t.captured() == "（　）";
    }
    if (joined != m.captured(1) || parsed.blank != m.hasCaptured(2))
        return std::nullopt;
    if (parsed.blank)
        parsed.stated = m.captured(2).toLongLong();
    return parsed;
}

// The value of a question, blank filled with fill, worked out exactly: brackets, then × and ÷,
// then + and -, left to right; nothing for a division by zero or with a remainder. The steps in
// the order they are worked out.
struct Worked {
    std::optional<long long> value;
    QList<WorkedStep> steps;
};

inline Worked work_question(const ParsedQuestion& parsed, long long fill = 0) {
    using namespace worked_detail;
    Parser parser(parsed.tokens);
    const std::unique_ptr<Node> root = parser.sum();
    Worked worked;
    if (!root || !parser.done())
        return worked;
    // Post-order: both sides, then the node itself.
    const auto work = [&](auto& self, const Node& node) -> std::optional<Wide> {
        if (node.op.isNull())
            return node.blank ? Wide(fill) : node.number;
        const std::optional<Wide> a = self(self, *node.left);
        const std::optional<Wide> b = a ? self(self, *node.right) : std::nullopt;
        if (!b)
            return std::nullopt;
        Wide r = 0;
        switch (node.op.unicode()) {
        case u'+':
            r = *a + *b;
            break;
        case u'-':
            r = *a - *b;
            break;
        case u'×':
            r = *a * *b;
            break;
        default:
            if (*b == 0 || *a % *b != 0)
                return std::nullopt;
            r = *a / *b;
        }
        worked.steps << WorkedStep{node.op, static_cast<long long>(*a), static_cast<long long>(*b),
                                   static_cast<long long>(r)};
        return r;
    };
    const std::optional<Wide> value = work(work, *root);
    if (value)
        worked.value = static_cast<long long>(*value);
    return worked;
}

// The digits of n, ones first.
inline QList<int> digits_of(long long n) {
    QList<int> digits;
    for (const QChar c : QString::number(n))
        digits.prepend(c.digitValue());
    return digits;
}

// Column addition of a and b (both 0 or more): whether some column carries.
inline bool column_addition_carries(long long a, long long b) {
    const QList<int> x = digits_of(a), y = digits_of(b);
    int carry = 0;
    bool carried = false;
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int sum = x.value(i) + y.value(i) + carry;
        carry = sum >= 10 ? 1 : 0;
        carried |= carry == 1;
    }
    return carried;
}

// Column subtraction of b from a (a ≥ b ≥ 0): whether some column borrows.
inline bool column_subtraction_borrows(long long a, long long b) {
    const QList<int> x = digits_of(a), y = digits_of(b);
    int loan = 0;
    bool borrowed = false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const int top = x.value(i) - loan;
        loan = top < y.value(i) ? 1 : 0;
        borrowed |= loan == 1;
    }
    return borrowed;
}

// What a pupil would write as the answer to a question, by the tests' own arithmetic: the value,
// the blank's value, or the quotient and remainder.
inline QString worked_answer(const QString& question) {
    const ParsedQuestion parsed = *parse_question(question);
    if (parsed.blank) {
        for (long long x = -1000; x <= 1000; ++x)
            if (work_question(parsed, x).value == parsed.stated)
                return QString::number(x);
        return {};
    }
    if (const std::optional<long long> value = work_question(parsed).value)
        return QString::number(*value);
    const long long a = parsed.tokens[0].toLongLong(), b = parsed.tokens[2].toLongLong();
    return QStringLiteral("%1……%2").arg(a / b).arg(a % b);
}
