/*
 * Turns a fixed table of school-year units into ready-made conditions. Each row of unit_rows
 * becomes a SchoolUnit through unit_of: the panel's boxes as text, plus the further options the
 * row names. school_units builds the converted list once, on its first call, and find_school_unit
 * returns pointers into that same list. school_terms reads the raw table directly and keeps each
 * term at its first appearance.
 */
#include "document/units.h"

#include <array>
#include <initializer_list>

namespace {

using P = PracticeOptions;

// A row of the table: one range for every operand (the panel's), or one for each (分别设定).
struct UnitRow {
    const char* term;
    const char* name;
    int operands;
    // One entry applies to every operand; two or more give each operand its own range, in operand
    // order.
    std::initializer_list<OperandRange> ranges;
    OperandRange answers;
    const char* operators;
    // Because these fields have defaults, a row spells out only those up to the last one it
    // changes.
    P::Carrying carrying = P::Carrying::any;
    P::Borrowing borrowing = P::Borrowing::any;
    P::Division division = P::Division::exact;
    P::PartialResults partial_results = P::PartialResults::any;
    bool brackets = false;
};

// Short names for the defaults, so rows that set a later field, such as brackets, can restate the
// earlier ones briefly.
constexpr auto any_carry = P::Carrying::any;
constexpr auto any_borrow = P::Borrowing::any;
constexpr auto exact = P::Division::exact;
constexpr auto in_range = P::PartialResults::in_answer_range;

// Row order is the order that school_terms and school_units give, so a row's place sets where it
// shows in the menu.
const UnitRow unit_rows[] = {
    {"一年级上", "10以内的加法", 2, {{0, 10}}, {0, 10}, "+"},
    {"一年级上", "10以内的减法", 2, {{0, 10}}, {0, 10}, "-"},
    {"一年级上", "10以内的加减法", 2, {{0, 10}}, {0, 10}, "+-"},
    {"一年级上", "20以内的进位加法", 2, {{2, 9}}, {0, 20}, "+", P::Carrying::every_step},
    {"一年级上",
     "10以内的连加连减",
     3,
     {{0, 10}},
     {0, 10},
     "+-",
     any_carry,
     any_borrow,
     exact,
     in_range},
    {"一年级下",
     "20以内的退位减法",
     2,
     {{11, 18}, {2, 9}},
     {0, 20},
     "-",
     any_carry,
     P::Borrowing::every_step},
    {"一年级下", "两位数加一位数", 2, {{10, 99}, {1, 9}}, {0, 100}, "+"},
    {"一年级下", "两位数减一位数", 2, {{10, 99}, {1, 9}}, {0, 100}, "-"},
    {"二年级上", "100以内的进位加法", 2, {{10, 99}}, {0, 100}, "+", P::Carrying::every_step},
    {"二年级上",
     "100以内的退位减法",
     2,
     {{10, 99}},
     {0, 100},
     "-",
     any_carry,
     P::Borrowing::every_step},
    {"二年级上",
     "100以内的连加连减",
     3,
     {{1, 99}},
     {0, 100},
     "+-",
     any_carry,
     any_borrow,
     exact,
     in_range},
    {"二年级上", "表内乘法", 2, {{1, 9}}, {0, 81}, "×"},
    {"二年级下", "表内除法", 2, {{1, 81}, {1, 9}}, {1, 9}, "÷"},
    {"二年级下",
     "有余数的除法",
     2,
     {{1, 89}, {2, 9}},
     {1, 9},
     "÷",
     any_carry,
     any_borrow,
     P::Division::remainder},
    {"二年级下", "三位数加减三位数", 2, {{100, 999}}, {0, 2000}, "+-"},
    {"二年级下",
     "两步混合运算",
     3,
     {{1, 100}},
     {0, 100},
     "+-×÷",
     any_carry,
     any_borrow,
     exact,
     in_range,
     true},
    {"三年级上", "多位数乘一位数", 2, {{10, 999}, {2, 9}}, {0, 9999}, "×"},
    {"三年级下",
     "除数是一位数的除法",
     2,
     {{10, 999}, {2, 9}},
     {1, 999},
     "÷",
     any_carry,
     any_borrow,
     P::Division::either},
    {"三年级下", "两位数乘两位数", 2, {{10, 99}}, {0, 9801}, "×"},
    {"四年级上", "三位数乘两位数", 2, {{100, 999}, {10, 99}}, {0, 99999}, "×"},
    {"四年级上",
     "除数是两位数的除法",
     2,
     {{100, 999}, {10, 99}},
     {1, 99},
     "÷",
     any_carry,
     any_borrow,
     P::Division::either},
    {"四年级下",
     "四则混合运算",
     3,
     {{1, 100}},
     {0, 1000},
     "+-×÷",
     any_carry,
     any_borrow,
     exact,
     P::PartialResults::not_below_zero,
     true},
};

// The panel shows one range: the only one, or the span of the operands' own ranges, which each
// operand keeps under "分别设定".
SchoolUnit unit_of(const UnitRow& row) {
    SchoolUnit unit;
    unit.term = QString::fromUtf8(row.term);
    unit.name = QString::fromUtf8(row.name);
    // The span starts from the first range, so every row needs at least one. For example, {11, 18}
    // and {2, 9} give a span of 2 to 18.
    OperandRange span = *row.ranges.begin();
    for (const OperandRange& range : row.ranges) {
        span.low = std::min(span.low, range.low);
        span.high = std::max(span.high, range.high);
    }
    const QString operators = QString::fromUtf8(row.operators);
    unit.conditions = PlainConditions::of(QString::number(span.low), QString::number(span.high),
                                          QString::number(row.answers.low),
                                          QString::number(row.answers.high), operators, {});
    // The operand count is set after PlainConditions::of, which receives no count.
    unit.conditions.operand_count = QString::number(row.operands);
    P& options = unit.options;
    options.carrying = row.carrying;
    options.borrowing = row.borrowing;
    options.division = row.division;
    options.partial_results = row.partial_results;
    options.brackets = row.brackets;
    // The units are for drill: a small one fills its sheet with its questions again.
    options.reuse_when_short = true;
    // With a single range, ranges_per_operand stays unset and every operand uses the span.
    if (row.ranges.size() > 1) {
        options.ranges_per_operand = true;
        std::size_t i = 0;
        for (const OperandRange& range : row.ranges)
            options.operand_ranges[i++] = range;
    }
    return unit;
}

} // namespace

// Terms keep the order of their first row; later rows of the same term add nothing.
QStringList school_terms() {
    QStringList terms;
    for (const UnitRow& row : unit_rows)
        if (!terms.contains(QString::fromUtf8(row.term)))
            terms << QString::fromUtf8(row.term);
    return terms;
}

const std::vector<SchoolUnit>& school_units() {
    // A function-local static, built once on the first call and kept for the program's lifetime.
    static const std::vector<SchoolUnit> units = [] {
        std::vector<SchoolUnit> all;
        for (const UnitRow& row : unit_rows)
            all.push_back(unit_of(row));
        return all;
    }();
    return units;
}

// Returns the first unit whose name matches, or nullptr for an unknown name. The pointer refers
// into the static list, so it stays valid.
const SchoolUnit* find_school_unit(const QString& name) {
    for (const SchoolUnit& unit : school_units())
        if (unit.name == name)
            return &unit;
    return nullptr;
}
