// The answer action on small hand-written sheets: which cells it visits, what it writes, and
// the colours grading leaves.

#include "support/conditions.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <set>

namespace {

// Tests the answer action on a freshly laid-out worksheet: each test writes question text into
// question cells, sometimes types answers beside them, runs answer_or_grade with a panel of
// conditions, then reads the answer cell and its format. With grading off, the action writes each
// value in blue text; with grading on, it leaves the typed text and its black colour alone and
// sets the background to white or red. A model tester watches the grid's model throughout, and
// init lays the sheet out again before every test and every data row.
constexpr BgrColour black = colour_black;
constexpr BgrColour blue = colour_blue;
constexpr BgrColour red = colour_red;
constexpr BgrColour white = colour_white;

// The tests number questions from 1; question_place gives the row and question column, and every
// helper here takes the answer cell as the column just right of the question.
int row_of(int k) {
    return question_place(k).row;
}
int column_of(int k) {
    return question_place(k).question_column;
}

// The question count goes in as text, the way a box holds it, and the operand count defaults to
// "2"; every other condition keeps its default.
PlainConditions panel(int question_count, bool grading, const QString& operand_count = "2") {
    PlainConditions p;
    p.question_count = QString::number(question_count);
    p.grading = grading;
    p.operand_count = operand_count;
    return p;
}

} // namespace

class AnswersTest : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void each_question_is_valued_by_its_own_text_data();
    void each_question_is_valued_by_its_own_text();
    void pages_are_walked_up_to_the_count_data();
    void pages_are_walked_up_to_the_count();
    void grading_marks_what_is_wrong_data();
    void grading_marks_what_is_wrong();
    void grading_again_shows_the_truth();
    void a_count_beyond_the_sheet_ends_with_the_sheet();
    void nothing_changes_before_the_first_generation();

  private:
    // Types into the answer cell as a pupil would, without the blue colour the answer action uses.
    void put_answer(int k, const QString& text) {
        grid_.set_cell_text(row_of(k), column_of(k) + 1, text);
    }
    QString answer(int k) const { return grid_.get_cell_text(row_of(k), column_of(k) + 1); }
    const CellFormat& answer_format(int k) const {
        return grid_.sheet().format(row_of(k), column_of(k) + 1);
    }

    // Declared before tester_ because members are built in declaration order and tester_ takes
    // this grid's model when it is built.
    WorksheetGrid grid_;
    // Watches the model through every answering and grading of these tests.
    QAbstractItemModelTester tester_{grid_.model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// The last test relies on this layout alone leaving every answer cell empty and every format at
// its default.
void AnswersTest::init() {
    lay_out_worksheet(grid_, 90);
}

// value is the text the answer cell must end with; "-1" stands for a question with no whole
// answer, such as 6÷4×2, whose first step leaves a remainder, or "12=", which has no operator.
// Division alone gives quotient and remainder: 6÷4 gives 1……2.
void AnswersTest::each_question_is_valued_by_its_own_text_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("operand_count_box");
    QTest::addColumn<QString>("value");

    QTest::newRow("sum") << "7+5="
                         << "2"
                         << "12";
    QTest::newRow("difference below 0") << "3-4="
                                        << "2"
                                        << "-1";
    QTest::newRow("quotient and remainder") << "6÷4="
                                            << "2"
                                            << "1……2";
    QTest::newRow("inexact quotient of three") << "6÷4×2="
                                               << "3"
                                               << "-1";
    QTest::newRow("a blank") << "3+（　）=7"
                             << "2"
                             << "4";
    QTest::newRow("brackets") << "(3+4)×2="
                              << "2"
                              << "14";
    QTest::newRow("four operands, box says 2") << "1+2+3+4="
                                               << "2"
                                               << "10";
    QTest::newRow("negative first operand") << "-3-2="
                                            << "2"
                                            << "-5";
    QTest::newRow("negative second operand") << "3×-2="
                                             << "2"
                                             << "-6";
    // From here on the box's count disagrees with the question's own operand count.
    QTest::newRow("two operands, box says 3") << "7+5="
                                              << "3"
                                              << "12";
    QTest::newRow("three operands, box says 2") << "1+2×3="
                                                << "2"
                                                << "7";
    QTest::newRow("three operands, box says 4") << "12÷3×2="
                                                << "4"
                                                << "8";
    QTest::newRow("a-b-c below 0") << "2-5-3="
                                   << "3"
                                   << "-6";
    QTest::newRow("no operator at all") << "12="
                                        << "2"
                                        << "-1";
}

