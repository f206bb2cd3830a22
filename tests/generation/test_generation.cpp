// Tests of the operator list and the three pool builders, run against plain conditions instead
// of the panel. Every pool entry is read back independently (a pattern, not the builders' own
// code) and valued by the evaluator, as the answers button will value it on the sheet.

#include "evaluation/expression.h"
#include "generation/generation_conditions.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_draw.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
#include "support/conditions.h"
#include "support/random.h"
#include "tests/common/plain_triple_pool.h"

#include <QPair>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

// The fixed order the operator list keeps, whatever order the signs are ticked in.
const QString all_operators = QStringLiteral("+-×÷");

// Takes every field as text, as the panel holds it.
PlainConditions conditions(const QString& operand_low, const QString& operand_high,
                           const QString& answer_low, const QString& answer_high,
                           const QString& ticked, const QString& question_count) {
    return PlainConditions::of(operand_low, operand_high, answer_low, answer_high, ticked,
                               question_count);
}

struct PairEntry {
    int a;
    QChar op;
    int b;
};

// Reads a op b = with signed operands; fails the test on anything else.
bool read_pair(const QString& text, PairEntry& entry) {
    // The hyphen comes first inside the brackets, so it is a literal sign and not a range.
    static const QRegularExpression shape(QStringLiteral("^(-?\\d+)([-+×÷])(-?\\d+)=$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    entry = {m.captured(1).toInt(), m.captured(2).front(), m.captured(3).toInt()};
    return true;
}

struct TripleEntry {
    int a;
    QChar op1;
    int b;
    QChar op2;
    int c;
};

// Operands are unsigned here, because the triple pool never draws below 0.
bool read_triple(const QString& text, TripleEntry& entry) {
    static const QRegularExpression shape(QStringLiteral("^(\\d+)([-+×÷])(\\d+)([-+×÷])(\\d+)=$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    entry = {m.captured(1).toInt(), m.captured(2).front(), m.captured(3).toInt(),
             m.captured(4).front(), m.captured(5).toInt()};
    return true;
}

} // namespace

class TestGeneration : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void operator_list_follows_the_ticks_data();
    void operator_list_follows_the_ticks();
    void pair_pool_contents_data();
    void pair_pool_contents();
    void builders_keep_to_their_own_pool();
    void builders_say_why_a_pool_is_short_data();
    void builders_say_why_a_pool_is_short();
    void a_stopped_build_keeps_what_it_made_data();
    void a_stopped_build_keeps_what_it_made();
    void triple_pool_contents_data();
    void triple_pool_contents();
    void triple_pool_makes_one_attempt_below_one_question_data();
    void triple_pool_makes_one_attempt_below_one_question();
    void triple_pool_gives_up_on_impossible_conditions();
    void triple_pool_is_the_pool_judged_by_text_data();
    void triple_pool_is_the_pool_judged_by_text();
    void triple_pool_without_operators_stays_empty();
    void draw_takes_what_the_shifting_list_takes_data();
    void draw_takes_what_the_shifting_list_takes();
};

// QtTest runs init before each test function, so every test starts from the same generator state
// whatever the order.
void TestGeneration::init() {
    seed_random(12345);
}

void TestGeneration::operator_list_follows_the_ticks_data() {
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QStringList>("list");

    QTest::newRow("none") << QString() << QStringList();
    QTest::newRow("plus") << QString("+") << QStringList{"+"};
    // The signs are ticked in reverse, yet the list comes back in + - × ÷ order.
    QTest::newRow("all, in the fixed order") << QString("÷×-+") << QStringList{"+", "-", "×", "÷"};
    QTest::newRow("minus and times") << QString("×-") << QStringList{"-", "×"};
    QTest::newRow("plus and divide") << QString("÷+") << QStringList{"+", "÷"};
    QTest::newRow("divide") << QString("÷") << QStringList{"÷"};
}

void TestGeneration::operator_list_follows_the_ticks() {
    QFETCH(QString, ticked);
    QFETCH(QStringList, list);
    // Filled with a stale entry first, so the test shows that rebuilding replaces the list rather
    // than adding to it.
    operator_list() = QStringList{"left over"};
    // Only the ticked signs matter to the operator list.
    rebuild_operator_list(conditions("0", "20", "0", "20", ticked, "90"));
    QCOMPARE(operator_list(), list);
}

void TestGeneration::pair_pool_contents_data() {
    QTest::addColumn<bool>("sampled");
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<QList<int>>("per_operator"); // entries of each ticked operator, in order
    QTest::addColumn<int>("least_operand");
    QTest::addColumn<int>("most_operand");
    QTest::addColumn<QString>("must_hold"); // a text the pool must hold, or empty

    const auto row = [](const char* name, bool sampled, const PlainConditions& panel,
                        QList<int> per_operator, int least, int most, QString must_hold = {}) {
        QTest::newRow(name) << sampled << panel << per_operator << least << most << must_hold;
    };
    const auto defaults = [](const QString& ticked) {
        return conditions("0", "20", "0", "20", ticked, "90");
    };

    // Pairs of 0 to 20 with sums of at most 20: 21 × 22 / 2 = 231.
    row("defaults, +", false, defaults("+"), {231}, 0, 20, "20+0=");
    // Differences within 0 to 20 need a ≥ b, which again gives 231 pairs.
    row("defaults, -", false, defaults("-"), {231}, 0, 20, "20-20=");
    // Operands from 1 to 20 with products of at most 20: 20 + 10 + 6 + 5 + 4 + 3 + four 2s + ten
    // 1s = 66.
    row("defaults, ×", false, defaults("×"), {66}, 1, 20, "4×5=");
    row("defaults, ÷", false, defaults("÷"), {66}, 1, 20, "20÷1=");
    row("defaults, all four", false, defaults(all_operators), {231, 231, 66, 66}, 0, 20);
    row("÷ with answers 1 to 20", false, conditions("0", "20", "1", "20", "÷", "90"), {66}, 1, 20);
    // Exact quotients of 1 to 5 with dividends up to 20: 20 + 10 + 6 + 5 + 4 = 45.
    row("÷ with answers 0 to 5", false, conditions("0", "20", "0", "5", "÷", "90"), {45}, 1, 20,
        "20÷4=");
    row("+ with answers 0 to 5", false, conditions("0", "20", "0", "5", "+", "90"), {21}, 0, 5);
    // Differences between -5 and 5: 21 equal pairs plus 2 × (20 + 19 + 18 + 17 + 16) = 201. The
    // pool also holds 3-8=, with the smaller number first.
    row("enumerated - keeps the smaller operand first", false,
        conditions("0", "20", "-5", "5", "-", "90"), {201}, 0, 20, "3-8=");
    // All 7 × 7 sums of -3 to 3 lie within -10 to 10.
    row("enumerated negative operands", false, conditions("-3", "3", "-10", "10", "+", "90"), {49},
        -3, 3, "-3+-3=");
    row("enumerated ÷ with negative operands", false, conditions("-2", "2", "-10", "10", "÷", "90"),
        {12}, -2, 2, "-2÷-1=");
    // Enumeration takes reversed bounds as an empty range, unlike the sampled builder further
    // down.
    row("enumerated high below low", false, conditions("20", "0", "0", "20", "+", "90"), {0}, 0, 0);
    // Every sum exceeds 2147483647, so none fits and the pool stays empty.
    row("enumerated sums beyond 32 bits", false,
        conditions("2147483646", "2147483647", "0", "2147483647", "+", "90"), {0}, 0, 0);
    // A product that wrapped around would land in this answer range, so an empty pool shows that
    // products are judged without wrapping.
    row("enumerated products beyond 32 bits", false,
        conditions("2147483646", "2147483647", "-2147483648", "2147483647", "×", "90"), {0}, 0, 0);
    // Only 2147483646-2147483646, 2147483647-2147483646 and 2147483647-2147483647 lie within 0 and
    // 2147483647.
    row("enumerated differences at the top", false,
        conditions("2147483646", "2147483647", "0", "2147483647", "-", "90"), {3}, 2147483646,
        2147483647, "2147483647-2147483646=");
    row("enumerated without operators", false, defaults(""), {}, 0, 0);
    // Sampling stops at the question count, 90.
    row("sampled -, larger first", true, conditions("0", "100", "-100", "100", "-", "90"), {90}, 0,
        100);
    row("sampled ÷, larger first", true, conditions("0", "100", "0", "100", "÷", "90"), {90}, 1,
        100);
    // The per-operator counts add up to the question count, 90.
    row("sampled quota of four operators", true,
        conditions("0", "100", "0", "200", all_operators, "90"), {23, 7, 15, 45}, 0, 100);
    row("sampled quota of three operators", true, conditions("0", "100", "0", "200", "+-×", "90"),
        {30, 15, 45}, 0, 100);
    row("sampled quota of two operators", true, conditions("0", "100", "0", "200", "+÷", "90"),
        {45, 45}, 0, 100);
    row("sampled high below low orders the bounds", true,
        conditions("100", "0", "0", "200", "+", "90"), {90}, 0, 100);
    // A negative operand low is treated as 0 when sampling, so every operand lies between 0 and
    // 20.
    row("sampled negative low counts as 0", true, conditions("-40", "20", "0", "40", "+", "90"),
        {90}, 0, 20);
    // Sums of 0 to 30 reach at most 60, so none is admitted.
    row("sampled gives up: no sum reaches 100", true,
        conditions("0", "30", "100", "200", "+", "90"), {0}, 0, 0);
    // The range becomes 0 to 0, and every product of zeros falls outside the answer range.
    row("sampled gives up: every draw is 0", true, conditions("-40", "0", "0", "20", "×", "90"),
        {0}, 0, 0);
    // The + share comes out empty, yet × still fills 90. A product of at least 100 from operands
    // up to 30 needs both operands to be at least 4.
    row("sampled goes on after giving up", true, conditions("0", "30", "100", "200", "+×", "90"),
        {0, 90}, 4, 30);
    row("sampled without operators", true, conditions("0", "100", "0", "200", "", "90"), {}, 0, 0);
}

void TestGeneration::pair_pool_contents() {
    QFETCH(bool, sampled);
    QFETCH(PlainConditions, panel);
    QFETCH(QList<int>, per_operator);
    QFETCH(int, least_operand);
    QFETCH(int, most_operand);
    QFETCH(QString, must_hold);

    // The operator list must be rebuilt first, since the pool's entries are counted against it by
    // index.
    rebuild_operator_list(panel);
    ::pair_pool() = QStringList{"left over"};
    if (sampled)
        build_pair_pool_sampled(read_generation_conditions(panel));
    else
        build_pair_pool_enumerated(read_generation_conditions(panel));

    const QStringList& pool = ::pair_pool();
    const int low = panel.answer_low.toInt();
    const int high = panel.answer_high.toInt();
    QList<int> counted(operator_list().size(), 0);
    // The key starts with index -1, so it sorts below any real first entry.
    std::tuple<qsizetype, int, int> previous{-1, 0, 0};
    for (const QString& text : pool) {
        PairEntry e{};
        QVERIFY2(read_pair(text, e), qPrintable(text));
        const qsizetype op_index = operator_list().indexOf(QString(e.op));
        QVERIFY2(op_index >= 0, qPrintable(text));
        ++counted[op_index];
        QVERIFY2(e.a >= least_operand && e.a <= most_operand, qPrintable(text));
        QVERIFY2(e.b >= least_operand && e.b <= most_operand, qPrintable(text));
        const int value = evaluate_expression(text, 2);
        QVERIFY2(value >= low && value <= high, qPrintable(text));
        // Division must be exact, with the evaluator agreeing on the quotient.
        if (e.op == u'÷')
            QVERIFY2(e.a % e.b == 0 && value == e.a / e.b, qPrintable(text));
        // Only the sampled builder puts the larger operand first; enumeration includes entries
        // such as 3-8=.
        if (sampled && (e.op == u'-' || e.op == u'÷'))
            QVERIFY2(e.a >= e.b, qPrintable(text));
        // Enumeration lists by operator, then a, then b, each combination once.
        const std::tuple<qsizetype, int, int> key{op_index, e.a, e.b};
        if (!sampled)
            QVERIFY2(previous < key, qPrintable(text));
        previous = key;
    }
    QCOMPARE(counted, per_operator);
    if (!must_hold.isEmpty())
        QVERIFY(pool.contains(must_hold));
}

void TestGeneration::builders_keep_to_their_own_pool() {
    PlainConditions panel = conditions("0", "20", "0", "20", "+", "90");
    rebuild_operator_list(panel);
    ::triple_pool() = QStringList{"1+2+3="};
    build_pair_pool_enumerated(read_generation_conditions(panel));
    build_pair_pool_sampled(read_generation_conditions(panel));
    QCOMPARE(::triple_pool(), QStringList{"1+2+3="});

    ::pair_pool() = QStringList{"1+2="};
    build_triple_pool(read_generation_conditions(panel));
    QCOMPARE(::pair_pool(), QStringList{"1+2="});
}

namespace {

// Passed through the data columns as an int.
enum class Builder { enumerated, sampled, triple };

// The enumerating builder takes no progress, so it cannot be stopped midway.
ShortReason build(Builder builder, const GenerationConditions& conditions,
                  BuildProgress& progress = uninterrupted_build()) {
    switch (builder) {
    case Builder::enumerated:
        return build_pair_pool_enumerated(conditions);
    case Builder::sampled:
        return build_pair_pool_sampled(conditions, progress);
    case Builder::triple:
        return build_triple_pool(conditions, progress);
    }
    return ShortReason::none;
}

const QStringList& pool_of(Builder builder) {
    return builder == Builder::triple ? ::triple_pool() : ::pair_pool();
}

// Stops the build at its first report, and keeps what it was told.
struct StopAtOnce final : BuildProgress {
    QList<QPair<int, int>> reports;
    bool go_on(int made, int asked) override {
        reports << qMakePair(made, asked);
        return false;
    }
};

} // namespace

void TestGeneration::builders_say_why_a_pool_is_short_data() {
    QTest::addColumn<int>("builder");
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<int>("why_short");
    QTest::addColumn<int>("entries"); // -1: at least the question count
    // Whether the generator moved on; a draw from a range of one number leaves it where it is.
    QTest::addColumn<bool>("generator_moved");

    const auto row = [](const char* name, Builder builder, const PlainConditions& panel,
                        ShortReason why, int entries, bool generator_moved) {
        QTest::newRow(name) << int(builder) << panel << int(why) << entries << generator_moved;
    };
    // Short names for the reasons, to keep the rows on one line each.
    const ShortReason none = ShortReason::none, few = ShortReason::too_few_admitted,
                      no_operator = ShortReason::no_operator,
                      below_zero = ShortReason::no_drawable_operand;
    row("enumerated, defaults", Builder::enumerated, conditions("0", "20", "0", "20", "+", "90"),
        none, 231, false);
    // The 6 × 6 = 36 sums of 0 to 5 all fit, but 36 is below the 90 asked.
    row("enumerated, 36 sums", Builder::enumerated, conditions("0", "5", "0", "20", "+", "90"), few,
        36, false);
    row("enumerated, no operator", Builder::enumerated, conditions("0", "20", "0", "20", "", "90"),
        no_operator, 0, false);
    // The 25 sums of -5 to -1 lie between -10 and -2, and 25 is at least the 20 asked.
    row("enumerated, negative range is fine", Builder::enumerated,
        conditions("-5", "-1", "-10", "10", "+", "20"), none, 25, false);
    row("sampled, defaults", Builder::sampled, conditions("0", "100", "0", "200", "+", "90"), none,
        -1, true);
    row("sampled, no sum reaches 100", Builder::sampled,
        conditions("0", "30", "100", "200", "+", "90"), few, 0, true);
    // The range clamps to 0 to 0, so the draws do not move the generator and every product is 0.
    row("sampled, every draw 0 for ×", Builder::sampled,
        conditions("-40", "0", "0", "20", "×", "90"), few, 0, false);
    row("sampled, no operator", Builder::sampled, conditions("0", "100", "0", "200", "", "90"),
        no_operator, 0, false);
    row("sampled, operands -1000 to -1", Builder::sampled,
        conditions("-1000", "-1", "-100", "100", "+", "90"), below_zero, 0, false);
    // Reversed bounds wholly below 0 are given up in the same way.
    row("sampled, operands -1 to -1000", Builder::sampled,
        conditions("-1", "-1000", "-100", "100", "+-", "90"), below_zero, 0, false);
    row("triple, defaults", Builder::triple, conditions("0", "20", "0", "20", "+", "90"), none, 90,
        true);
    row("triple, no value fits", Builder::triple, conditions("0", "5", "100", "200", "+", "90"),
        few, 0, true);
    row("triple, no operator", Builder::triple, conditions("0", "20", "0", "20", "", "90"),
        no_operator, 0, false);
    row("triple, operands -50 to -1", Builder::triple,
        conditions("-50", "-1", "0", "20", "+", "90"), below_zero, 0, false);
    // The negative part is dropped and operands are drawn from 0 to 5.
    row("triple, operands -5 to 5 draw from 0", Builder::triple,
        conditions("-5", "5", "0", "20", "+", "90"), none, 90, true);
}

// A range wholly below 0 is given up before the first draw: the generator is where it was.
void TestGeneration::builders_say_why_a_pool_is_short() {
    QFETCH(int, builder);
    QFETCH(PlainConditions, panel);
    QFETCH(int, why_short);
    QFETCH(int, entries);
    QFETCH(bool, generator_moved);
    rebuild_operator_list(panel);
    seed_random(5);
    // The first draw after seed 5 is recorded, then the generator is reseeded, so an unmoved
    // generator would repeat that draw after the build.
    const int first_draw = random_between(0, 1 << 30);
    seed_random(5);
    QCOMPARE(int(build(Builder(builder), read_generation_conditions(panel))), why_short);
    const int question_count = panel.question_count.toInt();
    if (entries < 0)
        QVERIFY(pool_of(Builder(builder)).size() >= question_count);
    else
        QCOMPARE(pool_of(Builder(builder)).size(), entries);
    QCOMPARE(random_between(0, 1 << 30) != first_draw, generator_moved);
}

void TestGeneration::a_stopped_build_keeps_what_it_made_data() {
    QTest::addColumn<int>("builder");
    QTest::addColumn<PlainConditions>("panel");
    // Conditions that admit a question only now and then: the first report comes long before
    // the question count is reached.
    QTest::newRow("sampled sums of 0 to 3000 up to 20")
        << int(Builder::sampled) << conditions("0", "3000", "0", "20", "+", "100000");
    QTest::newRow("triple quotients of 0 to 1000")
        << int(Builder::triple) << conditions("0", "1000", "0", "1000", "÷", "100000");
}

void TestGeneration::a_stopped_build_keeps_what_it_made() {
    QFETCH(int, builder);
    QFETCH(PlainConditions, panel);
    rebuild_operator_list(panel);
    StopAtOnce progress;
    QCOMPARE(build(Builder(builder), read_generation_conditions(panel), progress),
             ShortReason::cancelled);
    // StopAtOnce says no at once, so there is exactly one report.
    QCOMPARE(progress.reports.size(), 1);
    // The report's second number is the question count asked.
    QCOMPARE(progress.reports.front().second, 100000);
    const QStringList& pool = pool_of(Builder(builder));
    // The pool keeps exactly what was made before the stop.
    QCOMPARE(pool.size(), progress.reports.front().first);
    QVERIFY(pool.size() < 100);
    const int operands = Builder(builder) == Builder::triple ? 3 : 2;
    for (const QString& text : pool) {
        const int value = evaluate_expression(text, operands);
        // Checked from 0, which is also the answer low of both rows.
        QVERIFY2(value >= 0 && value <= panel.answer_high.toInt(), qPrintable(text));
    }
}

void TestGeneration::triple_pool_contents_data() {
    QTest::addColumn<PlainConditions>("panel");

    QTest::newRow("defaults, +") << conditions("0", "20", "0", "20", "+", "90");
    QTest::newRow("answers -10 to 10, + and -") << conditions("0", "20", "-10", "10", "+-", "90");
    QTest::newRow("only ÷") << conditions("0", "20", "0", "20", "÷", "90");
    QTest::newRow("all four, 300 questions")
        << conditions("0", "20", "0", "20", all_operators, "300");
    QTest::newRow("one question") << conditions("0", "20", "0", "20", "×-", "1");
    QTest::newRow("high below low orders the bounds")
        << conditions("9", "2", "0", "50", "+×", "90");
}

void TestGeneration::triple_pool_contents() {
    QFETCH(PlainConditions, panel);
    rebuild_operator_list(panel);
    ::triple_pool() = QStringList{"left over"};
    build_triple_pool(read_generation_conditions(panel));

    const QStringList& pool = ::triple_pool();
    QCOMPARE(pool.size(), panel.question_count.toInt());
    // Bounds are ordered and the low clamped to 0: the "9", "2" row expects operands from 2 to 9.
    const int least = std::max(0, std::min(panel.operand_low.toInt(), panel.operand_high.toInt()));
    const int most = std::max(panel.operand_low.toInt(), panel.operand_high.toInt());
    // The answer low clamps to 0, so the row with answers from -10 checks 0 to 10.
    const int low = std::max(0, panel.answer_low.toInt());
    const int high = panel.answer_high.toInt();
    for (const QString& text : pool) {
        TripleEntry e{};
        QVERIFY2(read_triple(text, e), qPrintable(text));
        for (const int operand : {e.a, e.b, e.c})
            QVERIFY2(operand >= least && operand <= most, qPrintable(text));
        QVERIFY2(operator_list().contains(QString(e.op1)), qPrintable(text));
        QVERIFY2(operator_list().contains(QString(e.op2)), qPrintable(text));
        const int value = evaluate_expression(text, 3);
        QVERIFY2(value >= low && value <= high, qPrintable(text));
        // Sums are also checked by plain addition, apart from the evaluator.
        if (e.op1 == u'+' && e.op2 == u'+')
            QVERIFY2(e.a + e.b + e.c == value, qPrintable(text));
    }
}

void TestGeneration::triple_pool_makes_one_attempt_below_one_question_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<int>("entries");

    // With 0 to 5, the largest value with + and × is 5 × 5 × 5 = 125, so any candidate fits 0 to
    // 200.
    QTest::newRow("Q 0, every candidate fits") << conditions("0", "5", "0", "200", "+×", "0") << 1;
    QTest::newRow("Q -5, every candidate fits") << conditions("0", "5", "0", "100", "+", "-5") << 1;
    // Three numbers up to 5 sum to at most 15, so nothing reaches 100.
    QTest::newRow("Q 0, no candidate fits") << conditions("0", "5", "100", "200", "+", "0") << 0;
}

