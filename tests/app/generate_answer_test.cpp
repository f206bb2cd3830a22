// The generate and answer buttons on the real window, driven as a teacher and a pupil would:
// conditions typed into the panel, boxes ticked, buttons clicked, answers typed into the grid.
// Every answer is checked against ordinary arithmetic worked out here, not by the program's
// evaluator.

#include "app/main_window.h"
#include "support/message_box.h"
#include "support/random.h"
#include "tests/common/true_value.h"
#include "tests/common/worked_question.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <optional>
#include <set>

namespace {

// Colours compared against answer-cell formats: blue is the text colour of answers the program
// writes, and white or red is the background a graded answer gets when right or wrong.
constexpr BgrColour blue = colour_blue;
constexpr BgrColour red = colour_red;
constexpr BgrColour white = colour_white;

// Turns each digit into its full-width form by adding 0xFEE0 (for example '7', U+0037, becomes
// U+FF17) and keeps every other character as it is, so a pupil's full-width typing can be
// imitated.
QString full_width(const QString& digits) {
    QString out;
    for (const QChar c : digits)
        out += c.isDigit() ? QChar(c.unicode() + 0xFEE0) : c;
    return out;
}

} // namespace

// Each test runs against a freshly started window made in init and destroyed in cleanup. The
// private helpers reach question k, numbered from 1, through question_place, so no test needs to
// know the grid's coordinates.
class GenerateAnswerTest : public QObject {
    Q_OBJECT
  private slots:
    // Seeds the random source with a fixed value before the window exists, so the questions drawn
    // repeat from run to run.
    void init();
    void cleanup();

    void defaults_fill_every_question_cell();
    void questions_land_in_number_order_data();
    void questions_land_in_number_order();
    void three_pages_of_three_operand_questions();
    void a_short_sheet_is_said_data();
    void a_short_sheet_is_said();
    void two_generations_share_nothing();
    void the_bound_holds_whatever_the_box_says();
    void answers_follow_the_question_not_the_box();
    void a_lowered_count_answers_only_that_many();
    void a_quick_generation_shows_no_progress();
    void a_long_generation_shows_progress_and_can_be_stopped();
    void grading_what_a_pupil_typed();
    void four_and_five_operands_data();
    void four_and_five_operands();

  private:
    // Looks a line edit up by object name; findChild gives null if no child has that name.
    QLineEdit* box(const char* name) const { return window_->findChild<QLineEdit*>(name); }
    // Sends a real left click, so a check box toggles and a button fires exactly as it would for a
    // user.
    void click(const char* name) const {
        QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }
    // Types the text and then leaves with Tab, so whatever the window does when editing finishes
    // runs as it would for a user.
    void set_box(const char* name, const QString& text) const {
        type_into(box(name), text);
        leave_with_tab(box(name));
    }
    // Reads the question text of place k from the row and question column given by question_place.
    QString question(int k) const {
        return grid_->get_cell_text(question_place(k).row, question_place(k).question_column);
    }
    QString answer(int k) const {
        return grid_->get_cell_text(question_place(k).row, question_place(k).answer_column);
    }
    // Offset 0 reads the question cell; offset 1 reads the answer cell in the column to its right.
    const CellFormat& format(int k, int offset = 0) const {
        return grid_->sheet().format(question_place(k).row,
                                     question_place(k).question_column + offset);
    }
    void verify_question_cells(int k, bool placed) const;
    void type_answer(int k, const QString& text, bool press_enter = true) const;

    // The window is owned here and replaced on each init; grid_ borrows from it and must not be
    // used after cleanup.
    std::unique_ptr<MainWindow> window_;
    WorksheetGrid* grid_ = nullptr;
    std::unique_ptr<MessageRecorder> messages_;
};

void GenerateAnswerTest::init() {
    seed_random(20261212);
    messages_ = std::make_unique<MessageRecorder>();
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid_ = &window_->grid();
}

// Tears down in the reverse order of init: the window goes before the message recorder.
void GenerateAnswerTest::cleanup() {
    window_.reset();
    messages_.reset();
}

