// Tests of sheets of several sections (题组) and of the units of the school year (单元), on sheets
// made by the generate action: every question checked by the tests' own arithmetic
// (tests/common) against the conditions of its own section, the headings and numbers read from
// the grid, the places of the rows worked out by hand, and the units checked against a table of
// the tests' own, copied from the school year's plan rather than from the program.

#include "document/units.h"
#include "generation/generate.h"
#include "support/random.h"
#include "tests/common/option_sheets.h"
#include "worksheet/answers.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <map>

using Options = PracticeOptions;

namespace {

// A unit as the school year's plan writes it: the operands' ranges (one for all, or one each),
// the answers' range, the operators and the further conditions it names.
struct PlannedUnit {
    // Term and name together must match the program's units one for one and in the same order, as
    // the_terms_hold_their_units_in_order checks. The name is also the key that planned() searches
    // by and the title that what_is_wrong_with recognises a unit section by.
    const char* term;
    const char* name;
    // Compared as text against the panel's operand_count, since the panel holds its fields as
    // strings.
    int operands;
    // One pair is a range shared by every operand and goes into the panel's operand_low and
    // operand_high. Two pairs give the first and second operands their own ranges through the
    // options. bounds_of copies the first pair onto any later operand.
    OperandBounds ranges;
    // The answer range is checked against the panel in the same way, so both ends must be written
    // exactly as the unit sets them.
    int answer_low;
    int answer_high;
    // Signs in the order + - × ÷, because units_are_the_plan_s builds the ticked string in that
    // order and compares it exactly, for example "+-×÷".
    const char* operators;
    // May be empty; options_of calls it only when it is set.
    std::function<void(Options&)> further;
};

// Shared by the carrying units, so each table row names its condition rather than repeating the
// assignment.
const auto carry = [](Options& o) { o.carrying = Options::Carrying::every_step; };
const auto borrow = [](Options& o) { o.borrowing = Options::Borrowing::every_step; };
// Used by the three-operand chains: every partial result must stay within the answer range, not
// only the final value.
const auto steps_in_range = [](Options& o) {
    o.partial_results = Options::PartialResults::in_answer_range;
};

// The order of rows matters, because the_terms_hold_their_units_in_order compares it with the
// order of school_units().
const QList<PlannedUnit> planned_units = {
    {"一年级上", "10以内的加法", 2, {{0, 10}}, 0, 10, "+", {}},
    {"一年级上", "10以内的减法", 2, {{0, 10}}, 0, 10, "-", {}},
    {"一年级上", "10以内的加减法", 2, {{0, 10}}, 0, 10, "+-", {}},
    {"一年级上", "20以内的进位加法", 2, {{2, 9}}, 0, 20, "+", carry},
    {"一年级上", "10以内的连加连减", 3, {{0, 10}}, 0, 10, "+-", steps_in_range},
    {"一年级下", "20以内的退位减法", 2, {{11, 18}, {2, 9}}, 0, 20, "-", borrow},
    {"一年级下", "两位数加一位数", 2, {{10, 99}, {1, 9}}, 0, 100, "+", {}},
    {"一年级下", "两位数减一位数", 2, {{10, 99}, {1, 9}}, 0, 100, "-", {}},
    {"二年级上", "100以内的进位加法", 2, {{10, 99}}, 0, 100, "+", carry},
    {"二年级上", "100以内的退位减法", 2, {{10, 99}}, 0, 100, "-", borrow},
    {"二年级上", "100以内的连加连减", 3, {{1, 99}}, 0, 100, "+-", steps_in_range},
    {"二年级上", "表内乘法", 2, {{1, 9}}, 0, 81, "×", {}},
    {"二年级下", "表内除法", 2, {{1, 81}, {1, 9}}, 1, 9, "÷", {}},
    {"二年级下",
     "有余数的除法",
     2,
     {{1, 89}, {2, 9}},
     1,
     9,
     "÷",
     [](Options& o) { o.division = Options::Division::remainder; }},
    {"二年级下", "三位数加减三位数", 2, {{100, 999}}, 0, 2000, "+-", {}},
    {"二年级下",
     "两步混合运算",
     3,
     {{1, 100}},
     0,
     100,
     "+-×÷",
     [](Options& o) {
         // Brackets are allowed and the partial results are held within 0 to 100, as for the
         // chains above.
         o.brackets = true;
         o.partial_results = Options::PartialResults::in_answer_range;
     }},
    {"三年级上", "多位数乘一位数", 2, {{10, 999}, {2, 9}}, 0, 9999, "×", {}},
    {"三年级下",
     "除数是一位数的除法",
     2,
     {{10, 999}, {2, 9}},
     1,
     999,
     "÷",
     [](Options& o) { o.division = Options::Division::either; }},
    {"三年级下", "两位数乘两位数", 2, {{10, 99}}, 0, 9801, "×", {}},
    {"四年级上", "三位数乘两位数", 2, {{100, 999}, {10, 99}}, 0, 99999, "×", {}},
    {"四年级上",
     "除数是两位数的除法",
     2,
     {{100, 999}, {10, 99}},
     1,
     99,
     "÷",
     [](Options& o) { o.division = Options::Division::either; }},
    {"四年级下",
     "四则混合运算",
     3,
     {{1, 100}},
     0,
     1000,
     "+-×÷",
     [](Options& o) {
         // Unlike the two-step unit, the partial results here need only stay at or above zero, not
         // within the 0 to 1000 answer range.
         o.brackets = true;
         o.partial_results = Options::PartialResults::not_below_zero;
     }},
};

// Searches the table by UTF-8 name and returns the first match, so every name in the table must be
// unique. An absent name calls qFatal, which ends the whole test run rather than failing one row,
// so a unit the program has but the table lacks stops every test.
const PlannedUnit& planned(const QString& name) {
    for (const PlannedUnit& unit : planned_units)
        if (QString::fromUtf8(unit.name) == name)
            return unit;
    qFatal("no planned unit %s", qPrintable(name));
}

// The further conditions the plan names, every other at its default but for the repeats a drill
// sheet needs when the unit is small.
Options options_of(const PlannedUnit& unit) {
    // Repeats are allowed because some units admit fewer than 90 distinct questions. For example,
    // two operands from 0 to 10 with sums of at most 10 give only 66 sums, yet
    // units_are_the_plan_s still fills 90 questions.
    Options options;
    options.reuse_when_short = true;
    if (unit.further)
        unit.further(options);
    return options;
}

// Each operand's bounds, one range repeated for every operand.
OperandBounds bounds_of(const PlannedUnit& unit) {
    // The loop pads only up to most_operands. With {{11, 18}, {2, 9}} the first two operands keep
    // their own ranges and any later operand gets 11 to 18. A single range goes to every operand.
    OperandBounds bounds = unit.ranges;
    while (bounds.size() < most_operands)
        bounds << unit.ranges.front();
    return bounds;
}

// The panel's shared operand range is given as 0 to 0. The operand limits reach what_is_wrong_on
// separately, through bounds_of.
PlainConditions panel_of(const PlannedUnit& unit, int count) {
    return ::panel_of(unit.operands, QString::fromUtf8(unit.operators), 0, 0, unit.answer_low,
                      unit.answer_high, count);
}

// A section of the program's own unit.
Section unit_section(const QString& name, int count) {
    // A name unknown to the program ends the run through qFatal.
    const SchoolUnit* unit = find_school_unit(name);
    if (unit == nullptr)
        qFatal("no unit %s", qPrintable(name));
    // The unit's name becomes the section's title. That is what lets what_is_wrong_with find the
    // unit again and judge the section by the plan.
    return {unit->conditions, unit->options, count, name};
}

// The options default to a plain Options. A title that happened to equal a unit's name would make
// what_is_wrong_with judge the section by that unit's plan instead of by its own conditions.
Section plain_section(const PlainConditions& panel, int count, const QString& title,
                      const Options& options = {}) {
    return {panel, options, count, title};
}

// What is wrong with a section's questions, checked against its own conditions: the plan's where
// the section is a unit, else the section's.
QString what_is_wrong_with(const Section& section, const QStringList& questions) {
    // Any section titled with a unit's name is judged by the tests' own table, not by the
    // conditions and options the program stores for the unit. A wrong entry in the program
    // therefore shows up here.
    if (find_school_unit(section.title) != nullptr) {
        const PlannedUnit& unit = planned(section.title);
        return what_is_wrong_on(questions, panel_of(unit, section.count), options_of(unit),
                                bounds_of(unit));
    }
    // A plain section is judged by its own panel, with each operand's bounds taken from that
    // panel.
    return what_is_wrong_on(questions, section.conditions, section.options,
                            panel_bounds(section.conditions));
}

QString question_at(const WorksheetGrid& grid, int k) {
    // k counts from 1 over the whole sheet, across all sections.
    const QuestionPlace place = grid.place(k);
    return grid.get_cell_text(place.row, place.question_column);
}

// Collects what the generation reports and stops it after stop_after reports.
class StoppingProgress final : public BuildProgress {
  public:
    // left_ counts down once per report, starting from stop_after.
    explicit StoppingProgress(int stop_after) : left_(stop_after) {}
    // The counter is decremented before the comparison. With stop_after 2, the first report leaves
    // 1 and goes on, and the second leaves 0 and stops. A stop_after of 1 or less stops at the
    // first report.
    bool go_on(int, int) override { return --left_ > 0; }