void TestGeneration::triple_pool_makes_one_attempt_below_one_question() {
    QFETCH(PlainConditions, panel);
    QFETCH(int, entries);
    rebuild_operator_list(panel);
    const int lo = panel.operand_low.toInt();
    const int hi = panel.operand_high.toInt();
    const int operators = static_cast<int>(operator_list().size());

    seed_random(77);
    build_triple_pool(read_generation_conditions(panel));
    QCOMPARE(::triple_pool().size(), entries);
    const int next_after_builder = random_between(0, 1 << 30);

    // The same draws as one attempt (three operands, two operators) leave the generator at the
    // same place; a second attempt would have moved it on.
    seed_random(77);
    for (int i = 0; i < 3; ++i)
        random_between(lo, hi);
    for (int i = 0; i < 2; ++i)
        random_between(1, operators);
    QCOMPARE(next_after_builder, random_between(0, 1 << 30));
}

void TestGeneration::triple_pool_gives_up_on_impossible_conditions() {
    PlainConditions panel = conditions("0", "5", "100", "200", "+", "90");
    rebuild_operator_list(panel);
    ::triple_pool() = QStringList{"left over"};
    build_triple_pool(read_generation_conditions(panel));
    QVERIFY(::triple_pool().isEmpty());
}

void TestGeneration::triple_pool_is_the_pool_judged_by_text_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<int>("seed");
    // Each case is run with three seeds, 24 rows in all.
    const QList<QPair<const char*, PlainConditions>> cases = {
        {"defaults, +", conditions("0", "20", "0", "20", "+", "2000")},
        {"all four", conditions("0", "20", "0", "20", all_operators, "2000")},
        {"÷ over 0 to 100", conditions("0", "100", "0", "100", "÷", "500")},
        {"+ and × with answers 5 to 50", conditions("0", "30", "5", "50", "+×", "2000")},
        {"- with answers from -10", conditions("0", "20", "-10", "10", "-", "2000")},
        {"wide, + and ×", conditions("0", "100000", "0", "2147483647", "+×", "2000")},
        {"× and ÷ over 0 to 1000", conditions("0", "1000", "0", "1000", "×÷", "200")},
        {"widest, all four",
         conditions("0", "2147483647", "0", "2147483647", all_operators, "2000")},
    };
    for (const auto& [name, panel] : cases)
        for (const int seed : {1, 77, 20261212})
            QTest::addRow("%s, seed %d", name, seed) << panel << seed;
}

