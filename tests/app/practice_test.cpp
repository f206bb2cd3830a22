// Practice on screen, on the real window: answers typed question after question with Enter and
// Tab, entries in black and answers in blue, the score and the time in the status bar (a clock of
// the test's own), the question before answers are written over a pupil's, 撤销 of every action
// twenty deep, 清除作答, and 错题重练 checked question by question by the tests' own arithmetic.

#include "app/main_window.h"
#include "app/sections_dialog.h"
#include "document/sheet_file.h"
#include "printing/page_geometry.h"
#include "support/clock.h"
#include "support/message_box.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/common/option_sheets.h"
#include "tests/printing/printing_fixture.h"
#include "window_fixture.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The digits of a whole number, as a pupil counts them.
int digit_count(long long number) {
    return int(QString::number(number < 0 ? -number : number).size());
}

} // namespace

class PracticeTest : public QObject, WindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void enter_and_tab_go_from_question_to_question();
    void across_headings_and_into_forms();
    void entries_are_black_and_answers_blue();
    void the_score_and_the_time();
    void each_section_is_scored();
    void a_graded_sheet_prints_its_score();
    void answers_over_entries_ask_first();
    void every_action_is_undone_twenty_deep();
    void undo_keeps_the_file_saved_to_and_the_score();
    void clearing_leaves_a_clean_copy();
    void practice_again_makes_each_wrong_question_and_two_of_its_kind();
    void practice_again_waits_for_a_wrong_answer();

  private:
    WorksheetGrid& grid() const { return window_->grid(); }
    QString question(int k) const {
        const QuestionPlace place = grid().place(k);
        return grid().get_cell_text(place.row, place.question_column);
    }
    QString answer(int k) const {
        const QuestionPlace place = grid().place(k);
        return grid().get_cell_text(place.row, place.answer_column);
    }
    // The cell the answer to question k is typed into.
    QModelIndex answer_index(int k) const {
        const QuestionPlace place = grid().place(k);
        const bool form = grid().sheet().format(place.row, place.question_column).in_columns;
        return grid().model()->index(place.row, form ? place.question_column : place.answer_column);
    }
    // Types text into the cell the grid's cursor is on, as a pupil does: the first key opens its
    // editor.
    void type_here(const QString& text) const {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    void grade() const {
        in<QCheckBox>(*window_, "选择框_批卷")->setChecked(true);
        click("按钮_答案");
    }
    QString status() const { return window_->statusBar()->currentMessage(); }

    qint64 now_ = 0;
};

void PracticeTest::init() {
    now_ = 1000;
    set_clock_hook([this] { return now_; });
    QVERIFY(start());
    seed_random(28);
}

void PracticeTest::cleanup() {
    stop();
    set_clock_hook({});
    set_question_hook({});
}

