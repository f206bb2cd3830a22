// Tests of a range for each operand ("分别设定") and of the operators in equal numbers
// ("各运算符题数相同"), on sheets made by the generate action: every question checked by the tests'
// own arithmetic (tests/common) against the range of each of its operands, the distinct questions
// of small spaces counted by a loop of the tests' own, the operators counted on the sheet, and
// settings that are not in force, which leave the sheet as it was.

#include "generation/generate.h"
#include "support/conditions.h"
#include "support/random.h"
#include "tests/common/option_sheets.h"

#include <QSet>
#include <QTest>

#include <functional>

using Options = PracticeOptions;
using Tweak = std::function<void(Options&)>;
Q_DECLARE_METATYPE(Tweak)
Q_DECLARE_METATYPE(OperandBounds)

namespace {

// "分别设定" with these rows, the rest not set, and whatever else tweak sets.
Tweak rows(std::initializer_list<OperandRange> set, Tweak tweak = {}) {
    std::array<std::optional<OperandRange>, most_operands> ranges{};
    std::copy(set.begin(), set.end(), ranges.begin());
    return [ranges, tweak](Options& o) {
        o.ranges_per_operand = true;
        o.operand_ranges = ranges;
        if (tweak)
            tweak(o);
    };
}

const Tweak carrying = [](Options& o) { o.carrying = Options::Carrying::every_step; };
const Tweak no_repeats = [](Options& o) { o.no_repeats = true; };

// The first operator of a question as written: the first token that is an operator, not a sign.
QChar first_operator(const QString& question) {
    const ParsedQuestion parsed = *parse_question(question);
    for (const QString& token : parsed.tokens)
        if (token.size() == 1 && QStringView(u"+-×÷").contains(token.front()))
            return token.front();
    return {};
}

// The ticked operators, in the panel's order.
QString ticked_of(const PlainConditions& panel) {
    QString ticked;
    for (const auto& [op, on] : {std::pair{u'+', panel.plus}, std::pair{u'-', panel.minus},
                                 std::pair{u'×', panel.times}, std::pair{u'÷', panel.divide}})
        if (on)
            ticked += QChar(op);
    return ticked;
}

// The bounds of each operand by the rule a teacher is told: under "分别设定" an operand's row, or
// the panel's range where the row is not set, with a negative end counted as 0 and the ends in
// order; otherwise the panel's range.
OperandBounds bounds_of(const PlainConditions& panel, const Options& options) {
    OperandBounds bounds = panel_bounds(panel);
    if (!options.ranges_per_operand)
        return bounds;
    for (std::size_t i = 0; i < options.operand_ranges.size(); ++i) {
        if (const std::optional<OperandRange> row = options.operand_ranges[i]) {
            const long long a = std::max(row->low, 0), b = std::max(row->high, 0);
            bounds[qsizetype(i)] = {std::min(a, b), std::max(a, b)};
        }
    }
    return bounds;
}

// Every question the operands' bounds and the ticked operators make, without brackets or blank:
// each operand from its bounds, first to last, each operator from those ticked.
QStringList every_candidate(int operands, const QString& ticked, const OperandBounds& bounds) {
    QStringList candidates{QString()};
    for (int i = 0; i < operands; ++i) {
        QStringList longer;
        for (const QString& start : candidates)
            for (long long v = bounds[i].first; v <= bounds[i].second; ++v) {
                if (i == 0) {
                    longer << QString::number(v);
                    continue;
                }
                for (const QChar op : ticked)
                    longer << start + op + QString::number(v);
            }
        candidates = longer;
    }
    for (QString& candidate : candidates)
        candidate += u'=';
    return candidates;
}

} // namespace

class OperandRangesTest : public QObject {
    Q_OBJECT
  private slots:
    void every_operand_keeps_to_its_row_data();
    void every_operand_keeps_to_its_row();
    void small_spaces_are_counted_exactly_data();
    void small_spaces_are_counted_exactly();
    void rows_beyond_the_operand_count_are_ignored_data();
    void rows_beyond_the_operand_count_are_ignored();
    void rows_that_change_nothing_leave_the_sheet_as_it_was_data();
    void rows_that_change_nothing_leave_the_sheet_as_it_was();
    void operators_come_in_equal_numbers_data();
    void operators_come_in_equal_numbers();