// Judging the numbers instead of the text changes nothing: the same seed gives the same pool,
// and the generator is left where the plain way leaves it.
void TestGeneration::triple_pool_is_the_pool_judged_by_text() {
    QFETCH(PlainConditions, panel);
    QFETCH(int, seed);
    rebuild_operator_list(panel);
    const GenerationConditions c = read_generation_conditions(panel);
    seed_random(std::uint64_t(seed));
    // The reference builder from tests/common, run from the same seed.
    const QStringList plain = plain_triple_pool(operator_list(), c.operand_low, c.operand_high,
                                                c.answer_low, c.answer_high, c.question_count);
    const int next_after_plain = random_between(0, 1 << 30);
    seed_random(std::uint64_t(seed));
    build_triple_pool(c);
    // The same texts in the same order, and the generator left at the same place.
    QCOMPARE(::triple_pool(), plain);
    QCOMPARE(random_between(0, 1 << 30), next_after_plain);
    QCOMPARE(plain.size(), c.question_count);
}

void TestGeneration::triple_pool_without_operators_stays_empty() {
    PlainConditions panel = conditions("0", "20", "0", "20", "", "90");
    rebuild_operator_list(panel);
    ::triple_pool() = QStringList{"left over"};
    build_triple_pool(read_generation_conditions(panel));
    QVERIFY(::triple_pool().isEmpty());
}