// Enter and Tab after an answer go to the next question by number: across the row, down to the
// next row, over a page break; Shift+Tab goes back; the last question keeps the cursor.
void PracticeTest::enter_and_tab_go_from_question_to_question() {
    set_box("编辑框_题目数量", "92");
    click("按钮_生成题目");
    grid().setFocus();
    grid().setCurrentIndex(answer_index(1));
    const QList<std::pair<int, Qt::Key>> steps = {
        {1, Qt::Key_Return}, {2, Qt::Key_Tab}, {3, Qt::Key_Enter}, {4, Qt::Key_Tab}};
    for (const auto& [k, key] : steps) {
        QCOMPARE(grid().currentIndex(), answer_index(k));
        type_here(QString::number(k));
        QTest::keyClick(QApplication::focusWidget(), key);
        QTRY_COMPARE(grid().currentIndex(), answer_index(k + 1));
        QCOMPARE(answer(k), QString::number(k));
    }
    // Over the page break, and into view.
    grid().setCurrentIndex(answer_index(90));
    type_here(QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(grid().currentIndex(), answer_index(91));
    QVERIFY(grid().viewport()->rect().contains(grid().visualRect(answer_index(91))));
    // Back with Shift+Tab, while typing and without.
    type_here(QStringLiteral("8"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(grid().currentIndex(), answer_index(90));
    QCOMPARE(answer(91), QStringLiteral("8"));
    QTest::keyClick(&grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid().currentIndex(), answer_index(89));
    // The last question keeps the cursor; the arrows still go from cell to cell.
    grid().setCurrentIndex(answer_index(92));
    type_here(QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(answer(92), QStringLiteral("9"));
    QCOMPARE(grid().currentIndex(), answer_index(92));
    QTest::keyClick(&grid(), Qt::Key_Left);
    QCOMPARE(grid().currentIndex().column(), answer_index(92).column() - 1);
}

// Over a section's heading row, and into a form written in columns, typed where its answer goes.
void PracticeTest::across_headings_and_into_forms() {
    set_box("编辑框_题目数量", "4");
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
            add_units(dialog, {"表内乘法"});
            return true;
        });
        click("按钮_题组");
    }
    {
        DialogAnswers answers([](QDialog& dialog) {
            in<QTableWidget>(dialog, "表格_题组")->selectRow(1);
            press(in<QAbstractButton>(dialog, "按钮_载入面板"));
            return true;
        });
        click("按钮_题组");
    }
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QRadioButton>(dialog, "单选框_书写_竖式"));
            return true;
        });
        click("按钮_更多条件");
    }
    {
        DialogAnswers answers([](QDialog& dialog) {
            in<QTableWidget>(dialog, "表格_题组")->selectRow(1);
            press(in<QAbstractButton>(dialog, "按钮_用当前条件更新"));
            return true;
        });
        click("按钮_题组");
    }
    click("按钮_生成题目");
    grid().setFocus();
    grid().setCurrentIndex(answer_index(4));
    type_here(QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid().currentIndex(), answer_index(5));
    QVERIFY(grid().sheet().format(grid().place(5).row, grid().place(5).question_column).in_columns);
    QCOMPARE(grid().currentIndex().column(), grid().place(5).question_column);
    type_here(QStringLiteral("56"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(answer(5), QStringLiteral("56"));
    QCOMPARE(grid().currentIndex(), answer_index(6));
}

// A pupil's entry shows in black whatever the cell held; "答案" writes in blue whatever it held.
void PracticeTest::entries_are_black_and_answers_blue() {
    set_box("编辑框_题目数量", "3");
    click("按钮_生成题目");
    click("按钮_答案");
    const QuestionPlace place = grid().place(2);
    QCOMPARE(grid().sheet().format(place.row, place.answer_column).text_colour, colour_blue);
    grid().setFocus();
    grid().setCurrentIndex(answer_index(2));
    type_here(QStringLiteral("99"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(answer(2), QStringLiteral("99"));
    QCOMPARE(grid().sheet().format(place.row, place.answer_column).text_colour, colour_black);
    QVERIFY(!grid().sheet().format(place.row, place.answer_column).from_answers);
    set_question_hook([](const QString&) { return true; });
    click("按钮_答案");
    QCOMPARE(answer(2), worked_answer(question(2)));
    QCOMPARE(grid().sheet().format(place.row, place.answer_column).text_colour, colour_blue);
}

// Right answers over the questions on the sheet, the wrong ones, and the time from the first
// answer typed to the grading; without typing, no time.
void PracticeTest::the_score_and_the_time() {
    set_box("编辑框_题目数量", "5");
    click("按钮_生成题目");
    grade();
    QCOMPARE(status(), QStringLiteral("得分：0 / 5 · 错 5 题"));
    click("按钮_生成题目");
    QCOMPARE(status(), QString());
    now_ = 5000;
    grid().setFocus();
    grid().setCurrentIndex(answer_index(1));
    for (int k = 1; k <= 4; ++k) {
        now_ += 1000;
        type_here(k == 3 ? QStringLiteral("-1") : worked_answer(question(k)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(grid().currentIndex(), answer_index(k + 1));
    }
    now_ = 5000 + 12 * 60000 + 35000 + 1000;
    grade();
    QCOMPARE(status(), QStringLiteral("得分：3 / 5 · 错 2 题 · 用时 12分35秒"));
}

void PracticeTest::each_section_is_scored() {
    set_box("编辑框_题目数量", "2");
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
            press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
            in<QSpinBox>(dialog, "数字框_题数")->setValue(3);
            return true;
        });
        click("按钮_题组");
    }
    click("按钮_生成题目");
    const QuestionPlace right = grid().place(4);
    grid().model()->setData(grid().model()->index(right.row, right.answer_column),
                            worked_answer(question(4)));
    grade();
    QCOMPARE(status(), QStringLiteral("得分：1 / 5 · 错 4 题 · 用时 0分0秒 · 一 0/2 · 二 1/3"));
}

// With "得分" ticked, the score stands in its field on a graded sheet printed alone; a class set
// prints the field blank.
void PracticeTest::a_graded_sheet_prints_its_score() {
    set_box("编辑框_题目数量", "6");
    click("按钮_生成题目");
    for (const int k : {1, 2, 5}) {
        const QuestionPlace place = grid().place(k);
        grid().model()->setData(grid().model()->index(place.row, place.answer_column),
                                worked_answer(question(k)));
    }
    grade();
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "选择框_得分"));
            return true;
        });
        click("按钮_卷面");
    }
    const QString pdf = file("scored.pdf");
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
    }
    QVERIFY2(contains_spaced(pdf_page_text(pdf, 1), QStringLiteral("得分：3 / 6")),
             qPrintable(pdf_page_text(pdf, 1)));
    {
        DialogAnswers answers([](QDialog& dialog) {
            in<QSpinBox>(dialog, "数字框_份数")->setValue(2);
            return true;
        });
        click("按钮_卷面");
    }
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
    }
    QVERIFY(!contains_spaced(pdf_page_text(pdf, 1), QStringLiteral("得分：3")));
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), QStringLiteral("得分：/ 6")));
}