  private:
    GenerationResult generate(const PlainConditions& panel, const Options& options,
                              int seed = 2112) {
        return generate_sheet(grid_, panel, options, seed);
    }

    WorksheetGrid grid_;
};

void OperandRangesTest::every_operand_keeps_to_its_row_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<OperandBounds>("bounds"); // the range of each operand, by hand

    // The panel's range lies apart from the rows, so an operand drawn from it is caught.
    QTest::newRow("两位数加一位数, 进位, drawn")
        << panel_of(2, "+", 0, 5, 0, 200) << rows({{10, 99}, {1, 9}}, carrying)
        << OperandBounds{{10, 99}, {1, 9}};
    QTest::newRow("十几加一位数, 进位, listed")
        << panel_of(2, "+", 0, 5, 0, 200) << rows({{10, 19}, {1, 9}}, carrying)
        << OperandBounds{{10, 19}, {1, 9}};
    QTest::newRow("除数是一位数的有余数除法, drawn")
        << panel_of(2, "÷", 0, 5, 0, 20)
        << rows({{0, 100}, {1, 9}}, [](Options& o) { o.division = Options::Division::remainder; })
        << OperandBounds{{0, 100}, {1, 9}};
    // A divisor of 0 would be no question at all: the check finds no value for it.
    QTest::newRow("a row of divisors from 0, either division, listed")
        << panel_of(2, "÷", 0, 5, 0, 20)
        << rows({{10, 30}, {0, 9}}, [](Options& o) { o.division = Options::Division::either; })
        << OperandBounds{{10, 30}, {0, 9}};
    // Drawn from one range, "-" puts the larger number first; from two, each keeps its own.
    QTest::newRow("一位数减两位数, drawn")
        << panel_of(2, "-", 0, 5, -100, 0) << rows({{1, 9}, {10, 99}})
        << OperandBounds{{1, 9}, {10, 99}};
    QTest::newRow("blanks, + and -")
        << panel_of(2, "+-", 0, 5, 0, 100)
        << rows({{20, 50}, {0, 9}}, [](Options& o) { o.form = Options::Form::blank; })
        << OperandBounds{{20, 50}, {0, 9}};
    QTest::newRow("no repeats, drawn")
        << panel_of(2, "+", 0, 5, 0, 200, 300) << rows({{10, 99}, {1, 9}}, no_repeats)
        << OperandBounds{{10, 99}, {1, 9}};
    QTest::newRow("ends swapped and below 0")
        << panel_of(2, "+-", 0, 5, 0, 200) << rows({{99, 10}, {-5, 9}})
        << OperandBounds{{10, 99}, {0, 9}};
    QTest::newRow("a row not set takes the panel's range")
        << panel_of(2, "+", 3, 7, 0, 200) << Tweak([](Options& o) {
               o.ranges_per_operand = true;
               o.operand_ranges[0] = OperandRange{10, 99};
           })
        << OperandBounds{{10, 99}, {3, 7}};
    QTest::newRow("three operands, carrying")
        << panel_of(3, "+-", 0, 5, 0, 300) << rows({{10, 99}, {1, 9}, {1, 9}}, carrying)
        << OperandBounds{{10, 99}, {1, 9}, {1, 9}};
    QTest::newRow("three operands, blanks and brackets") << panel_of(3, "+-×÷", 0, 5, 0, 100)
                                                         << rows({{10, 50}, {1, 9}, {2, 5}},
                                                                 [](Options& o) {
                                                                     o.form = Options::Form::blank;
                                                                     o.brackets = true;
                                                                 })
                                                         << OperandBounds{{10, 50}, {1, 9}, {2, 5}};
    QTest::newRow("three operands, no repeats, listed")
        << panel_of(3, "+-", 0, 5, 0, 200, 300) << rows({{10, 99}, {1, 9}, {1, 9}}, no_repeats)
        << OperandBounds{{10, 99}, {1, 9}, {1, 9}};
    QTest::newRow("four operands, partial results not below 0")
        << panel_of(4, "+-×÷", 0, 5, 0, 1000)
        << rows({{100, 999}, {10, 99}, {1, 9}, {1, 9}},
                [](Options& o) { o.partial_results = Options::PartialResults::not_below_zero; })
        << OperandBounds{{100, 999}, {10, 99}, {1, 9}, {1, 9}};
    QTest::newRow("four operands, borrowing, no repeats, drawn")
        << panel_of(4, "+-", 0, 5, 0, 2000)
        << rows({{100, 999}, {10, 99}, {10, 99}, {1, 9}},
                [](Options& o) {
                    o.borrowing = Options::Borrowing::every_step;
                    o.no_repeats = true;
                })
        << OperandBounds{{100, 999}, {10, 99}, {10, 99}, {1, 9}};
    QTest::newRow("five operands, brackets, either form")
        << panel_of(5, "+-×÷", 0, 5, 0, 100)
        << rows({{1, 9}, {10, 20}, {0, 5}, {1, 3}, {50, 60}},
                [](Options& o) {
                    o.brackets = true;
                    o.form = Options::Form::either;
                })
        << OperandBounds{{1, 9}, {10, 20}, {0, 5}, {1, 3}, {50, 60}};
    QTest::newRow("five operands, no repeats, listed")
        << panel_of(5, "+-", 6, 9, 0, 20)
        << rows({{1, 2}, {0, 1}, {3, 3}, {1, 2}, {0, 2}}, no_repeats)
        << OperandBounds{{1, 2}, {0, 1}, {3, 3}, {1, 2}, {0, 2}};
}