// A placed question: read-only and centred at 18 px beside an empty, editable answer cell of
// the same size. A question never placed keeps the layout's plain empty cells.
void GenerateAnswerTest::verify_question_cells(int k, bool placed) const {
    const QModelIndex answer_index =
        grid_->model()->index(question_place(k).row, question_place(k).answer_column);
    // A place beyond the questions made must still hold the default CellFormat in both the
    // question and answer cells.
    if (!placed) {
        QCOMPARE(question(k), QString());
        QCOMPARE(format(k), CellFormat{});
        QCOMPARE(format(k, 1), CellFormat{});
        return;
    }
    CellFormat expected;
    expected.font_size = 18;
    expected.alignment = CellAlignment::centred;
    expected.read_only = true;
    QCOMPARE(format(k), expected);
    // The same expected format is reused with only read_only flipped, because the answer cell must
    // match the question cell in size and alignment.
    expected.read_only = false;
    QCOMPARE(format(k, 1), expected);
    QCOMPARE(answer(k), QString());
    QVERIFY(answer_index.flags().testFlag(Qt::ItemIsEditable));
}

// Clicks the answer cell and types, as a pupil would; Enter ends the typing unless the pupil
// goes straight to a button.
void GenerateAnswerTest::type_answer(int k, const QString& text, bool press_enter) const {
    // Scrolls first so that visualRect lies inside the viewport; a place far down the sheet would
    // otherwise not be reachable by the click.
    const QModelIndex index =
        grid_->model()->index(question_place(k).row, question_place(k).answer_column);
    grid_->scrollTo(index);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(index).center());
    QCOMPARE(grid_->currentIndex(), index);
    // The focus widget is looked up again for each key, because the first keystroke can open an
    // editor that takes the focus. Only ASCII digits get a digit key code; full-width digits,
    // letters, signs and spaces go as Key_unknown carrying their text.
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, target,
                            c.isDigit() && c.unicode() < 128 ? Qt::Key(Qt::Key_0 + c.digitValue())
                                                             : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
    // Without Enter the editor stays open, leaving the entry uncommitted when a button is clicked
    // next.
    if (press_enter)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// With the panel left at its defaults one page is made: 90 questions on 32 rows.
void GenerateAnswerTest::defaults_fill_every_question_cell() {
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    QCOMPARE(grid_->row_count(), 32);
    // The defaults allow only sums whose operands and result all stay within 20.
    static const QRegularExpression sum(QStringLiteral("^(\\d+)\\+(\\d+)=$"));
    std::set<QString> seen;
    for (int k = 1; k <= 90; ++k) {
        const QRegularExpressionMatch m = sum.match(question(k));
        QVERIFY2(m.hasMatch(), qPrintable(question(k)));
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
        QVERIFY2(a <= 20 && b <= 20 && a + b <= 20, qPrintable(question(k)));
        verify_question_cells(k, true);
        QCOMPARE(grid_->get_cell_text(question_place(k).row, question_place(k).number_column),
                 QString::number(k));
        seen.insert(question(k));
    }
    // The enumerated pool holds each question once, and each is drawn at most once.
    QCOMPARE(seen.size(), std::size_t(90));

    // Every answer must equal the arithmetic worked out by true_value, written in blue on white.
    click("按钮_答案");
    for (int k = 1; k <= 90; ++k) {
        QCOMPARE(answer(k), QString::number(*true_value(question(k))));
        QCOMPARE(format(k, 1).text_colour, blue);
        QCOMPARE(format(k, 1).back_colour, white);
    }
    QCOMPARE(messages_->texts, QStringList());
}

// Each row gives a question count and the (column, row) cells of the last questions placed, in
// order.
void GenerateAnswerTest::questions_land_in_number_order_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPoint>>("last_cells"); // (column, row) of the last questions placed

    // One question sits at column 1, row 2; a second goes to column 4 of the same row, so places
    // fill across a row before going down.
    QTest::newRow("1") << 1 << QList<QPoint>{{1, 2}};
    QTest::newRow("2") << 2 << QList<QPoint>{{1, 2}, {4, 2}};
    QTest::newRow("90") << 90 << QList<QPoint>{{1, 31}, {4, 31}, {7, 31}};
    // Question 91 opens the second page at row 34, which is 32 rows below row 2, where the first
    // page starts.
    QTest::newRow("91") << 91 << QList<QPoint>{{1, 34}};
    // Traced from 91 at (1, 34): 97 to 99 take row 36, so 98 is at (4, 36), 99 at (7, 36) and 100
    // wraps to (1, 37).
    QTest::newRow("100") << 100 << QList<QPoint>{{4, 36}, {7, 36}, {1, 37}};
    QTest::newRow("180") << 180 << QList<QPoint>{{1, 63}, {4, 63}, {7, 63}};
}