// The box's operand count is set to something else on purpose: the answer must not change.
void AnswersTest::each_question_is_valued_by_its_own_text() {
    QFETCH(QString, question);
    QFETCH(QString, operand_count_box);
    QFETCH(QString, value);
    // Only question 1 gets text, and its answer cell starts empty.
    grid_.set_cell_text(row_of(1), column_of(1), question);

    answer_or_grade(grid_, panel(1, false, operand_count_box));
    QCOMPARE(answer(1), value);
    QCOMPARE(answer_format(1).text_colour, blue);

    // Grading right after answering must find the written value correct, so the background stays
    // white.
    answer_or_grade(grid_, panel(1, true, operand_count_box));
    QCOMPARE(answer_format(1).back_colour, white);
}

// answered holds pairs of first and last question. A page holds 90 questions, so in the row with
// empty cells 5 and 150 on a 200-question sheet, page 1 stops after 4, page 2 runs 91 to 149, and
// page 3 gives 181 to 200.
void AnswersTest::pages_are_walked_up_to_the_count_data() {
    QTest::addColumn<int>("laid_out");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("empty_questions");
    QTest::addColumn<QList<int>>("answered"); // pairs: first and last question of each stretch

    QTest::newRow("exactly one page") << 90 << 90 << QList<int>{} << QList<int>{1, 90};
    QTest::newRow("100 questions, into page 1") << 200 << 100 << QList<int>{} << QList<int>{1, 100};
    QTest::newRow("count lowered after the layout")
        << 200 << 37 << QList<int>{} << QList<int>{1, 37};
    QTest::newRow("an empty cell ends its page, not the sheet")
        << 200 << 200 << QList<int>{5, 150} << QList<int>{1, 4, 91, 149, 181, 200};
    QTest::newRow("an empty third question ends its row too")
        << 180 << 180 << QList<int>{93} << QList<int>{1, 92};
    QTest::newRow("count of 0 answers nothing") << 90 << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("negative count answers nothing") << 90 << -3 << QList<int>{} << QList<int>{};
}

void AnswersTest::pages_are_walked_up_to_the_count() {
    QFETCH(int, laid_out);
    QFETCH(int, count);
    QFETCH(QList<int>, empty_questions);
    QFETCH(QList<int>, answered);
    lay_out_worksheet(grid_, laid_out);
    // Every question except the empty ones reads "k+1=", so its answer is k+1, and the answer
    // tells which question was written.
    for (int k = 1; k <= laid_out; ++k) {
        if (!empty_questions.contains(k))
            grid_.set_cell_text(row_of(k), column_of(k), QStringLiteral("%1+1=").arg(k));
    }
    std::set<int> expected;
    // i + 1 < size skips a trailing unpaired number, and an empty list expects nothing answered.
    for (qsizetype i = 0; i + 1 < answered.size(); i += 2)
        for (int k = answered[i]; k <= answered[i + 1]; ++k)
            expected.insert(k);

    answer_or_grade(grid_, panel(count, false));
    for (int k = 1; k <= laid_out; ++k) {
        const bool written = expected.count(k) > 0;
        QCOMPARE(answer(k), written ? QString::number(k + 1) : QString());
        // A skipped cell keeps the black text it was laid out with.
        QCOMPARE(answer_format(k).text_colour, written ? blue : black);
    }
}

// Full-width digits and signs, spaces around the number, "-0" for zero, "-1" where there is no
// whole answer, and a remainder written with 余 all count as right; an empty cell, a lone sign or
// any trailing letter counts as wrong.
void AnswersTest::grading_marks_what_is_wrong_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<BgrColour>("background");

    QTest::newRow("right") << "7+5="
                           << "12" << white;
    QTest::newRow("wrong") << "7+5="
                           << "13" << red;
    QTest::newRow("full-width digits") << "7+5="
                                       << "１２" << white;
    QTest::newRow("with spaces around") << "7+5="
                                        << " 12 " << white;
    QTest::newRow("number then a letter") << "7+5="
                                          << "12a" << red;
    QTest::newRow("full-width minus, right") << "3-4="
                                             << "－１" << white;
    QTest::newRow("negative, right") << "3-4="
                                     << "-1" << white;
    QTest::newRow("no valid value, -1 typed") << "6÷4×2="
                                              << "-1" << white;
    QTest::newRow("quotient and remainder") << "6÷4="
                                            << "1……2" << white;
    QTest::newRow("quotient and remainder with 余") << "6÷4="
                                                    << "1 余 2" << white;
    QTest::newRow("the quotient alone") << "6÷4="
                                        << "1" << red;
    QTest::newRow("-1 for a remainder") << "6÷4="
                                        << "-1" << red;
    QTest::newRow("exact, with ……0") << "8÷4="
                                     << "2……0" << white;
    QTest::newRow("a blank's value") << "（　）-3=4"
                                     << "7" << white;
    QTest::newRow("zero typed for zero") << "5-5="
                                         << "0" << white;
    QTest::newRow("empty for zero") << "5-5="
                                    << "" << red;
    QTest::newRow("spaces for zero") << "5-5="
                                     << "   " << red;
    QTest::newRow("letters for zero") << "5-5="
                                      << "abc" << red;
    QTest::newRow("lone sign for zero") << "5-5="
                                        << "-" << red;
    QTest::newRow("letters before digits for zero") << "5-5="
                                                    << "a0" << red;
    QTest::newRow("empty for twelve") << "7+5="
                                      << "" << red;
    QTest::newRow("minus zero for zero") << "5-5="
                                         << "-0" << white;

    // Only a whole number and nothing else is right, and it is never read modulo 2^32.
    const QList<std::pair<const char*, QString>> right_for_17 = {
        {"17", "17"},   {"17 with spaces", " 17 "}, {"+17", "+17"},
        {"017", "017"}, {"full-width 17", "１７"},  {"17 with ideographic spaces", "　17　"},
    };
    // Every row here asks 15+2=, so only the typed text varies.
    for (const auto& [name, typed] : right_for_17)
        QTest::newRow(name) << "15+2=" << typed << white;
    // 4294967313 is 2^32 + 17 and 18446744073709551633 is 2^64 + 17: read with wrapping, either
    // would come out as 17 and be marked right.
    const QList<std::pair<const char*, QString>> wrong_for_17 = {
        {"17.9", "17.9"},
        {"17 5", "17 5"},
        {"17abc", "17abc"},
        {"2^32 + 17", "4294967313"},
        {"2^64 + 17", "18446744073709551633"},
        {"-17", "-17"},
        {"empty for 17", ""},
        {"+ 17", "+ 17"},
        {"17.0", "17.0"},
    };
    for (const auto& [name, typed] : wrong_for_17)
        QTest::newRow(name) << "15+2=" << typed << red;
}