void TestGeneration::draw_takes_what_the_shifting_list_takes_data() {
    QTest::addColumn<int>("pool_size");
    QTest::addColumn<int>("draws");

    QTest::newRow("empty pool") << 0 << 3;
    QTest::newRow("one entry, drawn") << 1 << 1;
    QTest::newRow("one entry, drawn past its end") << 1 << 3;
    QTest::newRow("seven, all drawn") << 7 << 7;
    QTest::newRow("a hundred, some drawn") << 100 << 37;
    QTest::newRow("a power of two, all drawn") << 1024 << 1024;
    QTest::newRow("one past a power of two, half drawn") << 1025 << 512;
    QTest::newRow("more draws than entries") << 231 << 300;
    QTest::newRow("a large pool, most drawn") << 20000 << 19000;
}

// The plain way: take entry k out of the list and close the gap. The draw must hand out the same
// texts for the same random numbers and leave the same entries, in the same order.
void TestGeneration::draw_takes_what_the_shifting_list_takes() {
    QFETCH(int, pool_size);
    QFETCH(int, draws);
    QStringList pool;
    // Entries are "i/21+i%21=", distinct for every i, so both order and content can be compared.
    for (int i = 0; i < pool_size; ++i)
        pool << QStringLiteral("%1+%2=").arg(i / 21).arg(i % 21);

    seed_random(2024);
    QStringList shifting = pool;
    QStringList expected;
    // The reference takes a 1-based random index from the shrinking list, and an empty string once
    // the list is empty.
    for (int i = 0; i < draws; ++i)
        expected << (shifting.isEmpty()
                         ? QString()
                         : shifting.takeAt(random_between(1, int(shifting.size())) - 1));

    seed_random(2024);
    QStringList drawn;
    {
        // Once the draw goes out of scope, the pool must hold exactly the entries the shifting
        // list kept, in their order.
        QuestionDraw draw(&pool);
        for (int i = 0; i < draws; ++i)
            drawn << draw.draw_question();
        // The draw's count of remaining entries must match the shifting list's size.
        QCOMPARE(draw.remaining(), shifting.size());
    }
    QCOMPARE(drawn, expected);
    QCOMPARE(pool, shifting);
}

QTEST_GUILESS_MAIN(TestGeneration)
#include "test_generation.moc"