// "取消" keeps the pupil's entries; "写出答案" writes over them, and 撤销 brings them back.
void PracticeTest::answers_over_entries_ask_first() {
    set_box("编辑框_题目数量", "3");
    click("按钮_生成题目");
    // Answers over answers need no question.
    QStringList asked;
    set_question_hook([&asked](const QString& text) {
        asked << text;
        return false;
    });
    click("按钮_答案");
    QCOMPARE(asked, QStringList());
    const QuestionPlace place = grid().place(2);
    grid().model()->setData(grid().model()->index(place.row, place.answer_column), "570");
    click("按钮_答案");
    QCOMPARE(asked, QStringList{"表格里有学生写的答案，写出答案会覆盖它们。继续吗？"});
    QCOMPARE(answer(2), QStringLiteral("570"));
    QCOMPARE(in<QAction>(*window_, "菜单项_撤销")->text(), QStringLiteral("撤销 答案"));
    set_question_hook([](const QString&) { return true; });
    click("按钮_答案");
    QCOMPARE(answer(2), worked_answer(question(2)));
    in<QAction>(*window_, "菜单项_撤销")->trigger();
    QCOMPARE(answer(2), QStringLiteral("570"));
    QCOMPARE(grid().sheet().format(place.row, place.answer_column).text_colour, colour_black);
}