// The questions fill the numbered places and no other; the third of a row is formatted like
// the first two on every page.
void GenerateAnswerTest::questions_land_in_number_order() {
    QFETCH(int, count);
    QFETCH(QList<QPoint>, last_cells);
    set_box("编辑框_题目数量", QString::number(count));
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    // Every place on every page is checked, including the empty places after count on the last
    // page.
    const int pages = pages_for(count);
    QCOMPARE(grid_->row_count(), page_rows * pages);
    for (int k = 1; k <= questions_per_page * pages; ++k) {
        verify_question_cells(k, k <= count);
        if (k <= count)
            QVERIFY(true_value(question(k)).has_value());
    }
    for (qsizetype i = 0; i < last_cells.size(); ++i) {
        // The cells in last_cells belong to the final questions; for example, count 100 with three
        // cells checks questions 98, 99 and 100.
        const int k = count - int(last_cells.size()) + 1 + int(i);
        QCOMPARE(question_place(k).question_column, last_cells[i].x());
        QCOMPARE(question_place(k).row, last_cells[i].y());
        QVERIFY(!grid_->get_cell_text(last_cells[i].y(), last_cells[i].x()).isEmpty());
    }
}

// 200 questions at 90 a page need three pages, 3 × 32 = 96 rows, and places 201 to 270 must stay
// empty.
void GenerateAnswerTest::three_pages_of_three_operand_questions() {
    set_box("编辑框_题目数量", "200");
    set_box("编辑框_运算元数", "3");
    // Clicking ticks multiplication alongside the plus that is ticked by default.
    click("选择框_乘");
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    QCOMPARE(grid_->row_count(), 96);
    static const QRegularExpression shape(QStringLiteral("^\\d+[+×]\\d+[+×]\\d+=$"));
    int products = 0;
    for (int k = 1; k <= 270; ++k) {
        verify_question_cells(k, k <= 200);
        if (k > 200)
            continue;
        QVERIFY2(shape.match(question(k)).hasMatch(), qPrintable(question(k)));
        products += question(k).contains(u'×') ? 1 : 0;
        const std::optional<long long> value = true_value(question(k));
        QVERIFY2(value && *value >= 0 && *value <= 20, qPrintable(question(k)));
    }
    // At least one product must appear, showing that the ticked × took part in drawing.
    QVERIFY(products > 0);

    click("按钮_答案");
    for (int k = 1; k <= 200; ++k) {
        QCOMPARE(answer(k), QString::number(*true_value(question(k))));
        QCOMPARE(format(k, 1).text_colour, blue);
    }
}

void GenerateAnswerTest::a_short_sheet_is_said_data() {
    QTest::addColumn<QString>("operand_count");
    QTest::addColumn<QString>("operand_high");
    QTest::addColumn<QString>("answer_low");
    QTest::addColumn<bool>("untick_plus");
    QTest::addColumn<int>("placed");
    QTest::addColumn<QString>("message");

    const QString conditions = QStringLiteral("条件允许的题目不足");
    const auto said = [](int placed, const QString& why) {
        return QStringLiteral("只生成了%1道题，其余题目为空（%2）").arg(placed).arg(why);
    };
    // Operands 0 to 5 make 6 × 6 = 36 sums, all within the answer range, so only 36 of the 90
    // places are filled.
    QTest::newRow("36 sums of 0 to 5") << "2"
                                       << "5"
                                       << "0" << false << 36 << said(36, conditions);
    // Two operands of at most 30 sum to no more than 60, so no answer can reach the lower bound of
    // 100.
    QTest::newRow("sampler finds no sum") << "2"
                                          << "30"
                                          << "100" << false << 0 << said(0, conditions);
    // Three operands of at most 5 with plus only give at most 15, again short of 100.
    QTest::newRow("three operands, no value fits") << "3"
                                                   << "5"
                                                   << "100" << false << 0 << said(0, conditions);
    // Unticking plus leaves no operator, so the message gives a different reason.
    QTest::newRow("two operands, no operator") << "2"
                                               << "20"
                                               << "0" << true << 0 << said(0, "没有选择运算符");
    QTest::newRow("three operands, no operator") << "3"
                                                 << "20"
                                                 << "0" << true << 0 << said(0, "没有选择运算符");
    QTest::newRow("four operands, no value fits") << "4"
                                                  << "5"
                                                  << "100" << false << 0 << said(0, conditions);
    QTest::newRow("five operands, no operator") << "5"
                                                << "20"
                                                << "0" << true << 0 << said(0, "没有选择运算符");
}

