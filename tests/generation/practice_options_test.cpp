// Tests of the practice options: the rules on hand-checked examples, sheets made under each
// option checked question by question with the tests' own arithmetic (tests/common), the counts
// of distinct questions, the reasons a short sheet gives, and the defaults, which must make the
// very sheets the program made before the options existed.

#include "generation/generate.h"
#include "generation/practice_rules.h"
#include "support/conditions.h"
#include "support/random.h"
#include "support/text.h"
#include "tests/common/option_sheets.h"
#include "tests/common/plain_triple_pool.h"

#include <QSet>
#include <QTest>

#include <functional>

using Options = PracticeOptions;
using Tweak = std::function<void(Options&)>;
// Registering the std::function type with the meta-type system lets QTest::addColumn<Tweak> and
// QFETCH carry a tweak as row data, so each row can set its own options.
Q_DECLARE_METATYPE(Tweak)

namespace {

// The sheet as the program made it before the options existed, by its rules alone and plainly:
// pairs listed when the range holds at most 500 or Q of them, else drawn with each operator's
// quota; three operands drawn and valued by the evaluator; questions taken out of the pool at
// random one by one, the rest of the list moving up.
QStringList sheet_before_options(const PlainConditions& panel) {
    // The question count is capped at largest_question_count before anything is drawn, so the
    // reference never builds a longer sheet than the program may.
    const int q = std::min(text_to_int(panel.question_count), largest_question_count);
    const int lo = text_to_int(panel.operand_low), hi = text_to_int(panel.operand_high);
    const int low = text_to_int(panel.answer_low), high = text_to_int(panel.answer_high);
    QStringList ops;
    // Operators are gathered in the fixed order + - × ÷. Both listing and drawing walk them in
    // that order, so the random draws are consumed in the same sequence as the program's and the
    // same seed gives the same sheet.
    for (const QChar op : QStringLiteral("+-×÷"))
        if ((op == u'+' && panel.plus) || (op == u'-' && panel.minus) ||
            (op == u'×' && panel.times) || (op == u'÷' && panel.divide))
            ops << QString(op);
    // The zero test comes first, so a ÷ with b = 0 is rejected before a % b is reached. For
    // example, 0×5 and 7÷2 are dropped (7 % 2 = 1), while 8÷2 = 4 is kept if 4 lies in low..high.
    const auto pair_kept = [&](const QString& op, long long a, long long b) {
        if ((op == "×" || op == "÷") && (a == 0 || b == 0))
            return false;
        if (op == "÷" && a % b != 0)
            return false;
        // The result is worked out in long long; only results inside the inclusive answer range
        // are kept.
        const long long r = op == "+" ? a + b : op == "-" ? a - b : op == "×" ? a * b : a / b;
        return r >= low && r <= high;
    };
    // A pair is written with no spaces, for example 3 + 4 becomes "3+4=".
    const auto pair_text = [](long long a, const QString& op, long long b) {
        return QString::number(a) + op + QString::number(b) + "=";
    };
    QStringList pool;
    // Only the texts "2" and "3" build a pool. Any other operand count, or no operator ticked,
    // leaves the pool empty and the sheet empty.
    if (panel.operand_count == "2" && !ops.isEmpty()) {
        // The width is taken as a double so that squaring a wide range cannot overflow an int. For
        // example, 0..20 gives 21, and 441 ≤ 500, so the pairs are listed.
        const double width = double(hi) - lo + 1;
        // Pairs are listed when the space is at most 500 or no larger than the question count. For
        // example, 0..100 gives 10201 > 500 and > 200, so those pairs are drawn.
        if (width * width <= q || width * width <= 500) {
            for (const QString& op : ops)
                for (long long a = lo; a <= hi; ++a)
                    for (long long b = lo; b <= hi; ++b)
                        if (pair_kept(op, a, b))
                            pool << pair_text(a, op, b);
        } else {
            // The loop condition gives each operator about its share of q and lets later operators
            // make up an earlier one's shortfall. With four operators and q = 200, drawing stops
            // at 50, 67, 100 and 200 pooled pairs. The do-while draws at least once per operator,
            // and the pool is not deduplicated.
            for (qsizetype i = 0; i < ops.size(); ++i) {
                // This counts consecutive rejected draws. It is reset by each kept pair, so an
                // operator is abandoned only after a million misses in a row.
                int fruitless = 0;
                do {
                    // g is drawn before h; swapping this order would change which pairs a seed
                    // yields.
                    long long g = random_between(lo, hi), h = random_between(lo, hi);
                    // For - and ÷ the larger number goes first: draws of 3 and 9 become 9-3 and
                    // 9÷3.
                    if ((ops[i] == "-" || ops[i] == "÷") && g < h)
                        std::swap(g, h);
                    if (pair_kept(ops[i], g, h)) {
                        pool << pair_text(g, ops[i], h);
                        fruitless = 0;
                    } else if (++fruitless >= 1000000) {
                        break;
                    }
                } while (pool.size() * (ops.size() - i) < q);
            }
        }
    } else if (panel.operand_count == "3" && !ops.isEmpty()) {
        // Triples come from the tests' own pool builder in tests/common, given the same bounds and
        // count.
        pool = plain_triple_pool(ops, lo, hi, low, high, q);
    }
    QStringList sheet;
    // An index is drawn in 1..size and that entry is removed, so no pool entry is used twice. The
    // loop stops at q questions or when the pool runs out, whichever comes first; a short pool
    // gives a short sheet.
    for (int k = 1; k <= q && !pool.isEmpty(); ++k)
        sheet << pool.takeAt(random_between(1, int(pool.size())) - 1);
    return sheet;
}

} // namespace

class PracticeOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void carrying_and_borrowing_data();
    void carrying_and_borrowing();
    void a_step_keeps_to_the_rules_data();
    void a_step_keeps_to_the_rules();
    void defaults_make_the_sheets_made_before_data();
    void defaults_make_the_sheets_made_before();
    void sheets_keep_to_each_option_data();
    void sheets_keep_to_each_option();
    void no_repeats_counts_the_distinct_questions_exactly_data();
    void no_repeats_counts_the_distinct_questions_exactly();
    void conditions_that_admit_nothing_say_so_data();
    void conditions_that_admit_nothing_say_so();
    void small_spaces_fill_the_sheet_in_rounds_data();
    void small_spaces_fill_the_sheet_in_rounds();
    void reuse_leaves_other_sheets_as_they_were();
    void either_form_mixes_both();
    void about_half_the_questions_carry_brackets();

  private:
    // The default seed is 2026. The sheet is written into grid_, and questions_on reads it back
    // from there, so each check sees the sheet of the latest generate call.
    GenerationResult generate(const PlainConditions& panel, const Options& options,
                              int seed = 2026) {
        return generate_sheet(grid_, panel, options, seed);
    }

    // One grid serves every test slot; each generate call overwrites what the previous one placed.
    WorksheetGrid grid_;
};

// Rows give a and b with a ≥ b. The row names are labels only: the row named "15, 25" passes a =
// 25.
void PracticeOptionsTest::carrying_and_borrowing_data() {
    QTest::addColumn<long long>("a");
    QTest::addColumn<long long>("b");
    QTest::addColumn<bool>("sum_carries");
    QTest::addColumn<bool>("difference_borrows"); // of a - b, a ≥ b

    QTest::newRow("5, 5") << 5LL << 5LL << true << false;
    QTest::newRow("15, 25") << 25LL << 15LL << true << false;
    QTest::newRow("12, 7") << 12LL << 7LL << false << true;
    QTest::newRow("30, 1") << 30LL << 1LL << false << true;
    QTest::newRow("39, 12") << 39LL << 12LL << true << false;
    QTest::newRow("in the tens only") << 60LL << 50LL << true << false;
    QTest::newRow("9, 0") << 9LL << 0LL << false << false;
    QTest::newRow("0, 0") << 0LL << 0LL << false << false;
    QTest::newRow("1000, 1: borrows through zeros") << 1000LL << 1LL << false << true;
    QTest::newRow("45, 54") << 54LL << 45LL << false << true;
    QTest::newRow("in the hundreds") << 510LL << 500LL << true << false;
    QTest::newRow("equal numbers") << 77LL << 77LL << true << false;
    // 108+17 carries in the ones (8+7 = 15); 108-17 borrows only in the tens, where 0 < 1.
    QTest::newRow("tens borrow only") << 108LL << 17LL << true << true;
    QTest::newRow("tens borrow, nothing carries") << 108LL << 90LL << false << true;
    // 91+9 carries (1+9 = 10), and 91-9 borrows because 1 < 9.
    QTest::newRow("a 9 carried into") << 91LL << 9LL << true << true;
    QTest::newRow("neither") << 48LL << 21LL << false << false;
}