  private:
    int left_;
};

} // namespace

// grid_ is shared by the test functions. Each one generates into it before reading it back, so
// nothing carries over from one test to the next.
class SectionsTest : public QObject {
    Q_OBJECT
  private slots:
    void the_terms_hold_their_units_in_order();
    void units_are_the_plan_s_data();
    void units_are_the_plan_s();

    void rows_place_headings_and_questions_data();
    void rows_place_headings_and_questions();

    void sections_keep_to_their_own_conditions_data();
    void sections_keep_to_their_own_conditions();
    void shuffled_sections_mix_without_headings();
    void a_short_section_does_not_stop_the_others();
    void a_stopped_generation_leaves_the_later_sections_empty();
    void no_repeats_hold_within_a_section();
    void copies_are_drawn_anew_from_the_sections();
    void a_new_layout_moves_each_heading_with_its_section();
    void answers_and_grading_cover_every_section();

  private:
    // Filled by generate_sections and changed in place by change_layout.
    WorksheetGrid grid_;
};

void SectionsTest::the_terms_hold_their_units_in_order() {
    // The terms must come back in school order, first grade first.
    QCOMPARE(school_terms(), (QStringList{"一年级上", "一年级下", "二年级上", "二年级下",
                                          "三年级上", "三年级下", "四年级上", "四年级下"}));
    QStringList program, plan;
    // Joining term and name with '·' makes a unit moved to another term fail, as well as one
    // renamed or reordered.
    for (const SchoolUnit& unit : school_units())
        program << unit.term + u'·' + unit.name;
    for (const PlannedUnit& unit : planned_units)
        plan << QString::fromUtf8(unit.term) + u'·' + QString::fromUtf8(unit.name);
    QCOMPARE(program, plan);
}