// Operand i of every question, the blank's own number among them, lies in row i's range, and
// every other condition and option holds; the sheet is full or says why not.
void OperandRangesTest::every_operand_keeps_to_its_row() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(OperandBounds, bounds);
    Options options;
    tweak(options);
    const GenerationResult result = generate(panel, options);
    const QStringList questions = questions_on(grid_, result.asked);
    QCOMPARE(questions.size(), result.placed);
    QVERIFY(result.placed > 0);
    if (result.placed < result.asked)
        QVERIFY(result.why_short == ShortReason::too_few_admitted ||
                result.why_short == ShortReason::too_few_distinct);
    const QString wrong = what_is_wrong_on(questions, panel, options, bounds);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void OperandRangesTest::small_spaces_are_counted_exactly_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<OperandBounds>("bounds");
    QTest::addColumn<int>("reason"); // when the sheet is short

    const auto why = [](ShortReason r) { return int(r); };
    // 10 to 19 with 1 to 9: a sum carries when its ones reach 10; for ones 0 to 9 that is 0, 1,
    // ..., 9 second operands, 45 in all.
    QTest::newRow("十几加一位数, 进位")
        << panel_of(2, "+", 0, 5, 0, 100) << rows({{10, 19}, {1, 9}}, carrying)
        << OperandBounds{{10, 19}, {1, 9}} << why(ShortReason::too_few_admitted);
    QTest::newRow("十几加一位数, 进位, no repeats")
        << panel_of(2, "+", 0, 5, 0, 100)
        << rows({{10, 19}, {1, 9}},
                [](Options& o) {
                    o.carrying = Options::Carrying::every_step;
                    o.no_repeats = true;
                })
        << OperandBounds{{10, 19}, {1, 9}} << why(ShortReason::too_few_admitted);
    QTest::newRow("remainders of 10 to 30 by 2 to 9")
        << panel_of(2, "÷", 0, 5, 0, 20, 200)
        << rows({{10, 30}, {2, 9}}, [](Options& o) { o.division = Options::Division::remainder; })
        << OperandBounds{{10, 30}, {2, 9}} << why(ShortReason::too_few_admitted);
    QTest::newRow("three operands, + and -, no repeats")
        << panel_of(3, "+-", 0, 5, 0, 20) << rows({{1, 3}, {0, 2}, {5, 6}}, no_repeats)
        << OperandBounds{{1, 3}, {0, 2}, {5, 6}} << why(ShortReason::too_few_distinct);
    QTest::newRow("four operands, + and ×, no repeats")
        << panel_of(4, "+×", 0, 5, 0, 20, 200) << rows({{1, 2}, {0, 3}, {1, 1}, {2, 4}}, no_repeats)
        << OperandBounds{{1, 2}, {0, 3}, {1, 1}, {2, 4}} << why(ShortReason::too_few_distinct);
    QTest::newRow("five operands, - and ÷, no repeats")
        << panel_of(5, "-÷", 0, 5, 0, 50, 5000)
        << rows({{20, 30}, {1, 2}, {1, 3}, {0, 2}, {1, 1}}, no_repeats)
        << OperandBounds{{20, 30}, {1, 2}, {1, 3}, {0, 2}, {1, 1}}
        << why(ShortReason::too_few_distinct);
}