// Each action undone puts the sheet and its settings back as they were before it, "撤销" naming
// it; twenty steps back, no more.
void PracticeTest::every_action_is_undone_twenty_deep() {
    struct Step {
        QString name;
        std::function<void()> act;
    };
    const QString saved = file("opened.morvane");
    set_box("编辑框_题目数量", "7");
    click("按钮_生成题目");
    {
        DialogAnswers answers([&](QDialog& dialog) {
            qobject_cast<QFileDialog*>(&dialog)->selectFile(saved);
            return true;
        });
        in<QAction>(*window_, "菜单项_另存为")->trigger();
    }
    const QList<Step> steps = {
        {"生成题目", [&] { click("按钮_生成题目"); }},
        {"答案", [&] { click("按钮_答案"); }},
        {"批卷", [&] { grade(); }},
        {"清除作答", [&] { in<QAction>(*window_, "菜单项_清除作答")->trigger(); }},
        {"批卷", [&] { grade(); }},
        {"错题重练", [&] { click("按钮_错题重练"); }},
        {"打开", [&] { window_->open_file(saved); }},
        {"卷面",
         [&] {
             DialogAnswers answers([](QDialog& dialog) {
                 press(in<QRadioButton>(dialog, "单选框_每行题数_2"));
                 return true;
             });
             click("按钮_卷面");
         }},
    };
    QList<SheetContent> sheets;
    QList<PaperSettings> papers;
    for (const Step& step : steps) {
        in<QCheckBox>(*window_, "选择框_批卷")->setChecked(false);
        sheets << sheet_of(grid());
        papers << window_->paper_settings();
        step.act();
        QCOMPARE(in<QAction>(*window_, "菜单项_撤销")->text(), "撤销 " + step.name);
    }
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        QCOMPARE(in<QAction>(*window_, "菜单项_撤销")->text(), "撤销 " + steps[i].name);
        in<QAction>(*window_, "菜单项_撤销")->trigger();
        QVERIFY2(sheet_of(grid()) == sheets[i], qPrintable(steps[i].name));
        QCOMPARE(window_->paper_settings(), papers[i]);
    }
    // Twenty back and no further: the first of 25 sheets stays out of reach.
    QList<QStringList> made;
    for (int i = 0; i < 25; ++i) {
        click("按钮_生成题目");
        QStringList questions;
        for (int k = 1; k <= 7; ++k)
            questions << question(k);
        made << questions;
    }
    for (int i = 0; i < 20; ++i)
        in<QAction>(*window_, "菜单项_撤销")->trigger();
    QStringList now;
    for (int k = 1; k <= 7; ++k)
        now << question(k);
    QCOMPARE(now, made[4]);
    QVERIFY(!in<QAction>(*window_, "菜单项_撤销")->isEnabled());
    QCOMPARE(messages_->texts, QStringList());
}

