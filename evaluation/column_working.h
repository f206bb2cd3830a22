#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A question of two operands worked in columns (竖式) as primary-school textbooks write it: the
// carries of an addition, the digits a subtraction borrows from, the partial products of a
// multiplication by two digits or more, the steps of a long division. Pure arithmetic on the
// question's numbers; columns of a number are counted from its ones digit, 0 for the ones.

// One step of a long division: the product of a quotient digit and the divisor, written under
// the part of the dividend it is taken from, and below the rule what remains, with the next
// digits of the dividend brought down beside it (the last step's is the remainder). Each stands
// with its last digit under the dividend's digit at that column, counted from the dividend's
// leftmost digit, 0 for it.
struct DivisionStep {
    std::int64_t product;
    int product_end;
    std::int64_t rest;
    int rest_end;

    bool operator==(const DivisionStep&) const = default;
};

struct ColumnWorking {
    QChar op; // '+', '-', '×' or '÷'
    std::int64_t a = 0;
    std::int64_t b = 0;
    // The sum, difference or product; the quotient of a division.
    std::int64_t result = 0;
    std::int64_t remainder = 0;
    // "+": the columns that take a carry from the column on their right, each marked by a small
    // digit above it. "-": the columns of the first operand a borrow is taken from, each marked
    // by a dot above its digit. Index: the column, from the ones.
    std::vector<bool> marks;
    // "×" by two digits or more: a times each digit of b, from b's ones digit, the partial product
    // of digit i written with its last digit at column i.
    std::vector<std::int64_t> partials;
    // "÷": the steps, one for each digit of the quotient that is not 0 (a 0 inside the quotient
    // only brings the next digit down); a dividend smaller than the divisor takes one step of
    // product 0.
    std::vector<DivisionStep> steps;

    bool operator==(const ColumnWorking&) const = default;
};

// The working of a question "a op b=" of two whole numbers of 0 or more, with a difference of 0
// or more and a divisor of 1 or more; nothing for any other question, which is written on one
// line instead.
std::optional<ColumnWorking> column_working(const QString& question);

// The decimal digits of a number of 0 or more, from its ones digit; a single 0 for 0.
std::vector<int> digits_from_ones(std::int64_t number);