void SectionsTest::units_are_the_plan_s_data() {
    QTest::addColumn<QString>("name");
    for (const PlannedUnit& unit : planned_units)
        QTest::newRow(unit.name) << QString::fromUtf8(unit.name);
}

// The unit sets what the plan names and nothing else, and a sheet of it holds only questions the
// plan admits, checked by the tests' own arithmetic.
void SectionsTest::units_are_the_plan_s() {
    QFETCH(QString, name);
    const PlannedUnit& plan = planned(name);
    const SchoolUnit* unit = find_school_unit(name);
    QVERIFY(unit);
    const PlainConditions& panel = unit->conditions;
    // The panel holds its fields as text, so the plan's numbers are turned into strings before
    // comparing.
    QCOMPARE(panel.operand_count, QString::number(plan.operands));
    QCOMPARE(panel.answer_low, QString::number(plan.answer_low));
    QCOMPARE(panel.answer_high, QString::number(plan.answer_high));
    QString ticked;
    // The loop runs in the fixed order + - × ÷, so the ticked signs spell the plan's operator
    // string exactly.
    for (const auto& [op, on] : {std::pair{u'+', panel.plus}, std::pair{u'-', panel.minus},
                                 std::pair{u'×', panel.times}, std::pair{u'÷', panel.divide}})
        if (on)
            ticked += QChar(op);
    QCOMPARE(ticked, QString::fromUtf8(plan.operators));
    // The plan's further conditions, plus per-operand ranges when the plan gives more than one
    // range.
    Options expected = options_of(plan);
    if (plan.ranges.size() == 1) {
        QCOMPARE(panel.operand_low, QString::number(plan.ranges[0].first));
        QCOMPARE(panel.operand_high, QString::number(plan.ranges[0].second));
    } else {
        expected.ranges_per_operand = true;
        for (qsizetype i = 0; i < plan.ranges.size(); ++i)
            expected.operand_ranges[std::size_t(i)] =
                OperandRange{int(plan.ranges[i].first), int(plan.ranges[i].second)};
    }
    // The whole Options value is compared, so any condition the program sets but the plan does not
    // name fails here.
    QCOMPARE(unit->options, expected);

    // Every unit fills a sheet of 90, the small ones with their questions again.
    for (const int seed : {5, 77}) {
        seed_random(std::uint64_t(seed));
        // A single section, not shuffled. The result must report 90 asked, 90 made and no reason
        // for being short, even for the units that need repeats.
        const DrawnSections drawn = generate_sections({{unit_section(name, 90)}, false}, grid_);
        QCOMPARE(drawn.results.front(), (GenerationResult{90, 90, ShortReason::none}));
        QStringList questions;
        for (int k = 1; k <= grid_.question_count(); ++k)
            questions << question_at(grid_, k);
        // A fresh section is built with the same title, so the questions are judged by the plan's
        // table.
        const QString wrong = what_is_wrong_with(unit_section(name, 90), questions);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void SectionsTest::rows_place_headings_and_questions_data() {
    QTest::addColumn<SheetLayout>("layout");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("pages");
    // Two headings on a page of 30 rows leave 28 rows of questions: 84 questions fill them.
    QTest::newRow("two on a page") << SheetLayout{} << QList<int>{42, 42} << 1;
    // At three a row, 42 and 43 questions need 14 and 15 rows. Together with the two headings that
    // is one row more than a page holds, so a second page begins.
    QTest::newRow("one more question") << SheetLayout{} << QList<int>{42, 43} << 2;
    // The first section ends on row 29 of the page: the second heading would be its last row,
    // so it begins the next page.
    QTest::newRow("heading pushed on") << SheetLayout{} << QList<int>{84, 10} << 2;
    // Small sections mixed with larger ones; the section of 100 questions needs 34 rows, more than
    // one page can hold, so it runs across a page break.
    QTest::newRow("ten sections") << SheetLayout{} << QList<int>{1, 2, 3, 4, 5, 90, 7, 8, 9, 100}
                                  << 3;
    // Two a row and ten rows a page, so a page has 12 rows in all. Section one takes its heading
    // on row 2 and rows 3 to 10. Row 11 is a page's last row, so the second heading moves to row
    // 14. The third section ends on row 21, which is on page 1, so there are 2 pages.
    QTest::newRow("two a row, ten rows") << SheetLayout{2, 10} << QList<int>{15, 3, 7} << 2;
    // A single section of 1000 questions, 334 rows at three a row, spread across pages with no
    // heading but the first.
    QTest::newRow("a long section") << SheetLayout{} << QList<int>{1000} << 12;
}

// Worked out by hand: each heading row is followed by its section's rows, the questions run
// across each row from the left and are numbered from 1 over the sheet, and no page ends on a
// heading.
void SectionsTest::rows_place_headings_and_questions() {
    QFETCH(SheetLayout, layout);
    QFETCH(QList<int>, counts);
    QFETCH(int, pages);
    std::vector<SectionHeading> headings;
    // Headings read 第1组, 第2组 and so on, numbered from the size of the list before each push.
    for (const int count : counts)
        headings.push_back({QStringLiteral("第%1组").arg(headings.size() + 1), count});
    const SheetRows rows(layout, headings, true);
    QCOMPARE(rows.pages(), pages);

    // Each page has two rows beyond its question rows. next_row never stops on the first two rows
    // of a page.
    const int page_rows = layout.question_rows + 2;
    int row = 2; // the first question row of page 0
    int k = 0;
    // Stepping onto a row that is a multiple of page_rows jumps two rows, past the first two rows
    // of the new page.
    const auto next_row = [&] {
        ++row;
        if (row % page_rows == 0)
            row += 2;
    };
    for (int i = 0; i < int(counts.size()); ++i) {
        // A heading never takes a page's last row, where it would stand alone. In that case it
        // moves down to the next page.
        if (row % page_rows == page_rows - 1)
            next_row();
        QCOMPARE(rows.heading_row(i), row);
        QVERIFY(row % page_rows != page_rows - 1);
        for (int j = 0; j < counts[i]; ++j) {
            ++k;
            // j counts within the section, so each section starts a fresh row and a new row begins
            // after every questions_per_row questions.
            if (j % layout.questions_per_row == 0)
                next_row();
            const QuestionPlace place = rows.place(k);
            QCOMPARE(place.row, row);
            // The page follows from the row alone, because every page has page_rows rows.
            QCOMPARE(place.page, row / page_rows);
            // Each question takes three columns, with its number in the first. So slot s in a row
            // has its number at column 3s.
            QCOMPARE(place.number_column, j % layout.questions_per_row * 3);
            QCOMPARE(rows.section_of(k), i);
        }
        // Steps past the section's last row, so the next heading gets a row of its own.
        next_row();
    }
    // Numbers run on across sections, so the last k is the total over the sheet.
    QCOMPARE(rows.question_count(), k);

    // Laid out: each heading across the sheet, bold, in the body's type; the numbers in place.
    WorksheetGrid grid;
    grid.set_layout(layout, QStringLiteral("标题"));
    lay_out_worksheet(grid, rows);
    // The grid always holds whole pages.
    QCOMPARE(grid.row_count(), pages * page_rows);
    for (int i = 0; i < int(counts.size()); ++i) {
        const int heading = rows.heading_row(i);
        QCOMPARE(grid.get_cell_text(heading, 0), headings[std::size_t(i)].text);
        // The heading spans every column of the layout.
        QCOMPARE(grid.columnSpan(heading, 0), layout.columns());
        QCOMPARE(grid.sheet().format(heading, 0).font_style, std::uint8_t(font_bold));
        QCOMPARE(grid.sheet().format(heading, 0).font_size, layout.body_font_size());
        // The heading cell is marked read_only, as well as bold and in the body's type size.
        QVERIFY(grid.sheet().format(heading, 0).read_only);
    }
    for (int n = 1; n <= k; ++n)
        QCOMPARE(grid.get_cell_text(rows.place(n).row, rows.place(n).number_column),
                 QString::number(n));
}

void SectionsTest::sections_keep_to_their_own_conditions_data() {
    QTest::addColumn<std::vector<Section>>("sections");
    // Converts the UTF-8 unit name before building the section.
    const auto unit = [](const char* name, int count) {
        return unit_section(QString::fromUtf8(name), count);
    };
    // Two units whose operands each have their own range.
    QTest::newRow("two units") << std::vector<Section>{unit("20以内的退位减法", 20),
                                                       unit("两位数加一位数", 20)};
    // Plain titles that are not unit names, so each section is judged by its own panel.
    QTest::newRow("80 within 20 and 20 within 100") << std::vector<Section>{
        plain_section(::panel_of(2, "+-", 0, 20, 0, 20), 80, QStringLiteral("20以内")),
        plain_section(::panel_of(2, "+-", 0, 100, 0, 100), 20, QStringLiteral("100以内"))};
    std::vector<Section> ten;
    // Ten units, because heading numbers come from the ten numerals 一 to 十, one per section index.
    for (const char* name :
         {"10以内的加法", "20以内的进位加法", "10以内的连加连减", "表内乘法", "表内除法",
          "有余数的除法", "两步混合运算", "多位数乘一位数", "除数是两位数的除法", "四则混合运算"})
        ten.push_back(unit(name, 37));
    QTest::newRow("ten units") << ten;
    // Fill-in-the-blank form with repeats forbidden. Products of 1 to 9 give 81 ordered pairs,
    // more than the 30 asked.
    Options blanks;
    blanks.form = Options::Form::blank;
    blanks.no_repeats = true;
    QTest::newRow("blanks and four operands") << std::vector<Section>{
        plain_section(::panel_of(2, "×", 1, 9, 1, 81), 30, QStringLiteral("填空"), blanks),
        plain_section(::panel_of(4, "+-", 0, 30, 0, 50), 31, QStringLiteral("四个数"))};
}

void SectionsTest::sections_keep_to_their_own_conditions() {
    QFETCH(std::vector<Section>, sections);
    seed_random(31);
    // false keeps the sections in order under their own headings. The shuffled sheet passes true
    // instead.
    const SheetSections sheet{sections, false};
    const DrawnSections drawn = generate_sections(sheet, grid_);
    QCOMPARE(grid_.question_count(), sheet.question_count());
    int k = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        // Every section must be made in full, with the default reason.
        QCOMPARE(drawn.results[i], (GenerationResult{section.count, section.count, {}}));
        // For example, the second section of "two units" must read 二、两位数加一位数（20题）.
        QCOMPARE(grid_.get_cell_text(grid_.rows().heading_row(int(i)), 0),
                 QStringLiteral("%1、%2（%3题）")
                     .arg(QStringLiteral("一二三四五六七八九十").mid(int(i), 1), section.title)
                     .arg(section.count));
        QStringList questions;
        // k runs on from the previous section, so each section starts at the number after the last
        // one.
        for (int j = 0; j < section.count; ++j) {
            ++k;
            const QuestionPlace place = grid_.place(k);
            QCOMPARE(grid_.get_cell_text(place.row, place.number_column), QString::number(k));
            questions << question_at(grid_, k);
        }
        // The grid must hold what the draw reports for each section, in the same order.
        QCOMPARE(questions, drawn.by_section[i]);
        const QString wrong = what_is_wrong_with(section, questions);
        QVERIFY2(wrong.isEmpty(), qPrintable(section.title + ": " + wrong));
    }
}

// Without headings, every section's questions in their counts, in one random order.
void SectionsTest::shuffled_sections_mix_without_headings() {
    // The two sections use different signs with non-negative operands, so filtering by "+" or "×"
    // later splits the sheet back into its sections.
    const Section sums = plain_section(::panel_of(2, "+", 0, 10, 0, 20), 20, QStringLiteral("加"));
    const Section products =
        plain_section(::panel_of(2, "×", 1, 9, 1, 81), 30, QStringLiteral("乘"));
    seed_random(8);
    const DrawnSections drawn = generate_sections({{sums, products}, true}, grid_);
    // The sheet still knows its sections but gives them no headings.
    QVERIFY(grid_.rows().has_sections());
    QVERIFY(!grid_.rows().headed());
    QCOMPARE(grid_.sheet().merges().size(), std::size_t(1)); // the title row alone
    QStringList on_sheet;
    for (int k = 1; k <= 50; ++k) {
        // Without headings, every question sits where it would on a plain sheet.
        QCOMPARE(grid_.place(k), question_place(k));
        on_sheet << question_at(grid_, k);
    }
    const QStringList with_plus = on_sheet.filter(QStringLiteral("+"));
    const QStringList with_times = on_sheet.filter(QStringLiteral("×"));
    QCOMPARE(with_plus.size(), 20);
    QCOMPARE(with_times.size(), 30);
    QVERIFY(what_is_wrong_with(sums, with_plus).isEmpty());
    QVERIFY(what_is_wrong_with(products, with_times).isEmpty());
    // The order depends on the random draws; with seed 8 fixed, this outcome is the same on every
    // run.
    QVERIFY2(on_sheet != drawn.by_section[0] + drawn.by_section[1], "the order was not shuffled");
    // Shuffling changes only the order: sorted, the sheet and the draws hold the same texts.
    QStringList sorted = on_sheet, drawn_sorted = drawn.by_section[0] + drawn.by_section[1];
    sorted.sort();
    drawn_sorted.sort();
    QCOMPARE(sorted, drawn_sorted);
}

void SectionsTest::a_short_section_does_not_stop_the_others() {
    const Section full = plain_section(::panel_of(2, "+", 0, 10, 0, 20), 10, QStringLiteral("一"));
    // 0 to 3 with "+" makes 16 questions at most, and none with repeats forbidden beyond them.
    Options no_repeats;
    no_repeats.no_repeats = true;
    // Four numbers from 0 to 3 give 4 × 4 = 16 sums, so 20 asked with repeats forbidden yields 16.
    const Section short_one =
        plain_section(::panel_of(2, "+", 0, 3, 0, 20), 20, QStringLiteral("二"), no_repeats);
    // Sums of 0 to 5 reach at most 10, so no sum lies between 100 and 200 and none is made.
    const Section empty =
        plain_section(::panel_of(2, "+", 0, 5, 100, 200), 5, QStringLiteral("三"));
    seed_random(4);
    // Numbers 1 to 10, 11 to 30, 31 to 35 and 36 to 45 belong to the four sections. Rows are laid
    // out for the counts asked, not for the counts made.
    const DrawnSections drawn = generate_sections({{full, short_one, empty, full}, false}, grid_);
    QCOMPARE(drawn.results[0], (GenerationResult{10, 10, ShortReason::none}));
    QCOMPARE(drawn.results[1], (GenerationResult{20, 16, ShortReason::too_few_admitted}));
    QCOMPARE(drawn.results[2], (GenerationResult{5, 0, ShortReason::too_few_admitted}));
    QCOMPARE(drawn.results[3], (GenerationResult{10, 10, ShortReason::none}));
    // The short section keeps its rows; the one after it begins under its own heading.
    QCOMPARE(question_at(grid_, 10 + 17), QString());
    // Question 36 opens the fourth section. It is filled even though the two sections before it
    // came short.
    QVERIFY(!question_at(grid_, 10 + 20 + 5 + 1).isEmpty());
    // The fourth heading is numbered 四 even though the third section made nothing, and it reuses
    // the title 一.
    QCOMPARE(grid_.get_cell_text(grid_.rows().heading_row(3), 0), QStringLiteral("四、一（10题）"));
}

void SectionsTest::a_stopped_generation_leaves_the_later_sections_empty() {
    // The first section samples for long enough to report: three operands, only "÷".
    const Section slow =
        plain_section(::panel_of(3, "÷", 0, 1000, 0, 1000), 2000, QStringLiteral("慢"));
    const Section quick = plain_section(::panel_of(2, "+", 0, 10, 0, 20), 10, QStringLiteral("快"));
    seed_random(2);
    // The generation stops at its second report.
    StoppingProgress stop(2);
    const DrawnSections drawn = generate_sections({{slow, quick}, false}, grid_, stop);
    QVERIFY(drawn.cancelled());
    QCOMPARE(drawn.results[0].why_short, ShortReason::cancelled);
    // The second section is never begun: nothing made, and it too is marked cancelled.
    QCOMPARE(drawn.results[1], (GenerationResult{10, 0, ShortReason::cancelled}));
    // The grid still holds places for every question asked, 2000 + 10.
    QCOMPARE(grid_.question_count(), 2010);
}

void SectionsTest::no_repeats_hold_within_a_section() {
    Options no_repeats;
    no_repeats.no_repeats = true;
    // Sums of two numbers from 0 to 9 give 100 ordered pairs, all at most 18, enough for 60
    // distinct questions. The same section is used twice.
    const Section a =
        plain_section(::panel_of(2, "+", 0, 9, 0, 20), 60, QStringLiteral("甲"), no_repeats);
    seed_random(10);
    const DrawnSections drawn = generate_sections({{a, a}, false}, grid_);
    for (const QStringList& questions : drawn.by_section) {
        // Each section has no repeats within itself. The same question may appear in both
        // sections.
        QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), 60);
        QVERIFY(what_is_wrong_with(a, questions).isEmpty());
    }
}