// The sheet holds every question the rows admit, once, and says the rest are too few: the count
// is the tests' own, every candidate of the rows judged by the tests' arithmetic.
void OperandRangesTest::small_spaces_are_counted_exactly() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(OperandBounds, bounds);
    QFETCH(int, reason);
    Options options;
    tweak(options);
    int admitted = 0;
    for (const QString& candidate :
         every_candidate(panel.operand_count.toInt(), ticked_of(panel), bounds)) {
        QString behind;
        admitted += what_is_wrong(candidate, panel, options, bounds, behind).isEmpty() ? 1 : 0;
    }
    QVERIFY(admitted > 0);
    const GenerationResult result = generate(panel, options);
    QVERIFY2(admitted < result.asked, "the case should ask for more than there are");
    QCOMPARE(result.placed, admitted);
    QCOMPARE(int(result.why_short), reason);
    const QStringList questions = questions_on(grid_, result.asked);
    QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), admitted);
    const QString wrong = what_is_wrong_on(questions, panel, options, bounds);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void OperandRangesTest::rows_beyond_the_operand_count_are_ignored_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::newRow("two operands, listed") << panel_of(2, "+-", 0, 20, 0, 40) << Tweak();
    QTest::newRow("two operands, drawn") << panel_of(2, "+-×÷", 0, 20, 0, 400) << Tweak();
    QTest::newRow("three operands") << panel_of(3, "+-×÷", 0, 20, 0, 100) << Tweak();
    QTest::newRow("four operands, no repeats") << panel_of(4, "+-", 0, 20, 0, 100) << no_repeats;
}

// The rows past the operand count change nothing, set or not, whatever they hold.
void OperandRangesTest::rows_beyond_the_operand_count_are_ignored() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    const int count = panel.operand_count.toInt();
    Options unset;
    unset.ranges_per_operand = true;
    for (int i = 0; i < count; ++i)
        unset.operand_ranges[std::size_t(i)] = OperandRange{i + 1, 20 + i * 30};
    if (tweak)
        tweak(unset);
    Options set = unset;
    for (int i = count; i < most_operands; ++i)
        set.operand_ranges[std::size_t(i)] = OperandRange{-1000, 100000};
    GenerationResult result = generate(panel, unset);
    const QStringList sheet = questions_on(grid_, result.asked);
    QCOMPARE(sheet.size(), result.asked);
    result = generate(panel, set);
    QCOMPARE(questions_on(grid_, result.asked), sheet);
}