// The sheet is laid out and filled from what there is, the rest of the places formatted but
// empty, and the message comes once.
void GenerateAnswerTest::a_short_sheet_is_said() {
    QFETCH(QString, operand_count);
    QFETCH(QString, operand_high);
    QFETCH(QString, answer_low);
    QFETCH(bool, untick_plus);
    QFETCH(int, placed);
    QFETCH(QString, message);
    set_box("编辑框_运算元数", operand_count);
    set_box("编辑框_参数范围_大", operand_high);
    set_box("编辑框_范围_小", answer_low);
    if (untick_plus)
        click("选择框_加");
    // Changing the boxes alone must raise no message; it comes only when generating.
    QCOMPARE(messages_->texts, QStringList());

    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList{message});
    QCOMPARE(grid_->row_count(), 32);
    // Every place on the page, filled or not, carries the question format.
    for (int k = 1; k <= 90; ++k) {
        QCOMPARE(question(k).isEmpty(), k > placed);
        CellFormat formatted;
        formatted.font_size = 18;
        formatted.alignment = CellAlignment::centred;
        formatted.read_only = true;
        QCOMPARE(format(k), formatted);
    }
}

// The pool is built anew for every sheet: each of the 36 sums of 0 to 5 is on both sheets,
// drawn in another order.
void GenerateAnswerTest::two_generations_share_nothing() {
    // 36 is exactly the size of the pool for operands 0 to 5, so every sum must appear on each
    // sheet.
    set_box("编辑框_题目数量", "36");
    set_box("编辑框_参数范围_大", "5");
    QStringList sheets[2];
    for (QStringList& sheet : sheets) {
        click("按钮_生成题目");
        for (int k = 1; k <= 36; ++k)
            sheet << question(k);
    }
    QCOMPARE(messages_->texts, QStringList());
    for (const QStringList& sheet : sheets)
        QCOMPARE(std::set<QString>(sheet.begin(), sheet.end()).size(), std::size_t(36));
    QVERIFY(sheets[0] != sheets[1]);
    QCOMPARE(std::set<QString>(sheets[0].begin(), sheets[0].end()),
             std::set<QString>(sheets[1].begin(), sheets[1].end()));
}

// A text the program wrote into the box is never checked; the generation holds the bound
// itself.
void GenerateAnswerTest::the_bound_holds_whatever_the_box_says() {
    set_box("编辑框_参数范围_大", "1000");
    set_box("编辑框_范围_大", "2000");
    // setText bypasses typing, so the box holds the largest int; generation still stops at 100000
    // questions, and 100000 / 90 rounded up gives 1112 pages of 32 rows.
    box("编辑框_题目数量")->setText("2147483647");
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    QCOMPARE(grid_->row_count(), 1112 * 32);
    QVERIFY(!question(100000).isEmpty());
    QCOMPARE(grid_->get_cell_text(question_place(100000).row, question_place(100000).number_column),
             "100000");
    QVERIFY(question(100001).isEmpty());
}

void GenerateAnswerTest::answers_follow_the_question_not_the_box() {
    // Negative operands, answers down to -25, and minus and times ticked let signed values into
    // the questions.
    set_box("编辑框_参数范围_小", "-5");
    set_box("编辑框_参数范围_大", "5");
    set_box("编辑框_范围_小", "-25");
    click("选择框_减");
    click("选择框_乘");
    click("按钮_生成题目");
    // The operand count is changed after generating, so the answers must be worked from the
    // questions on the sheet, not from the box.
    set_box("编辑框_运算元数", "3");
    click("按钮_答案");
    bool signed_operand_seen = false;
    for (int k = 1; k <= 90; ++k) {
        // A negative operand shows as a leading '-' or as a '-' right after an operator.
        signed_operand_seen |= question(k).startsWith(u'-') || question(k).contains("--") ||
                               question(k).contains("×-") || question(k).contains("+-");
        QCOMPARE(answer(k), QString::number(*true_value(question(k))));
    }
    QVERIFY(signed_operand_seen);
}

void GenerateAnswerTest::a_quick_generation_shows_no_progress() {
    // With the default 90 questions the build is quick, and no progress dialog may be shown.
    ProgressWatcher watcher(false);
    click("按钮_生成题目");
    QCOMPARE(watcher.shown, QStringList());
    QCOMPARE(messages_->texts, QStringList());
}