void SectionsTest::copies_are_drawn_anew_from_the_sections() {
    const SheetSections sheet{{unit_section(QStringLiteral("表内乘法"), 12),
                               unit_section(QStringLiteral("100以内的退位减法"), 15)},
                              false};
    seed_random(12);
    // Three copies are drawn without a grid; each is written to a grid of its own below.
    const std::vector<DrawnSections> copies = draw_section_sheets(sheet, 3);
    QCOMPARE(copies.size(), std::size_t(3));
    QSet<QStringList> different;
    for (const DrawnSections& copy : copies) {
        QCOMPARE(copy.questions.size(), 27);
        // A copy's question list is its sections' lists joined in order: 12 + 15 = 27.
        QCOMPARE(copy.questions, copy.by_section[0] + copy.by_section[1]);
        for (std::size_t i = 0; i < 2; ++i)
            QVERIFY(what_is_wrong_with(sheet.sections[i], copy.by_section[i]).isEmpty());
        different << copy.questions;
        WorksheetGrid grid;
        // write_sheet returns how many questions it wrote, and lays the headings out from the
        // sheet's sections.
        QCOMPARE(write_sheet(grid, copy.questions, sheet), 27);
        QCOMPARE(grid.get_cell_text(grid.rows().heading_row(1), 0),
                 QStringLiteral("二、100以内的退位减法（15题）"));
    }
    // All three copies differ as whole lists.
    QCOMPARE(different.size(), 3);
}