// The program's rule against hand-checked answers and the tests' column arithmetic.
void PracticeOptionsTest::carrying_and_borrowing() {
    QFETCH(long long, a);
    QFETCH(long long, b);
    QFETCH(bool, sum_carries);
    QFETCH(bool, difference_borrows);
    QCOMPARE(carries(a, b), sum_carries);
    QCOMPARE(carries(b, a), sum_carries);
    QCOMPARE(column_addition_carries(a, b), sum_carries);
    QCOMPARE(borrows(a, b), difference_borrows);
    QCOMPARE(column_subtraction_borrows(a, b), difference_borrows);
}

// Every row is judged against the answer range 0..20. Only the in_answer_range rows depend on it,
// and both ends of the range are included.
void PracticeOptionsTest::a_step_keeps_to_the_rules_data() {
    QTest::addColumn<QChar>("op");
    QTest::addColumn<long long>("left");
    QTest::addColumn<long long>("right");
    QTest::addColumn<long long>("result");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<bool>("keeps");

    const Tweak carry = [](Options& o) { o.carrying = Options::Carrying::every_step; };
    const Tweak no_carry = [](Options& o) { o.carrying = Options::Carrying::no_step; };
    const Tweak borrow = [](Options& o) { o.borrowing = Options::Borrowing::every_step; };
    const Tweak no_borrow = [](Options& o) { o.borrowing = Options::Borrowing::no_step; };
    const Tweak not_below_zero = [](Options& o) {
        o.partial_results = Options::PartialResults::not_below_zero;
    };
    const Tweak in_range = [](Options& o) {
        o.partial_results = Options::PartialResults::in_answer_range;
    };
    QTest::newRow("carrying sum") << QChar(u'+') << 8LL << 5LL << 13LL << carry << true;
    QTest::newRow("sum without carrying") << QChar(u'+') << 12LL << 7LL << 19LL << carry << false;
    QTest::newRow("no carrying asked") << QChar(u'+') << 12LL << 7LL << 19LL << no_carry << true;
    // A negative operand is refused under no_step carrying too, so neither carrying rule admits
    // it.
    QTest::newRow("-12+17 is no column addition")
        << QChar(u'+') << -12LL << 17LL << 5LL << no_carry << false;
    QTest::newRow("a subtraction is free of carrying")
        << QChar(u'-') << 13LL << 5LL << 8LL << carry << true;
    QTest::newRow("borrowing difference") << QChar(u'-') << 13LL << 5LL << 8LL << borrow << true;
    QTest::newRow("difference without borrowing")
        << QChar(u'-') << 39LL << 12LL << 27LL << borrow << false;
    // A negative difference fails both borrowing rules, every_step and no_step alike.
    QTest::newRow("3-5 is no column subtraction")
        << QChar(u'-') << 3LL << 5LL << -2LL << borrow << false;
    QTest::newRow("nor is it without borrowing")
        << QChar(u'-') << 3LL << 5LL << -2LL << no_borrow << false;
    QTest::newRow("products are free of borrowing")
        << QChar(u'×') << 3LL << 5LL << 15LL << no_borrow << true;
    QTest::newRow("7-19 below 0") << QChar(u'-') << 7LL << 19LL << -12LL << not_below_zero << false;
    QTest::newRow("0 is not below 0") << QChar(u'-') << 7LL << 7LL << 0LL << not_below_zero << true;
    QTest::newRow("partial 21 beyond 20")
        << QChar(u'+') << 15LL << 6LL << 21LL << in_range << false;
    QTest::newRow("partial 20 at the end of the range")
        << QChar(u'×') << 4LL << 5LL << 20LL << in_range << true;
}

// The tweak changes one field or a few of a default-constructed Options, leaving every other
// option at its default.
void PracticeOptionsTest::a_step_keeps_to_the_rules() {
    QFETCH(QChar, op);
    QFETCH(long long, left);
    QFETCH(long long, right);
    QFETCH(long long, result);
    QFETCH(Tweak, tweak);
    QFETCH(bool, keeps);
    Options options;
    tweak(options);
    QCOMPARE(step_keeps_to(Step{op, left, right, result}, options, AnswerRange{0, 20}), keeps);
}