void OperandRangesTest::rows_that_change_nothing_leave_the_sheet_as_it_was_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::newRow("two operands, listed, all four") << panel_of(2, "+-×÷", 0, 20, 0, 20) << Tweak();
    QTest::newRow("two operands, drawn, - and ÷, larger first")
        << panel_of(2, "-÷", 0, 1000, 0, 50, 300) << Tweak();
    QTest::newRow("two operands, drawn, no repeats")
        << panel_of(2, "+×", 0, 30, 0, 10, 200) << no_repeats;
    QTest::newRow("three operands, all four") << panel_of(3, "+-×÷", 0, 20, 0, 20) << Tweak();
    QTest::newRow("four operands, no repeats, listed")
        << panel_of(4, "+-", 0, 4, 0, 10) << no_repeats;
    QTest::newRow("five operands, brackets")
        << panel_of(5, "+-×÷", 0, 20, 0, 20) << Tweak([](Options& o) { o.brackets = true; });
}

// Rows set while "都用参数范围" is chosen change nothing, and "分别设定" with the panel's range in
// every row is "都用参数范围": the same draws, the same sheet, and the generator left where it was.
void OperandRangesTest::rows_that_change_nothing_leave_the_sheet_as_it_was() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    Options as_before;
    if (tweak)
        tweak(as_before);
    Options rows_not_in_force = as_before;
    rows_not_in_force.operand_ranges = {OperandRange{10, 99}, OperandRange{1, 9},
                                        OperandRange{-3, 500}, std::nullopt, OperandRange{7, 7}};
    Options panel_range_in_every_row = as_before;
    panel_range_in_every_row.ranges_per_operand = true;
    panel_range_in_every_row.operand_ranges.fill(
        OperandRange{text_to_int(panel.operand_low), text_to_int(panel.operand_high)});
    GenerationResult result = generate(panel, as_before);
    const QStringList sheet = questions_on(grid_, result.asked);
    const int next = random_between(0, 1 << 30);
    QVERIFY(!sheet.isEmpty());
    for (const Options& options : {rows_not_in_force, panel_range_in_every_row}) {
        result = generate(panel, options);
        QCOMPARE(questions_on(grid_, result.asked), sheet);
        QCOMPARE(random_between(0, 1 << 30), next);
    }
}

