// The evaluator (evaluate_expression) on well-formed question texts with non-negative operands,
// against a reference written here in 64-bit arithmetic from the evaluator's rules:
// - operand count 2: the operator is the first of "+", "-", "×", "÷" that occurs; it joins the
//   first operand with the operand right behind it;
// - operand count 3, on a text of three operands: the piece the table of steps evaluates first
//   (the product or quotient, else the left pair; the right pair for a+b+c) gives v, then v is
//   joined with the third operand;
// - a division with a zero operand or a remainder is -1, and so is a result, or a first
//   partial result, outside the 32-bit range; any other operand count gives -1.
// The texts have one to five operands, leading zeros, blanks between the pieces and an "=" or
// none. The caller's text is never changed, operand_count_of counts its operands, and a text of
// three operands gets the value triple_value gives its numbers.

#include "evaluation/expression.h"
#include "evaluation/triple_value.h"
#include "fuzz/fuzz_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::array<char16_t, 4> symbols = {u'+', u'-', u'×', u'÷'};

struct Question {
    std::vector<std::int64_t> operands;
    std::vector<char16_t> operators;
    QString text;
};

std::int64_t operand(FuzzedDataProvider& input) {
    static constexpr std::array<std::int64_t, 10> edges = {
        0, 1, 2, 46340, 46341, 65535, 65536, 1 << 30, INT_MAX - 1, INT_MAX};
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeIntegralInRange(0, 20);
    case 1:
        return input.ConsumeIntegralInRange(0, 65536);
    case 2:
        return input.ConsumeIntegralInRange(0, INT_MAX);
    default:
        return edges[input.ConsumeIntegralInRange<std::size_t>(0, edges.size() - 1)];
    }
}

QString blanks(FuzzedDataProvider& input) {
    return QString(input.ConsumeIntegralInRange(0, 3) == 0 ? 1 : 0, u' ');
}

Question question(FuzzedDataProvider& input) {
    Question q;
    const int count = input.ConsumeIntegralInRange(1, 5);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            q.operators.push_back(symbols[input.ConsumeIntegralInRange<std::size_t>(0, 3)]);
            q.text += blanks(input) + QChar(q.operators.back()) + blanks(input);
        }
        q.operands.push_back(operand(input));
        q.text += QString(input.ConsumeIntegralInRange(0, 4) == 0 ? 2 : 0, u'0');
        q.text += QString::number(q.operands.back());
    }
    if (input.ConsumeBool())
        q.text += blanks(input) + QStringLiteral("=");
    return q;
}

using Wide = std::optional<std::int64_t>;

bool fits(std::int64_t v) {
    return v >= INT_MIN && v <= INT_MAX;
}

Wide combined(char16_t symbol, std::int64_t x, std::int64_t y) {
    switch (symbol) {
    case u'+':
        return x + y;
    case u'-':
        return x - y;
    case u'×':
        return x * y;
    default:
        if (x == 0 || y == 0 || x % y != 0)
            return std::nullopt;
        return x / y;
    }
}

int valued(Wide w) {
    return w && fits(*w) ? static_cast<int>(*w) : -1;
}

int two_operand_reference(const Question& q) {
    for (const char16_t symbol : symbols) {
        for (std::size_t i = 0; i < q.operators.size(); ++i) {
            if (q.operators[i] == symbol)
                return valued(combined(symbol, q.operands[0], q.operands[i + 1]));
        }
    }
    return -1;
}

bool is_product(char16_t symbol) {
    return symbol == u'×' || symbol == u'÷';
}

// The table evaluates the product or quotient first, else the left pair; a+b+c it evaluates as
// a + (b+c). The first partial result must fit in 32 bits, since it is written back as text.
int three_operand_reference(const Question& q) {
    const std::int64_t a = q.operands[0], b = q.operands[1], c = q.operands[2];
    const char16_t first = q.operators[0], second = q.operators[1];
    const bool right_pair_first =
        (first == u'+' && second == u'+') || (!is_product(first) && is_product(second));
    const Wide partial = right_pair_first ? combined(second, b, c) : combined(first, a, b);
    if (!partial || !fits(*partial))
        return -1;
    return valued(right_pair_first ? combined(first, a, *partial) : combined(second, *partial, c));
}

// Nothing where this target keeps no reference: the table's steps on four or five operands.
std::optional<int> reference(const Question& q, int operand_count) {
    if (operand_count == 2)
        return two_operand_reference(q);
    if (operand_count != 3 || q.operands.size() < 3)
        return -1;
    if (q.operands.size() > 3)
        return std::nullopt;
    return three_operand_reference(q);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<int, 11> operand_counts = {2, 3, 2,  3,       0,      1,
                                                           4, 5, -1, INT_MIN, INT_MAX};
    FuzzedDataProvider input(data, size);
    const int operand_count =
        operand_counts[input.ConsumeIntegralInRange<std::size_t>(0, operand_counts.size() - 1)];
    const Question q = question(input);
    const QString before(q.text.data(), q.text.size()); // a copy that shares nothing

    const int value = evaluate_expression(q.text, operand_count);
    FUZZ_CHECK(q.text == before, before, QStringLiteral("changed to ") + q.text);
    const std::optional<int> expected = reference(q, operand_count);
    FUZZ_CHECK(!expected || value == *expected, q.text,
               QStringLiteral("operand count %1: evaluator %2, reference %3")
                   .arg(operand_count)
                   .arg(value)
                   .arg(expected.value_or(0)));
    // The three-operand pool judges candidates by their numbers: the same value as their text.
    if (operand_count == 3 && q.operands.size() == 3) {
        const int judged =
            triple_value(int(q.operands[0]), QChar(q.operators[0]), int(q.operands[1]),
                         QChar(q.operators[1]), int(q.operands[2]));
        FUZZ_CHECK(judged == value, q.text,
                   QStringLiteral("judged by its numbers %1, evaluated %2").arg(judged).arg(value));
    }
    const int counted = operand_count_of(q.text);
    FUZZ_CHECK(counted == int(q.operands.size()), q.text,
               QStringLiteral("operand_count_of gives %1").arg(counted));
    return 0;
}