void PracticeOptionsTest::defaults_make_the_sheets_made_before_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<int>("seed");
    const QList<QPair<const char*, PlainConditions>> cases = {
        {"defaults", panel_of(2, "+", 0, 20, 0, 20)},
        {"two operands listed, all four", panel_of(2, "+-×÷", 0, 20, 0, 20)},
        {"two operands listed below 0", panel_of(2, "+-×÷", -5, 5, -25, 25)},
        {"two operands drawn, all four", panel_of(2, "+-×÷", 0, 100, 0, 100, 200)},
        {"two operands drawn, - and ÷", panel_of(2, "-÷", 0, 1000, 0, 50, 300)},
        {"three operands, defaults", panel_of(3, "+", 0, 20, 0, 20)},
        {"three operands, all four", panel_of(3, "+-×÷", 0, 20, 0, 20, 200)},
        {"three operands, - and ÷", panel_of(3, "-÷", 0, 50, 0, 100)},
        {"three operands, short", panel_of(3, "+", 0, 5, 100, 200)},
    };
    for (const auto& [name, panel] : cases)
        for (const int seed : {3, 1212, 20261212})
            QTest::addRow("%s, seed %d", name, seed) << panel << seed;
}

// With every option at its default, the same seed makes the same sheet as before.
void PracticeOptionsTest::defaults_make_the_sheets_made_before() {
    QFETCH(PlainConditions, panel);
    QFETCH(int, seed);
    seed_random(std::uint64_t(seed));
    const QStringList before = sheet_before_options(panel);
    const int next_before = random_between(0, 1 << 30);
    const GenerationResult result = generate(panel, Options{}, seed);
    QCOMPARE(questions_on(grid_, result.asked), before);
    QCOMPARE(random_between(0, 1 << 30), next_before);
}

// Each of the fifteen option sets is crossed with each of the nine panels, giving 135 rows. "two
// operands listed" spans 21 values (441 ≤ 500), while "two operands drawn" spans 61 values (3721 >
// 500), so both ways of building pairs are exercised.
void PracticeOptionsTest::sheets_keep_to_each_option_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");

    const QList<QPair<const char*, Tweak>> options = {
        {"进位", [](Options& o) { o.carrying = Options::Carrying::every_step; }},
        {"不进位", [](Options& o) { o.carrying = Options::Carrying::no_step; }},
        {"退位", [](Options& o) { o.borrowing = Options::Borrowing::every_step; }},
        {"不退位", [](Options& o) { o.borrowing = Options::Borrowing::no_step; }},
        {"有余数", [](Options& o) { o.division = Options::Division::remainder; }},
        {"整除或有余数", [](Options& o) { o.division = Options::Division::either; }},
        {"每步不小于0",
         [](Options& o) { o.partial_results = Options::PartialResults::not_below_zero; }},
        {"每步在答案范围内",
         [](Options& o) { o.partial_results = Options::PartialResults::in_answer_range; }},
        {"填运算元", [](Options& o) { o.form = Options::Form::blank; }},
        {"求结果或填运算元", [](Options& o) { o.form = Options::Form::either; }},
        {"不重复", [](Options& o) { o.no_repeats = true; }},
        {"进位, 退位, 填运算元, 不重复",
         [](Options& o) {
             o.carrying = Options::Carrying::every_step;
             o.borrowing = Options::Borrowing::every_step;
             o.form = Options::Form::blank;
             o.no_repeats = true;
         }},
        {"不进位, 不退位, 每步在答案范围内",
         [](Options& o) {
             o.carrying = Options::Carrying::no_step;
             o.borrowing = Options::Borrowing::no_step;
             o.partial_results = Options::PartialResults::in_answer_range;
         }},
        {"可有括号", [](Options& o) { o.brackets = true; }},
        {"可有括号, 每步不小于0, 填运算元, 不重复",
         [](Options& o) {
             o.brackets = true;
             o.partial_results = Options::PartialResults::not_below_zero;
             o.form = Options::Form::blank;
             o.no_repeats = true;
         }},
    };
    const QList<QPair<const char*, PlainConditions>> panels = {
        {"two operands listed", panel_of(2, "+-×÷", 0, 20, 0, 20)},
        {"two operands drawn", panel_of(2, "+-×÷", 0, 60, 0, 60)},
        {"three operands", panel_of(3, "+-×÷", 0, 20, 0, 20)},
        {"three operands, + and -", panel_of(3, "+-", 0, 30, 0, 40)},
        {"three operands, answers 5 to 15", panel_of(3, "+-×÷", 0, 20, 5, 15)},
        {"four operands", panel_of(4, "+-×÷", 0, 20, 0, 20)},
        {"four operands, + and -", panel_of(4, "+-", 0, 30, 0, 40)},
        {"five operands", panel_of(5, "+-×÷", 0, 20, 0, 20)},
        {"five operands, small", panel_of(5, "+-×÷", 0, 4, 0, 10)},
    };
    for (const auto& [option, tweak] : options)
        for (const auto& [name, panel] : panels)
            QTest::addRow("%s, %s", option, name) << panel << tweak;
}