void OperandRangesTest::operators_come_in_equal_numbers_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<QList<int>>("counts"); // of each ticked operator, in the panel's order
    QTest::addColumn<int>("reason");

    const auto equal = [](Tweak tweak = {}) {
        return Tweak([tweak](Options& o) {
            o.equal_operator_counts = true;
            if (tweak)
                tweak(o);
        });
    };
    const auto why = [](ShortReason r) { return int(r); };
    const int none = why(ShortReason::none);
    QTest::newRow("two operands, listed")
        << panel_of(2, "+-×÷", 0, 20, 0, 20) << equal() << QList<int>{23, 23, 22, 22} << none;
    QTest::newRow("two operands, listed, 7 questions")
        << panel_of(2, "+-×", 0, 20, 0, 20, 7) << equal() << QList<int>{3, 2, 2} << none;
    QTest::newRow("two operands, drawn")
        << panel_of(2, "+-×÷", 0, 100, 0, 100) << equal() << QList<int>{23, 23, 22, 22} << none;
    QTest::newRow("two operands, a row each, drawn")
        << panel_of(2, "+-×÷", 0, 5, 0, 200, 101) << equal(rows({{10, 99}, {1, 9}}))
        << QList<int>{26, 25, 25, 25} << none;
    QTest::newRow("two operands, remainders and blanks")
        << panel_of(2, "-×÷", 0, 100, 0, 100) << equal([](Options& o) {
               o.division = Options::Division::either;
               o.form = Options::Form::either;
           })
        << QList<int>{30, 30, 30} << none;
    // Over 0 to 20 with answers 0 to 20 there are 66 products and 66 quotients: "+" and "-"
    // make up the 9 each is short of 75.
    QTest::newRow("two operands, listed, × and ÷ run out")
        << panel_of(2, "+-×÷", 0, 20, 0, 20, 300) << equal() << QList<int>{84, 84, 66, 66} << none;
    // 21 sums and 10 products within 5.
    QTest::newRow("two operands, listed, both run out")
        << panel_of(2, "+×", 0, 5, 0, 5, 40) << equal() << QList<int>{21, 10}
        << why(ShortReason::too_few_admitted);
    // A remainder is never blanked, and only blanks are asked for.
    QTest::newRow("two operands, drawn, ÷ admits nothing")
        << panel_of(2, "+÷", 0, 100, 0, 100) << equal([](Options& o) {
               o.division = Options::Division::remainder;
               o.form = Options::Form::blank;
           })
        << QList<int>{90, 0} << none;
    // 66 sums within 10 over 0 to 30, and 27 products.
    QTest::newRow("two operands, drawn, no repeats, both run out")
        << panel_of(2, "+×", 0, 30, 0, 10, 200) << equal(no_repeats) << QList<int>{66, 27}
        << why(ShortReason::too_few_distinct);
    QTest::newRow("three operands")
        << panel_of(3, "+-×÷", 0, 20, 0, 20) << equal() << QList<int>{23, 23, 22, 22} << none;
    QTest::newRow("three operands, brackets and blanks")
        << panel_of(3, "+-×÷", 0, 20, 0, 20, 91) << equal([](Options& o) {
               o.brackets = true;
               o.form = Options::Form::either;
           })
        << QList<int>{23, 23, 23, 22} << none;
    QTest::newRow("three operands, no repeats, listed")
        << panel_of(3, "+-×÷", 0, 20, 0, 20) << equal(no_repeats) << QList<int>{23, 23, 22, 22}
        << none;
    // A first operand of 1 to 9 divided by a second of 10 to 20 is never exact.
    QTest::newRow("three operands, no ÷ first, drawn")
        << panel_of(3, "+÷", 0, 5, 0, 100) << equal(rows({{1, 9}, {10, 20}, {1, 5}}))
        << QList<int>{90, 0} << none;
    QTest::newRow("three operands, no ÷ first, listed")
        << panel_of(3, "+÷", 0, 5, 0, 100) << equal(rows({{1, 9}, {10, 20}, {1, 5}}, no_repeats))
        << QList<int>{90, 0} << none;
    // 1 or 2, plus 10 or 11, plus or divided by 1: 8 questions, all "+" first.
    QTest::newRow("three operands, listed, short")
        << panel_of(3, "+÷", 0, 5, 0, 100, 10)
        << equal(rows({{1, 2}, {10, 11}, {1, 1}}, no_repeats)) << QList<int>{8, 0}
        << why(ShortReason::too_few_distinct);
    QTest::newRow("four operands")
        << panel_of(4, "+-", 0, 20, 0, 50, 91) << equal() << QList<int>{46, 45} << none;
    QTest::newRow("five operands")
        << panel_of(5, "+-×÷", 0, 20, 0, 50) << equal() << QList<int>{23, 23, 22, 22} << none;
}

// Each operator holds its share of the sheet, counted under the first operator as written, the
// shares of those that run out made up by the others; the sheet mixes them; every question keeps
// to the conditions and the options.
void OperandRangesTest::operators_come_in_equal_numbers() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(QList<int>, counts);
    QFETCH(int, reason);
    Options options;
    tweak(options);
    const GenerationResult result = generate(panel, options);
    QCOMPARE(int(result.why_short), reason);
    const QStringList questions = questions_on(grid_, result.asked);
    QCOMPARE(questions.size(), result.placed);
    const QString ticked = ticked_of(panel);
    QList<int> found(ticked.size(), 0);
    int changes = 0;
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const QChar op = first_operator(questions[k]);
        ++found[ticked.indexOf(op)];
        changes += k > 0 && op != first_operator(questions[k - 1]) ? 1 : 0;
    }
    QCOMPARE(found, counts);
    // In a random order: a sheet in runs of one operator would change operators only n - 1 times.
    if (std::count_if(counts.begin(), counts.end(), [](int c) { return c >= 10; }) >= 2)
        QVERIFY2(changes > questions.size() / 4, qPrintable(QString::number(changes)));
    const QString wrong = what_is_wrong_on(questions, panel, options, bounds_of(panel, options));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(OperandRangesTest)
#include "operand_ranges_test.moc"