// Sums of 0 to 3000 that stay within 20 come about once in 40,000 draws: 100000 of them would
// take minutes. Cancel in the dialog stops the build; the sheet holds what was made.
void GenerateAnswerTest::a_long_generation_shows_progress_and_can_be_stopped() {
    set_box("编辑框_题目数量", "100000");
    set_box("编辑框_参数范围_大", "3000");
    ProgressWatcher watcher(true);
    click("按钮_生成题目");
    // Exactly one progress dialog appears, identified by its object name and label.
    QCOMPARE(watcher.shown, QStringList{QStringLiteral("进度框_生成题目: 生成题目")});
    // The single message is the one reporting the cancellation.
    QCOMPARE(messages_->texts.size(), 1);
    int placed = 0;
    // Counts the questions placed, from the first up to the first empty place.
    while (placed < 100000 && !question(placed + 1).isEmpty())
        ++placed;
    QVERIFY(placed < 100000);
    QCOMPARE(messages_->texts.front(),
             QStringLiteral("只生成了%1道题，其余题目为空（生成已取消）").arg(placed));
    // The layout made for all 100000 questions stays in place even though the build was cancelled.
    QCOMPARE(grid_->row_count(), 1112 * 32);
    for (int k = 1; k <= placed; ++k) {
        const std::optional<long long> value = true_value(question(k));
        QVERIFY2(value && *value >= 0 && *value <= 20, qPrintable(question(k)));
    }
    QVERIFY(question(100000).isEmpty());
}

// The count is lowered to 10 after generating 90; answering then fills only the first 10 answer
// cells.
void GenerateAnswerTest::a_lowered_count_answers_only_that_many() {
    click("按钮_生成题目");
    set_box("编辑框_题目数量", "10");
    click("按钮_答案");
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(answer(k).isEmpty(), k > 10);
}

void GenerateAnswerTest::grading_what_a_pupil_typed() {
    set_box("编辑框_题目数量", "15");
    set_box("编辑框_参数范围_小", "1");
    click("按钮_生成题目");
    QList<long long> values;
    for (int k = 1; k <= 15; ++k)
        values << *true_value(question(k));
    // Gives the true value of question k plus shift as text, so wrong answers are a known distance
    // off.
    const auto text = [&](int k, long long shift = 0) {
        return QString::number(values[k - 1] + shift);
    };

    type_answer(1, text(1));    // right
    type_answer(2, text(2, 1)); // wrong
    // 3: left empty
    type_answer(4, full_width(text(4)));     // right, full-width digits
    type_answer(5, text(5) + "a");           // wrong, a letter behind the number
    type_answer(6, "   ");                   // nothing but spaces
    type_answer(7, text(7, -1));             // wrong, corrected below
    type_answer(8, "-" + text(8));           // wrong sign
    type_answer(9, text(9), false);          // right, still being typed when 答案 is clicked
    type_answer(10, " " + text(10) + " ");   // right, spaces around
    type_answer(11, "+" + text(11));         // right, with a plus sign
    type_answer(12, "0" + text(12));         // right, a leading zero
    type_answer(13, text(13) + ".9");        // wrong, a decimal fraction
    type_answer(14, text(14) + " 5");        // wrong, a second number
    // Adding 2^32 yields an answer that would pass only if the typed number were wrapped to 32
    // bits.
    type_answer(15, text(15, 4294967296LL)); // wrong, right only modulo 2^32
    // Ticking this box turns the answer button into grading the pupil's entries.
    click("选择框_批卷");
    click("按钮_答案");
    // Right answers (1, 4, 9, 10, 11 and 12) get white; wrong, empty and space-only entries get
    // red.
    const QList<BgrColour> first = {white, red,   red,   white, red, red, red, red,
                                    white, white, white, white, red, red, red};
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(format(k, 1).back_colour, first[k - 1]);
    // Grading leaves the pupil's text untouched, spaces included; entry 9, still open when the
    // button was clicked, has been committed.
    QCOMPARE(answer(9), text(9));
    QCOMPARE(answer(10), " " + text(10) + " ");

    // Fixing 7 and spoiling 1, then grading again, must redo both marks.
    type_answer(7, text(7));
    type_answer(1, text(1, 2));
    click("按钮_答案");
    const QList<BgrColour> second = {red,   red,   red,   white, red, red, white, red,
                                     white, white, white, white, red, red, red};
    for (int k = 1; k <= 15; ++k) {
        QCOMPARE(format(k, 1).back_colour, second[k - 1]);
        // Graded entries keep the text colour BgrColour{0}, not the blue of written answers.
        QCOMPARE(format(k, 1).text_colour, BgrColour{0});
    }

    // Answers written afterwards, once the teacher has said so over the pupil's entries, leave
    // the marks as they are.
    QStringList asked;
    // The hook records each question the window asks and answers yes, so the overwrite goes ahead.
    set_question_hook([&asked](const QString& text) {
        asked << text;
        return true;
    });
    // Unticking the grading box returns the answer button to writing answers.
    click("选择框_批卷");
    click("按钮_答案");
    // The hook is cleared before the checks, so a failing check cannot leave it set.
    set_question_hook({});
    QCOMPARE(asked, QStringList{"表格里有学生写的答案，写出答案会覆盖它们。继续吗？"});
    // Written answers replace the pupil's text in blue, while the backgrounds from the second
    // grading remain.
    for (int k = 1; k <= 15; ++k) {
        QCOMPARE(answer(k), text(k));
        QCOMPARE(format(k, 1).back_colour, second[k - 1]);
        QCOMPARE(format(k, 1).text_colour, blue);
    }
    QCOMPARE(messages_->texts, QStringList());
}