// Every question of the sheet keeps to the option, checked by the tests' own arithmetic; the
// sheet is full, or says why not; no repeats means no question twice in any form.
void PracticeOptionsTest::sheets_keep_to_each_option() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    Options options;
    tweak(options);
    const GenerationResult result = generate(panel, options);
    const QStringList questions = questions_on(grid_, result.asked);
    QCOMPARE(questions.size(), result.placed);
    QVERIFY(result.placed > 0);
    if (result.placed < result.asked)
        QVERIFY(result.why_short == ShortReason::too_few_admitted ||
                result.why_short == ShortReason::too_few_distinct);
    const QString wrong = what_is_wrong_on(questions, panel, options, panel_bounds(panel));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Each count below is the exact number of distinct admitted questions, so placed must equal it and
// the sheet must fall short of the asked count.
void PracticeOptionsTest::no_repeats_counts_the_distinct_questions_exactly_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<int>("distinct"); // counted by hand

    const Tweak no_repeats = [](Options& o) { o.no_repeats = true; };
    // 0 to 2 three times, "+": 27 sums, all within 20.
    QTest::newRow("three operands of 0 to 2") << panel_of(3, "+", 0, 2, 0, 20) << no_repeats << 27;
    QTest::newRow("three operands of 5 and 6, every step carrying")
        << panel_of(3, "+", 5, 6, 0, 20)
        << Tweak([](Options& o) {
               o.no_repeats = true;
               o.carrying = Options::Carrying::every_step;
           })
        // a+b ≥ 10 always; (a+b)+c: 10..12 plus 5..6 — the ones digit 0..2 plus 5..6 never
        // reaches 10: none carries at the second step.
        << 0;
    QTest::newRow("three operands, - only, 0 to 3")
        << panel_of(3, "-", 0, 3, 0, 20)
        << no_repeats
        // a-b-c ≥ 0 with a, b, c in 0..3: for a = 0..3 the pairs (b, c) with b + c ≤ a:
        // 1 + 3 + 6 + 10.
        << 20;
    QTest::newRow("two operands of 0 to 5, every sum carrying")
        << panel_of(2, "+", 0, 5, 0, 20)
        << Tweak([](Options& o) {
               o.no_repeats = true;
               o.carrying = Options::Carrying::every_step;
           })
        // 5+5 only.
        << 1;
    // For b in 1..9, the exact quotients number ⌊9/b⌋: 9+4+3+2+1+1+1+1+1 = 23.
    QTest::newRow("two operands of 0 to 9, ÷ with a remainder")
        << panel_of(2, "÷", 0, 9, 0, 20)
        << Tweak([](Options& o) {
               o.no_repeats = true;
               o.division = Options::Division::remainder;
           })
        // a % b ≥ 1 with a, b in 1..9: 81 pairs less the 23 exact ones.
        << 58;
    // 31 × 31 pairs are too many to list for 90 questions: they are drawn, and the drawing ends
    // having met nothing but repeats. Sums within 10: 11 + 10 + ... + 1.
    QTest::newRow("two operands of 0 to 30 drawn, sums within 10")
        << panel_of(2, "+", 0, 30, 0, 10) << no_repeats << 66;
    QTest::newRow("two operands drawn, two operators")
        << panel_of(2, "+×", 0, 30, 0, 10, 200)
        << no_repeats
        // 66 sums, and the products within 10 of two factors of 1 or more: 10 + 5 + 3 + 2 + 2
        // + 1 + 1 + 1 + 1 + 1.
        << 66 + 27;
}

