// The working of a question in columns (竖式) on questions built from the bytes, of numbers from 0
// up to the 32 bits a question's operand has, against arithmetic written here: a carry into column
// i exactly where the lower i digits of the two numbers sum to 10^i or more, a borrow from column i
// exactly where a's lower i digits are fewer than b's, partial products that sum to the product,
// and a long division whose steps, read back digit by digit, take each product from the very number
// above it and leave the remainder under the dividend's last digit. And any text at all is worked
// or refused, nothing else.

#include "evaluation/column_working.h"
#include "fuzz/fuzz_text.h"

#include <cstdint>
#include <cstring>

namespace {

std::int64_t power_of_ten(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::int64_t number_from(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8 && at + i < size; ++i)
        value = value << 8 | data[at + i];
    // Small numbers as often as large ones: the first byte picks how many digits are kept.
    const int digits = at < size ? data[at] % 11 : 1;
    const std::uint64_t kept = value % std::uint64_t(power_of_ten(digits));
    return std::int64_t(kept > 2147483647u ? kept % 2147483648u : kept);
}

void check_division(const QString& text, std::int64_t a, std::int64_t b, const ColumnWorking& w) {
    FUZZ_CHECK(w.result == a / b && w.remainder == a % b, text, "quotient or remainder");
    const QString dividend = QString::number(a);
    const int columns = int(dividend.size());
    QString quotient(columns, u'0');
    std::int64_t above = 0;
    int above_end = -1;
    for (std::size_t i = 0; i < w.steps.size(); ++i) {
        const DivisionStep& step = w.steps[i];
        FUZZ_CHECK(step.product_end >= 0 && step.product_end <= step.rest_end &&
                       step.rest_end < columns,
                   text, QStringLiteral("step %1 out of place").arg(i));
        FUZZ_CHECK(step.product % b == 0 && step.product / b <= 9, text,
                   QStringLiteral("step %1: %2 is no digit's product").arg(i).arg(step.product));
        const std::int64_t from = i == 0 ? dividend.left(step.product_end + 1).toLongLong() : above;
        FUZZ_CHECK(i == 0 || above_end == step.product_end, text,
                   QStringLiteral("step %1 not under its number").arg(i));
        FUZZ_CHECK(step.product <= from && from - step.product < b, text,
                   QStringLiteral("step %1 takes %2 from %3").arg(i).arg(step.product).arg(from));
        const std::int64_t brought =
            step.rest_end > step.product_end
                ? dividend.mid(step.product_end + 1, step.rest_end - step.product_end).toLongLong()
                : 0;
        FUZZ_CHECK(step.rest ==
                       (from - step.product) * power_of_ten(step.rest_end - step.product_end) +
                           brought,
                   text, QStringLiteral("step %1 leaves %2").arg(i).arg(step.rest));
        quotient[step.product_end] = QChar(u'0' + int(step.product / b));
        above = step.rest;
        above_end = step.rest_end;
    }
    FUZZ_CHECK(above_end == columns - 1 && above == a % b, text, "the last line");
    FUZZ_CHECK(quotient.toLongLong() == a / b, text, "the steps spell " + quotient);
}

void check(std::int64_t a, QChar op, std::int64_t b) {
    const QString text = QString::number(a) + op + QString::number(b) + u'=';
    const std::optional<ColumnWorking> w = column_working(text);
    if (op == u'-' && a < b) {
        FUZZ_CHECK(!w, text, "a difference below 0 worked in columns");
        return;
    }
    if (op == u'÷' && b == 0) {
        FUZZ_CHECK(!w, text, "a division by 0 worked in columns");
        return;
    }
    FUZZ_CHECK(w && w->a == a && w->b == b && w->op == op, text, "not worked");
    switch (op.unicode()) {
    case u'+':
        FUZZ_CHECK(w->result == a + b, text, "sum");
        for (int i = 1; i <= 14; ++i) {
            const bool carried = a % power_of_ten(i) + b % power_of_ten(i) >= power_of_ten(i);
            const bool marked = std::size_t(i) < w->marks.size() && w->marks[std::size_t(i)];
            FUZZ_CHECK(carried == marked, text, QStringLiteral("carry into column %1").arg(i));
        }
        break;
    case u'-':
        FUZZ_CHECK(w->result == a - b, text, "difference");
        for (int i = 1; i < int(w->marks.size()); ++i)
            FUZZ_CHECK(w->marks[std::size_t(i)] == (a % power_of_ten(i) < b % power_of_ten(i)),
                       text, QStringLiteral("borrow from column %1").arg(i));
        break;
    case u'×': {
        FUZZ_CHECK(w->result == a * b, text, "product");
        std::int64_t total = 0;
        const QString factor = QString::number(b);
        FUZZ_CHECK(w->partials.empty() == (factor.size() < 2), text, "partials");
        for (std::size_t i = 0; i < w->partials.size(); ++i) {
            FUZZ_CHECK(w->partials[i] == a * factor[factor.size() - 1 - qsizetype(i)].digitValue(),
                       text, QStringLiteral("partial %1").arg(i));
            total += w->partials[i] * power_of_ten(int(i));
        }
        FUZZ_CHECK(w->partials.empty() || total == a * b, text, "partials sum");
        break;
    }
    default:
        check_division(text, a, b, *w);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 17) {
        const QChar op = QStringView(u"+-×÷")[data[16] % 4];
        check(number_from(data, size, 0), op, number_from(data, size, 8));
    }
    // Any text is worked or refused; a worked one is what its text says.
    const QString text = fuzz_text(data, size);
    if (const std::optional<ColumnWorking> w = column_working(text))
        check(w->a, w->op, w->b);
    return 0;
}