// "另存为" is not undone: a step undone after it leaves the window saving to the new file; only
// an undone "打开" takes the window back to the file it had. A graded sheet brought back shows its
// score again.
void PracticeTest::undo_keeps_the_file_saved_to_and_the_score() {
    const QString first = file("first.morvane"), second = file("second.morvane");
    const auto save_as = [&](const QString& path) {
        DialogAnswers answers(DialogAnswers::file_named(path));
        in<QAction>(*window_, "菜单项_另存为")->trigger();
    };
    QAction* undo = in<QAction>(*window_, "菜单项_撤销");
    set_box("编辑框_题目数量", "5");
    click("按钮_生成题目");
    save_as(first);
    click("按钮_生成题目");
    save_as(second);
    undo->trigger();
    QCOMPARE(window_->file_path(), second);
    QCOMPARE(window_->windowTitle(), QStringLiteral("second.morvane - Morvane1.3"));
    QVERIFY(window_->open_file(first));
    QCOMPARE(window_->file_path(), first);
    undo->trigger();
    QCOMPARE(window_->file_path(), second);
    QCOMPARE(window_->windowTitle(), QStringLiteral("second.morvane - Morvane1.3"));

    grade();
    QCOMPARE(status(), QStringLiteral("得分：0 / 5 · 错 5 题"));
    in<QAction>(*window_, "菜单项_清除作答")->trigger();
    QCOMPARE(status(), QString());
    undo->trigger();
    QCOMPARE(status(), QStringLiteral("得分：0 / 5 · 错 5 题"));
    QVERIFY(in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
    QCOMPARE(messages_->texts, QStringList());
}

void PracticeTest::clearing_leaves_a_clean_copy() {
    set_box("编辑框_题目数量", "12");
    click("按钮_生成题目");
    QStringList questions;
    for (int k = 1; k <= 12; ++k)
        questions << question(k);
    const QuestionPlace typed = grid().place(3);
    grid().model()->setData(grid().model()->index(typed.row, typed.answer_column), "5");
    grade();
    in<QCheckBox>(*window_, "选择框_批卷")->setChecked(false);
    set_question_hook([](const QString&) { return true; });
    click("按钮_答案");
    in<QAction>(*window_, "菜单项_清除作答")->trigger();
    for (int k = 1; k <= 12; ++k) {
        const QuestionPlace place = grid().place(k);
        QCOMPARE(question(k), questions[k - 1]);
        QCOMPARE(answer(k), QString());
        const CellFormat& format = grid().sheet().format(place.row, place.answer_column);
        QCOMPARE(format.back_colour, colour_white);
        QVERIFY(!format.from_answers && !format.read_only);
    }
    QVERIFY(!in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
}

// The questions answered wrong, in the order of their numbers, each followed by two new ones of
// its kind: the same operators in the same places, operands of as many digits, within the
// conditions; the title says what the sheet is.
void PracticeTest::practice_again_makes_each_wrong_question_and_two_of_its_kind() {
    set_box("编辑框_题目数量", "30");
    set_box("编辑框_运算元数", "3");
    set_box("编辑框_参数范围_小", "1");
    set_box("编辑框_参数范围_大", "120");
    set_box("编辑框_范围_大", "500");
    in<QCheckBox>(*window_, "选择框_减")->setChecked(true);
    in<QCheckBox>(*window_, "选择框_乘")->setChecked(true);
    click("按钮_生成题目");
    QStringList wrong;
    for (int k = 1; k <= 30; ++k) {
        const bool right = k % 4 != 0;
        const QuestionPlace place = grid().place(k);
        grid().model()->setData(grid().model()->index(place.row, place.answer_column),
                                right ? worked_answer(question(k)) : QStringLiteral("-7"));
        if (!right)
            wrong << question(k);
    }
    grade();
    QVERIFY(in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
    click("按钮_错题重练");
    QCOMPARE(grid().title(), QStringLiteral("小学数学题题库（错题重练）"));
    QCOMPARE(window_->paper_settings().title, grid().title());
    const PlainConditions panel = window_->panel_conditions();
    QStringList sheet;
    for (int k = 1; k <= grid().question_count(); ++k)
        sheet << question(k);
    int at = 0;
    int like_count = 0;
    for (qsizetype w = 0; w < wrong.size(); ++w) {
        QCOMPARE(sheet.value(at++), wrong[w]);
        const ParsedQuestion original = *parse_question(wrong[w]);
        QSet<QString> seen{wrong[w]};
        // Two after it, or as many as the conditions give.
        for (int j = 0;
             j < 2 && at < sheet.size() && (w + 1 == wrong.size() || sheet[at] != wrong[w + 1]);
             ++j, ++at, ++like_count) {
            const QString like = sheet[at];
            QVERIFY2(!like.isEmpty() && !seen.contains(like), qPrintable(like));
            seen.insert(like);
            const ParsedQuestion parsed = *parse_question(like);
            QCOMPARE(parsed.tokens.size(), original.tokens.size());
            OperandBounds bounds;
            for (qsizetype t = 0; t < parsed.tokens.size(); ++t) {
                const QString token = original.tokens[t];
                if (token.back().isDigit()) {
                    QCOMPARE(digit_count(parsed.tokens[t].toLongLong()),
                             digit_count(token.toLongLong()));
                    bounds << QPair<long long, long long>{1, 120};
                } else {
                    QCOMPARE(parsed.tokens[t], token);
                }
            }
            const QString what = what_is_wrong_on({like}, panel, PracticeOptions{}, bounds);
            QVERIFY2(what.isEmpty(), qPrintable(what));
        }
    }
    QCOMPARE(at, int(sheet.size()));
    QVERIFY2(like_count >= wrong.size(), qPrintable(QString::number(like_count)));
    // A fresh sheet: not graded yet.
    QVERIFY(!in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
}

void PracticeTest::practice_again_waits_for_a_wrong_answer() {
    set_box("编辑框_题目数量", "3");
    click("按钮_生成题目");
    QVERIFY(!in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
    QVERIFY(!in<QAction>(*window_, "菜单项_错题重练")->isEnabled());
    for (int k = 1; k <= 3; ++k) {
        const QuestionPlace place = grid().place(k);
        grid().model()->setData(grid().model()->index(place.row, place.answer_column),
                                worked_answer(question(k)));
    }
    grade();
    QVERIFY(!in<QAbstractButton>(*window_, "按钮_错题重练")->isEnabled());
    const SheetContent before = sheet_of(grid());
    in<QAction>(*window_, "菜单项_错题重练")->trigger();
    QCOMPARE(messages_->texts, QStringList{"没有错题"});
    QVERIFY(sheet_of(grid()) == before);
}

QTEST_MAIN(PracticeTest)
#include "practice_test.moc"