// Under no repeats the sheet holds every distinct question the conditions admit, and says the
// rest are too few; nothing is waited for that does not exist.
void PracticeOptionsTest::no_repeats_counts_the_distinct_questions_exactly() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(int, distinct);
    Options options;
    tweak(options);
    const GenerationResult result = generate(panel, options);
    QCOMPARE(result.placed, distinct);
    const QStringList questions = questions_on(grid_, result.asked);
    QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), distinct);
    // Listed pairs are never repeated, so repeats are not what they lack.
    const bool listed_pairs = panel.operand_count == "2" && panel.operand_high.toInt() < 22;
    QVERIFY(result.placed < result.asked);
    QCOMPARE(result.why_short, distinct == 0 || listed_pairs ? ShortReason::too_few_admitted
                                                             : ShortReason::too_few_distinct);
}

// The reason is stored as an int so that the column needs no meta-type for the enum; it is
// compared as an int below.
void PracticeOptionsTest::conditions_that_admit_nothing_say_so_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<int>("reason");

    const auto why = [](ShortReason r) { return int(r); };
    QTest::newRow("no sum of 0 to 4 carries")
        << panel_of(2, "+", 0, 4, 0, 20)
        << Tweak([](Options& o) { o.carrying = Options::Carrying::every_step; })
        << why(ShortReason::too_few_admitted);
    // Operands 0..40 span 41 values (1681 pairs), so they are drawn. Sums of at most 9 never
    // carry, because their ones digits add to less than 10.
    QTest::newRow("drawn: no sum of 0 to 40 below 10 carries")
        << panel_of(2, "+", 0, 40, 0, 9)
        << Tweak([](Options& o) { o.carrying = Options::Carrying::every_step; })
        << why(ShortReason::too_few_admitted);
    // The first step adds at most 4+4 = 8, so it never carries, and every_step carrying cannot
    // hold for any question.
    QTest::newRow("three operands of 0 to 4: no carrying")
        << panel_of(3, "+", 0, 4, 0, 20)
        << Tweak([](Options& o) { o.carrying = Options::Carrying::every_step; })
        << why(ShortReason::too_few_admitted);
    QTest::newRow("remainders only, but only blanks")
        << panel_of(2, "÷", 0, 20, 0, 20) << Tweak([](Options& o) {
               o.division = Options::Division::remainder;
               o.form = Options::Form::blank;
           })
        << why(ShortReason::too_few_admitted);
    // Only 0+0+0 stays within 0, and it carries nowhere.
    QTest::newRow("drawn three operands: every step within 0 to 0 and a carry")
        << panel_of(3, "+", 0, 1000, 0, 0) << Tweak([](Options& o) {
               o.partial_results = Options::PartialResults::in_answer_range;
               o.carrying = Options::Carrying::every_step;
           })
        << why(ShortReason::too_few_admitted);
}

// Nothing may be placed at all, and the sheet must report the reason given by the row.
void PracticeOptionsTest::conditions_that_admit_nothing_say_so() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(int, reason);
    Options options;
    tweak(options);
    const GenerationResult result = generate(panel, options);
    QCOMPARE(result.placed, 0);
    QCOMPARE(int(result.why_short), reason);
}

// Each hand count is the full listed space, which is smaller than the 90 questions asked.
void PracticeOptionsTest::small_spaces_fill_the_sheet_in_rounds_data() {
    QTest::addColumn<PlainConditions>("panel");
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<int>("kinds"); // the different questions the conditions admit, by hand
    const Tweak none = [](Options&) {};
    // a + b ≤ 10: 11 + 10 + ... + 1 sums.
    QTest::newRow("10以内的加法") << panel_of(2, "+", 0, 10, 0, 10) << none << 66;
    // 11 to 18 less 2 to 9, borrowing, at least 0: 8 + 7 + ... + 1.
    QTest::newRow("20以内的退位减法") << panel_of(2, "-", 0, 20, 0, 20) << Tweak([](Options& o) {
        o.borrowing = Options::Borrowing::every_step;
        o.ranges_per_operand = true;
        o.operand_ranges[0] = OperandRange{11, 18};
        o.operand_ranges[1] = OperandRange{2, 9};
    }) << 36;
    QTest::newRow("表内乘法") << panel_of(2, "×", 1, 9, 0, 81) << none << 81;
    // Each of 0 to 4 plus 0 to 4 with one operand blank: 25 questions.
    QTest::newRow("blanks") << panel_of(2, "+", 0, 4, 0, 8)
                            << Tweak([](Options& o) { o.form = Options::Form::blank; }) << 25;
    QTest::newRow("one question") << panel_of(2, "+", 3, 3, 0, 10) << none << 1;
}