void AnswersTest::grading_marks_what_is_wrong() {
    QFETCH(QString, question);
    QFETCH(QString, typed);
    QFETCH(BgrColour, background);
    grid_.set_cell_text(row_of(1), column_of(1), question);
    put_answer(1, typed);

    // Grading must not touch the typed text or its colour, only the background.
    answer_or_grade(grid_, panel(1, true));
    QCOMPARE(answer_format(1).back_colour, background);
    QCOMPARE(answer(1), typed);
    QCOMPARE(answer_format(1).text_colour, black);
}

// A corrected answer loses its mark; writing the answers afterwards keeps the marks that stand.
void AnswersTest::grading_again_shows_the_truth() {
    for (int k = 1; k <= 3; ++k)
        grid_.set_cell_text(row_of(k), column_of(k), QStringLiteral("%1+%1=").arg(k));
    put_answer(1, "2");
    put_answer(2, "5");
    put_answer(3, "7");
    // 1+1 typed as 2 is right, 2+2 as 5 and 3+3 as 7 are wrong.
    answer_or_grade(grid_, panel(3, true));
    QCOMPARE(answer_format(1).back_colour, white);
    QCOMPARE(answer_format(2).back_colour, red);
    QCOMPARE(answer_format(3).back_colour, red);

    // Answer 2 is corrected and answer 1 is spoiled, so the marks must follow the current text and
    // not the earlier grading.
    put_answer(2, "4");
    put_answer(1, "3");
    answer_or_grade(grid_, panel(3, true));
    QCOMPARE(answer_format(1).back_colour, red);
    QCOMPARE(answer_format(2).back_colour, white);
    QCOMPARE(answer_format(3).back_colour, red);

    // Answering overwrites answers 1 and 3 with 2 and 6 but leaves the backgrounds as the last
    // grading set them.
    answer_or_grade(grid_, panel(3, false));
    QCOMPARE(answer(1), "2");
    QCOMPARE(answer(3), "6");
    QCOMPARE(answer_format(1).back_colour, red);
    QCOMPARE(answer_format(2).back_colour, white);
    QCOMPARE(answer_format(3).back_colour, red);
}

// Every question reads "k-1=", so question 1 answers 0 and question 90 answers 89.
void AnswersTest::a_count_beyond_the_sheet_ends_with_the_sheet() {
    for (int k = 1; k <= 90; ++k)
        grid_.set_cell_text(row_of(k), column_of(k), QStringLiteral("%1-1=").arg(k));
    // With the count at the largest int, the walk must stop at the 90 laid-out questions; the row
    // count of 32 shows the sheet did not grow to fit the count.
    answer_or_grade(grid_, panel(2147483647, false));
    QCOMPARE(grid_.row_count(), 32);
    QCOMPARE(answer(1), "0");
    QCOMPARE(answer(90), "89");
}

void AnswersTest::nothing_changes_before_the_first_generation() {
    // Without any question text, neither mode may write an answer or change a format, whichever
    // runs first.
    for (const bool grading : {false, true}) {
        answer_or_grade(grid_, panel(90, grading));
        for (int k = 1; k <= 90; ++k) {
            QCOMPARE(answer(k), QString());
            QCOMPARE(answer_format(k), CellFormat{});
        }
    }
}

// QTEST_MAIN supplies main with a Qt application, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AnswersTest)

#include "answers_test.moc"