void GenerateAnswerTest::four_and_five_operands_data() {
    QTest::addColumn<QString>("operands");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("answer_low");
    // The third row clicks plus to untick it, leaving minus and divide, with answers allowed from
    // -10.
    for (const char* operands : {"4", "5"}) {
        QTest::addRow("%s operands, +", operands) << operands << QStringList{} << "0";
        QTest::addRow("%s operands, all four", operands)
            << operands << QStringList{"选择框_减", "选择框_乘", "选择框_除"} << "0";
        QTest::addRow("%s operands, - and ÷, answers from -10", operands)
            << operands << QStringList{"选择框_加", "选择框_减", "选择框_除"} << "-10";
    }
}

// Four and five operands: each question of the operand range and the ticked operators, valued by
// the tests' own arithmetic (× and ÷ first, every division exact) at 0 or more within the answer
// range; answered so, and graded so.
void GenerateAnswerTest::four_and_five_operands() {
    QFETCH(QString, operands);
    QFETCH(QStringList, ticked);
    QFETCH(QString, answer_low);
    set_box("编辑框_运算元数", operands);
    set_box("编辑框_范围_小", answer_low);
    for (const QString& name : ticked)
        click(name.toUtf8());
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    QSet<QChar> seen_operators;
    QList<long long> values;
    for (int k = 1; k <= 90; ++k) {
        verify_question_cells(k, true);
        const std::optional<ParsedQuestion> parsed = parse_question(question(k));
        // Each question must parse to the chosen number of operands, with no brackets and no
        // blank.
        QVERIFY2(parsed && parsed->operands == operands.toInt() && !parsed->brackets &&
                     !parsed->blank,
                 qPrintable(question(k)));
        for (const QString& token : parsed->tokens) {
            if (token.front().isDigit())
                QVERIFY2(token.toInt() <= 20, qPrintable(question(k)));
            else
                seen_operators.insert(token.front());
        }
        const std::optional<long long> value = work_question(*parsed).value;
        QVERIFY2(value && *value >= 0 && *value <= 20, qPrintable(question(k)));
        values << *value;
    }
    // A listed plus is being unticked, leaving two operators; otherwise the ticked operators join
    // the default plus, for example 3 + 1 = 4 when all four are used.
    QCOMPARE(seen_operators.size(), ticked.contains("选择框_加") ? 2 : ticked.size() + 1);

    click("按钮_答案");
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(answer(k), QString::number(values[k - 1]));

    // A fresh sheet: six answers are typed, each even-numbered one off by one, and grading must
    // mark exactly those red.
    click("按钮_生成题目");
    values.clear();
    for (int k = 1; k <= 6; ++k) {
        values << *work_question(*parse_question(question(k))).value;
        type_answer(k, QString::number(values.back() + (k % 2 == 0 ? 1 : 0)));
    }
    click("选择框_批卷");
    click("按钮_答案");
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(format(k, 1).back_colour, k % 2 == 0 ? red : white);
}

QTEST_MAIN(GenerateAnswerTest)
#include "generate_answer_test.moc"