// 90 questions out of a smaller listed space: every admitted question, none more than once more
// often than another, no two equal ones side by side where there are two kinds at least; without
// the option the sheet is short, as it was.
void PracticeOptionsTest::small_spaces_fill_the_sheet_in_rounds() {
    QFETCH(PlainConditions, panel);
    QFETCH(Tweak, tweak);
    QFETCH(int, kinds);
    Options options;
    tweak(options);
    const GenerationResult short_sheet = generate(panel, options);
    QCOMPARE(short_sheet, (GenerationResult{90, kinds, ShortReason::too_few_admitted}));

    options.reuse_when_short = true;
    for (const int seed : {1, 90, 2026}) {
        QCOMPARE(generate(panel, options, seed), (GenerationResult{90, 90, ShortReason::none}));
        const QStringList questions = questions_on(grid_, 90);
        QVERIFY(what_is_wrong_on(questions, panel, options, OperandBounds(5, {0, 1000})).isEmpty());
        QHash<QString, int> times;
        for (const QString& question : questions)
            ++times[question];
        QCOMPARE(int(times.size()), kinds);
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            QVERIFY2(it.value() == 90 / kinds || it.value() == (90 + kinds - 1) / kinds,
                     qPrintable(it.key()));
        if (kinds > 1)
            for (int k = 1; k < 90; ++k)
                QVERIFY2(questions[k] != questions[k - 1], qPrintable(questions[k]));
    }
}

// The option changes nothing where repeats are not wanted, where the space is drawn at random,
// and where nothing is admitted.
void PracticeOptionsTest::reuse_leaves_other_sheets_as_they_were() {
    Options reuse;
    reuse.reuse_when_short = true;
    Options both = reuse;
    both.no_repeats = true;
    QCOMPARE(generate(panel_of(2, "+", 0, 10, 0, 10), both),
             (GenerationResult{90, 66, ShortReason::too_few_admitted}));
    const QStringList distinct = questions_on(grid_, 90);
    QCOMPARE(QSet<QString>(distinct.begin(), distinct.end()).size(), 66);
    const PlainConditions wide = panel_of(2, "+-", 0, 1000, 0, 2000);
    generate(wide, Options{}, 5);
    const QStringList plain = questions_on(grid_, 90);
    generate(wide, reuse, 5);
    QCOMPARE(questions_on(grid_, 90), plain);
    QCOMPARE(generate(panel_of(2, "+", 0, 5, 100, 200), reuse),
             (GenerationResult{90, 0, ShortReason::too_few_admitted}));
}

// "两种都有" shows some questions with a blank and some as they stand, on the same sheet.
void PracticeOptionsTest::either_form_mixes_both() {
    Options options;
    options.form = Options::Form::either;
    for (const int operands : {2, 3}) {
        const GenerationResult result = generate(panel_of(operands, "+-", 0, 20, 0, 20), options);
        QCOMPARE(result.placed, 90);
        int blanks = 0;
        for (const QString& question : questions_on(grid_, 90))
            blanks += question.contains(QStringLiteral("（　）")) ? 1 : 0;
        QVERIFY2(blanks > 20 && blanks < 70, qPrintable(QString::number(blanks)));
    }
}

// With brackets allowed, about half the questions of three to five operands carry them where
// the operators let them matter; with "+" alone they never do.
void PracticeOptionsTest::about_half_the_questions_carry_brackets() {
    Options options;
    options.brackets = true;
    for (const int operands : {3, 4, 5}) {
        for (const bool no_repeats : {false, true}) {
            options.no_repeats = no_repeats;
            const GenerationResult result =
                generate(panel_of(operands, "+-×÷", 0, 20, 0, 20, 200), options);
            QCOMPARE(result.placed, 200);
            int bracketed = 0;
            for (const QString& question : questions_on(grid_, 200))
                bracketed += question.contains(u'(') ? 1 : 0;
            QVERIFY2(
                bracketed > 50 && bracketed < 150,
                qPrintable(QStringLiteral("%1 operands: %2 of 200").arg(operands).arg(bracketed)));
        }
        generate(panel_of(operands, "+", 0, 20, 0, 20), options);
        for (const QString& question : questions_on(grid_, 90))
            QVERIFY2(!question.contains(u'('), qPrintable(question));
    }
}

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PracticeOptionsTest)
#include "practice_options_test.moc"
