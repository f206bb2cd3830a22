#include "evaluation/column_working.h"

#include "evaluation/question_form.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t digit_at(const std::vector<int>& digits, std::size_t column) {
    return column < digits.size() ? digits[column] : 0;
}

// Column by column from the ones: a column whose sum with the carry coming in reaches 10 carries
// into the next.
std::vector<bool> carries(std::int64_t a, std::int64_t b) {
    const std::vector<int> x = digits_from_ones(a), y = digits_from_ones(b);
    const std::size_t columns = std::max(x.size(), y.size());
    std::vector<bool> into(columns + 1, false);
    int carry = 0;
    for (std::size_t i = 0; i < columns; ++i) {
        carry = (digit_at(x, i) + digit_at(y, i) + carry) >= 10 ? 1 : 0;
        into[i + 1] = carry == 1;
    }
    if (!into.back())
        into.pop_back();
    return into;
}

// A column that cannot take b's digit (with what it lent already) borrows from the next column of
// a, which lends; through a 0 the loan goes on to the column after.
std::vector<bool> borrows(std::int64_t a, std::int64_t b) {
    const std::vector<int> x = digits_from_ones(a), y = digits_from_ones(b);
    std::vector<bool> from(x.size(), false);
    int owed = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const bool short_of = digit_at(x, i) - owed < digit_at(y, i);
        owed = short_of ? 1 : 0;
        if (short_of && i + 1 < x.size())
            from[i + 1] = true;
    }
    return from;
}

std::vector<std::int64_t> partial_products(std::int64_t a, std::int64_t b) {
    const std::vector<int> y = digits_from_ones(b);
    std::vector<std::int64_t> partials;
    if (y.size() < 2)
        return partials;
    for (const int digit : y)
        partials.push_back(a * digit);
    return partials;
}

// The long division of a by b, as written: the first part of the dividend that holds the divisor
// gives the first digit of the quotient; each step takes the product off and brings the next
// digits down until what stands holds the divisor again.
std::vector<DivisionStep> long_division(std::int64_t a, std::int64_t b) {
    std::vector<int> dividend = digits_from_ones(a);
    std::reverse(dividend.begin(), dividend.end());
    const int columns = int(dividend.size());
    if (a < b)
        return {{0, columns - 1, a, columns - 1}};
    std::vector<DivisionStep> steps;
    std::int64_t part = 0;
    int column = 0;
    while (column < columns && part * 10 + dividend[std::size_t(column)] < b)
        part = part * 10 + dividend[std::size_t(column++)];
    part = part * 10 + dividend[std::size_t(column)];
    for (;;) {
        const std::int64_t product = part / b * b;
        DivisionStep step{product, column, part - product, column};
        // The digits brought down: through every 0 of the quotient, to the next that is not.
        while (step.rest_end + 1 < columns && step.rest < b)
            step.rest = step.rest * 10 + dividend[std::size_t(++step.rest_end)];
        steps.push_back(step);
        if (step.rest < b)
            return steps;
        part = step.rest;
        column = step.rest_end;
    }
}

} // namespace

std::vector<int> digits_from_ones(std::int64_t number) {
    std::vector<int> digits;
    do {
        digits.push_back(int(number % 10));
        number /= 10;
    } while (number > 0);
    return digits;
}

std::optional<ColumnWorking> column_working(const QString& question) {
    const std::optional<QuestionForm> form = read_question_form(question);
    if (!form || form->count != 2 || form->has_blank() || form->has_brackets())
        return std::nullopt;
    ColumnWorking working;
    working.op = form->operators[0];
    working.a = form->operands[0];
    working.b = form->operands[1];
    const std::int64_t a = working.a, b = working.b;
    if (a < 0 || b < 0)
        return std::nullopt;
    switch (working.op.unicode()) {
    case u'+':
        working.result = a + b;
        working.marks = carries(a, b);
        break;
    case u'-':
        if (a < b)
            return std::nullopt;
        working.result = a - b;
        working.marks = borrows(a, b);
        break;
    case u'×':
        if (b != 0 && a > std::numeric_limits<std::int64_t>::max() / b)
            return std::nullopt;
        working.result = a * b;
        working.partials = partial_products(a, b);
        break;
    case u'÷':
        if (b == 0)
            return std::nullopt;
        working.result = a / b;
        working.remainder = a % b;
        working.steps = long_division(a, b);
        break;
    default:
        return std::nullopt;
    }
    return working;
}