void SectionsTest::a_new_layout_moves_each_heading_with_its_section() {
    const SheetSections sheet{{unit_section(QStringLiteral("10以内的加法"), 50),
                               unit_section(QStringLiteral("10以内的减法"), 40)},
                              false};
    seed_random(14);
    generate_sections(sheet, grid_);
    QStringList before;
    for (int k = 1; k <= 90; ++k)
        before << question_at(grid_, k);
    // The layout changes to two a row and ten rows a page. The questions already drawn must stay;
    // only their places move.
    change_layout(grid_, SheetLayout{2, 10}, QStringLiteral("新标题"));
    QCOMPARE(grid_.rows().pages(), 5); // 26 rows with a heading, 21 with the other, 10 a page
    for (int i = 0; i < 2; ++i) {
        const int heading = grid_.rows().heading_row(i);
        QCOMPARE(grid_.get_cell_text(heading, 0), section_headings(sheet)[std::size_t(i)].text);
        // Six columns: two questions a row at three columns each.
        QCOMPARE(grid_.columnSpan(heading, 0), 6);
        // Questions 1 and 51 open the two sections; each sits on the row straight below its
        // heading, in the first slot.
        const QuestionPlace first = grid_.place(i == 0 ? 1 : 51);
        QCOMPARE(first.row, heading + 1);
        QCOMPARE(first.number_column, 0);
    }
    // Every question keeps its text and its number.
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(question_at(grid_, k), before[k - 1]);
}

// Answers and grading visit every question of every section, past a short section's empty
// cells, whatever count they are handed.
void SectionsTest::answers_and_grading_cover_every_section() {
    const Section empty =
        plain_section(::panel_of(2, "+", 0, 5, 100, 200), 3, QStringLiteral("空"));
    const Section sums = plain_section(::panel_of(2, "+", 0, 10, 0, 20), 7, QStringLiteral("加"));
    seed_random(3);
    generate_sections({{empty, sums}, false}, grid_);
    // Handed a count of 1, below the sheet's 10 questions, yet every sum must be answered.
    answer_or_grade(grid_, 1, false);
    for (int k = 4; k <= 10; ++k) {
        const QuestionPlace place = grid_.place(k);
        const QString question = grid_.get_cell_text(place.row, place.question_column);
        // Each answer is checked against the evaluator's own value for the question.
        const Worked worked = work_question(*parse_question(question), 0);
        QCOMPARE(grid_.get_cell_text(place.row, place.answer_column),
                 QString::number(*worked.value));
    }
    const QuestionPlace last = grid_.place(10);
    // Sums here are at most 20, so 99 is wrong for question 10.
    grid_.set_cell_text(last.row, last.answer_column, QStringLiteral("99"));
    answer_or_grade(grid_, 0, true);
    // The wrong answer turns red, while question 9's answer, filled by the program, stays white.
    QCOMPARE(grid_.sheet().format(last.row, last.answer_column).back_colour, colour_red);
    QCOMPARE(grid_.sheet().format(grid_.place(9).row, grid_.place(9).answer_column).back_colour,
             colour_white);
}

QTEST_MAIN(SectionsTest)
#include "sections_test.moc"
