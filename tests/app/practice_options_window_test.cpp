// The practice options on the real window, as a teacher sets them: "更多条件…" opens the dialog
// (answered through the dialog seam while the test acts in it), the label below the button says
// what is in force, and sheets made under the options are answered and graded in every form.
// Answers are checked against the tests' own arithmetic, not the program's.

#include "app/main_window.h"
#include "app/practice_options_dialog.h"
#include "app/qt_catalogue.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/common/worked_question.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

class PracticeOptionsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void the_dialog_names_every_control_for_a_screen_reader();
    void ok_sets_the_options_and_the_label_says_them();
    void cancel_keeps_and_restore_puts_the_defaults_back();
    void reuse_waits_for_repeats_to_be_allowed();
    void every_form_is_answered_and_graded_on_the_sheet();
    void a_sheet_is_answered_after_the_options_change();
    void brackets_in_long_questions_are_answered_and_graded_data();
    void brackets_in_long_questions_are_answered_and_graded();
    void operand_rows_follow_the_choice_and_the_operand_count();
    void sheets_of_a_school_year_are_answered_and_graded_data();
    void sheets_of_a_school_year_are_answered_and_graded();

  private:
    // Clicks "更多条件…" and, while the dialog is open, does what act says; then answers the
    // dialog as the button act pressed (确定 or 取消) says.
    void in_the_dialog(const std::function<void(QDialog&)>& act);
    template <typename T> static T* in(QDialog& dialog, const QString& name) {
        T* control = dialog.findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    void click(const char* name) const {
        QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }
    void set_box(const char* name, const QString& text) const {
        auto* box = window_->findChild<QLineEdit*>(name);
        type_into(box, text);
        leave_with_tab(box);
    }
    QString cell(int k, bool answer) const {
        const QuestionPlace place = question_place(k);
        return window_->grid().get_cell_text(place.row,
                                             answer ? place.answer_column : place.question_column);
    }
    void type_answer(int k, const QString& text) const;
    void grade_the_first_questions(int count);
    // The whole text of the label of options in force, which its tooltip holds.
    QString summary() const {
        return window_->findChild<QLabel*>(QStringLiteral("透明标签_更多条件"))->toolTip();
    }

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<MessageRecorder> messages_;
};

void PracticeOptionsWindowTest::initTestCase() {
    // The standard buttons say "确定" and "取消" as a Chinese desktop shows them.
    QVERIFY(load_qt_catalogue(*QCoreApplication::instance()));
}

void PracticeOptionsWindowTest::init() {
    seed_random(1212);
    messages_ = std::make_unique<MessageRecorder>();
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PracticeOptionsWindowTest::cleanup() {
    set_modal_dialog_hook({});
    window_.reset();
    messages_.reset();
}

void PracticeOptionsWindowTest::in_the_dialog(const std::function<void(QDialog&)>& act) {
    QStringList seen;
    set_modal_dialog_hook([&](QDialog& dialog) {
        seen << dialog.windowTitle();
        dialog.show();
        act(dialog);
        return dialog.result() == QDialog::Accepted;
    });
    click("按钮_更多条件");
    set_modal_dialog_hook({});
    QCOMPARE(seen, QStringList{QStringLiteral("更多条件")});
    // The dialog has gone; the window is the active one again, as after a real dialog.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PracticeOptionsWindowTest::type_answer(int k, const QString& text) const {
    const QuestionPlace place = question_place(k);
    WorksheetGrid& grid = window_->grid();
    const QModelIndex index = grid.model()->index(place.row, place.answer_column);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    // The first key opens the cell's editor, which takes the rest.
    for (const QChar c : text) {
        const bool digit = c.isDigit() && c.unicode() < 128;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            digit ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
    // Enter commits the editor's text from the event loop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(grid.get_cell_text(place.row, place.answer_column), text);
}

// Each radio button and the check box are said by their caption, with their group as the
// description and as their parent in the tree; the buttons by their captions.
void PracticeOptionsWindowTest::the_dialog_names_every_control_for_a_screen_reader() {
    in_the_dialog([](QDialog& dialog) {
        const QList<QPair<QString, QStringList>> groups = {
            {"加法", {"不限", "进位", "不进位"}},
            {"减法", {"不限", "退位", "不退位"}},
            {"除法", {"整除", "有余数", "两种都有"}},
            {"每一步的结果", {"不限", "不小于0", "在答案范围内"}},
            {"题型", {"求结果", "填运算元", "两种都有"}},
            {"括号", {"不用括号", "可以有括号"}},
            {"书写", {"横式", "竖式"}},
            {"运算元范围", {"都用参数范围", "分别设定"}},
        };
        int radios = 0;
        for (const auto& [group, captions] : groups) {
            auto* box = in<QGroupBox>(dialog, "分组框_" + group);
            QAccessibleInterface* box_said = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(box_said->text(QAccessible::Name), group);
            for (qsizetype c = 0; c < captions.size(); ++c) {
                auto* radio = in<QRadioButton>(dialog, "单选框_" + group + "_" + captions[c]);
                QAccessibleInterface* said = QAccessible::queryAccessibleInterface(radio);
                QCOMPARE(said->role(), QAccessible::RadioButton);
                QCOMPARE(said->text(QAccessible::Name), captions[c]);
                QCOMPARE(said->text(QAccessible::Description), group);
                QCOMPARE(said->parent()->object(), box);
                // The first of each group is the default, ticked.
                QCOMPARE(radio->isChecked(), c == 0);
                ++radios;
            }
        }
        QCOMPARE(dialog.findChildren<QRadioButton*>().size(), radios);
        for (const QString caption : {"题目不重复", "题目不够时重复使用", "各运算符题数相同"}) {
            QAccessibleInterface* check =
                QAccessible::queryAccessibleInterface(in<QCheckBox>(dialog, "选择框_" + caption));
            QCOMPARE(check->text(QAccessible::Name), caption);
            QCOMPARE(check->role(), QAccessible::CheckBox);
        }
        // Each row's boxes by its caption and the end they hold, within the group.
        auto* ranges = in<QGroupBox>(dialog, "分组框_运算元范围");
        for (int i = 1; i <= 5; ++i) {
            for (const auto& [end, said_end] :
                 QList<QPair<QString, QString>>{{"小", "最小"}, {"大", "最大"}}) {
                auto* box = in<QLineEdit>(
                    dialog, QStringLiteral("编辑框_运算元范围_%1_%2").arg(i).arg(end));
                QAccessibleInterface* said = QAccessible::queryAccessibleInterface(box);
                QCOMPARE(said->role(), QAccessible::EditableText);
                QCOMPARE(said->text(QAccessible::Name),
                         QStringLiteral("第%1个 %2").arg(i).arg(said_end));
                QCOMPARE(said->text(QAccessible::Description), QStringLiteral("运算元范围"));
                QVERIFY(ranges->isAncestorOf(box));
            }
            const auto* label = in<QLabel>(dialog, QStringLiteral("透明标签_运算元范围_%1").arg(i));
            QCOMPARE(label->text(), QStringLiteral("第%1个").arg(i));
            QCOMPARE(label->buddy(),
                     in<QLineEdit>(dialog, QStringLiteral("编辑框_运算元范围_%1_小").arg(i)));
            QCOMPARE(in<QLabel>(dialog, QStringLiteral("透明标签_运算元范围_%1_至").arg(i))->text(),
                     QStringLiteral("至"));
        }
        for (const auto& [name, caption] : QList<QPair<QString, QString>>{
                 {"按钮_确定", "确定"}, {"按钮_取消", "取消"}, {"按钮_恢复默认", "恢复默认"}}) {
            QAccessibleInterface* said =
                QAccessible::queryAccessibleInterface(in<QAbstractButton>(dialog, name));
            QCOMPARE(said->text(QAccessible::Name), caption);
        }
        dialog.reject();
    });
}

void PracticeOptionsWindowTest::ok_sets_the_options_and_the_label_says_them() {
    QCOMPARE(summary(), QString());
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_加法_不进位"));
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    PracticeOptions expected;
    expected.carrying = PracticeOptions::Carrying::no_step;
    expected.no_repeats = true;
    QCOMPARE(window_->practice_options(), expected);
    QCOMPARE(summary(), QStringLiteral("不进位 · 不重复"));

    // The dialog opens on the options in force; every group changed at once.
    in_the_dialog([](QDialog& dialog) {
        QVERIFY(in<QRadioButton>(dialog, "单选框_加法_不进位")->isChecked());
        QVERIFY(in<QCheckBox>(dialog, "选择框_题目不重复")->isChecked());
        for (const char* name : {"单选框_加法_进位", "单选框_减法_不退位", "单选框_除法_两种都有",
                                 "单选框_每一步的结果_在答案范围内", "单选框_题型_两种都有"})
            press(in<QRadioButton>(dialog, QString::fromUtf8(name)));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(summary(),
             QStringLiteral("进位 · 不退位 · 可有余数 · 每步在范围内 · 可填运算元 · 不重复"));
    const QLabel* label = window_->findChild<QLabel*>(QStringLiteral("透明标签_更多条件"));
    QCOMPARE(label->text(), summary());

    // Too many for two lines: they show what fits, the rest cut short; the tooltip holds the
    // whole.
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_括号_可以有括号"));
        press(in<QCheckBox>(dialog, "选择框_各运算符题数相同"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(summary(), QStringLiteral("进位 · 不退位 · 可有余数 · 每步在范围内 · 可填运算元 · "
                                       "可有括号 · 不重复 · 运算符均分"));
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             "the options in force do not fit below the button");
    QVERIFY(label->text().endsWith(u'…'));
    QCOMPARE(label->text().count(u'\n'), 1);
    QVERIFY(summary().startsWith(label->text().remove(u'\n').chopped(1)));
}

void PracticeOptionsWindowTest::cancel_keeps_and_restore_puts_the_defaults_back() {
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_除法_有余数"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(summary(), QStringLiteral("有余数"));
    // Changed, then cancelled: nothing changes.
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_题型_填运算元"));
        press(in<QAbstractButton>(dialog, "按钮_取消"));
    });
    QCOMPARE(window_->practice_options().division, PracticeOptions::Division::remainder);
    QCOMPARE(window_->practice_options().form, PracticeOptions::Form::result);
    QCOMPARE(summary(), QStringLiteral("有余数"));
    // "恢复默认" ticks every default in the dialog and leaves it open; 确定 then takes them.
    in_the_dialog([](QDialog& dialog) {
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        press(in<QAbstractButton>(dialog, "按钮_恢复默认"));
        QVERIFY(dialog.isVisible());
        QVERIFY(in<QRadioButton>(dialog, "单选框_除法_整除")->isChecked());
        QVERIFY(!in<QCheckBox>(dialog, "选择框_题目不重复")->isChecked());
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(window_->practice_options(), PracticeOptions{});
    QCOMPARE(summary(), QString());
}

// "题目不够时重复使用" waits while "题目不重复" is ticked, says "不够时重复" below the button, and
// "恢复默认" unticks it.
void PracticeOptionsWindowTest::reuse_waits_for_repeats_to_be_allowed() {
    in_the_dialog([](QDialog& dialog) {
        auto* reuse = in<QCheckBox>(dialog, "选择框_题目不够时重复使用");
        QVERIFY(reuse->isEnabled() && !reuse->isChecked());
        press(reuse);
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        QVERIFY(!reuse->isEnabled());
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        QVERIFY(reuse->isEnabled() && reuse->isChecked());
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QVERIFY(window_->practice_options().reuse_when_short);
    QCOMPARE(summary(), QStringLiteral("不够时重复"));
    // Both ticked: no repeats hold, and the other is not in force.
    in_the_dialog([](QDialog& dialog) {
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QVERIFY(!window_->practice_options().reuse_when_short);
    QCOMPARE(summary(), QStringLiteral("不重复"));
    in_the_dialog([](QDialog& dialog) {
        press(in<QCheckBox>(dialog, "选择框_题目不重复"));
        press(in<QCheckBox>(dialog, "选择框_题目不够时重复使用"));
        press(in<QAbstractButton>(dialog, "按钮_恢复默认"));
        QVERIFY(!in<QCheckBox>(dialog, "选择框_题目不够时重复使用")->isChecked());
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(window_->practice_options(), PracticeOptions{});
}

// Remainders and blanks, with and without, on one sheet: "答案" writes each answer as the tests'
// arithmetic has it, and grading takes what a pupil may write for each and nothing else.
void PracticeOptionsWindowTest::every_form_is_answered_and_graded_on_the_sheet() {
    set_box("编辑框_题目数量", "60");
    click("选择框_减");
    click("选择框_除");
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_除法_两种都有"));
        press(in<QRadioButton>(dialog, "单选框_题型_两种都有"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    int remainders = 0, blanks = 0;
    for (int k = 1; k <= 60; ++k) {
        remainders += worked_answer(cell(k, false)).contains(u'…') ? 1 : 0;
        blanks += cell(k, false).contains(QStringLiteral("（　）")) ? 1 : 0;
    }
    QVERIFY(remainders > 0 && blanks > 0);

    click("按钮_答案");
    for (int k = 1; k <= 60; ++k)
        QCOMPARE(cell(k, true), worked_answer(cell(k, false)));

    // A pupil's answers: the first remainder question answered with 余, the next with "...",
    // then wrong ones; every other question answered rightly as written.
    click("按钮_生成题目");
    QList<bool> right;
    int remainder_seen = 0;
    for (int k = 1; k <= 60; ++k) {
        QString answer = worked_answer(cell(k, false));
        bool correct = true;
        if (answer.contains(u'…')) {
            ++remainder_seen;
            if (remainder_seen == 1) {
                answer.replace(QStringLiteral("……"), QStringLiteral(" 余 "));
            } else if (remainder_seen == 2) {
                answer.replace(QStringLiteral("……"), QStringLiteral("..."));
            } else if (remainder_seen == 3) {
                answer = answer.section(u'…', 0, 0); // the quotient alone
                correct = false;
            }
        } else if (k % 7 == 0) {
            answer += QStringLiteral("1"); // a wrong number
            correct = false;
        }
        type_answer(k, answer);
        right << correct;
    }
    QVERIFY(remainder_seen >= 3);
    click("选择框_批卷");
    click("按钮_答案");
    for (int k = 1; k <= 60; ++k) {
        const QuestionPlace place = question_place(k);
        QCOMPARE(window_->grid().sheet().format(place.row, place.answer_column).back_colour,
                 right[k - 1] ? colour_white : colour_red);
    }
    QCOMPARE(messages_->texts, QStringList());
}

// The answer is read from the question alone: a sheet made under options is answered rightly
// after the options go back to their defaults.
void PracticeOptionsWindowTest::a_sheet_is_answered_after_the_options_change() {
    click("选择框_除");
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_除法_有余数"));
        press(in<QRadioButton>(dialog, "单选框_题型_填运算元"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    set_box("编辑框_运算元数", "3");
    click("按钮_生成题目");
    in_the_dialog([](QDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_恢复默认"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    set_box("编辑框_运算元数", "2");
    click("按钮_答案");
    for (int k = 1; k <= 90; ++k) {
        QVERIFY(cell(k, false).contains(QStringLiteral("（　）")));
        QCOMPARE(cell(k, true), worked_answer(cell(k, false)));
    }
    QCOMPARE(messages_->texts, QStringList());
}

void PracticeOptionsWindowTest::brackets_in_long_questions_are_answered_and_graded_data() {
    QTest::addColumn<QString>("operands");
    QTest::newRow("three") << "3";
    QTest::newRow("four") << "4";
    QTest::newRow("five") << "5";
}

// Brackets, blanks and four or five operands on one sheet: brackets only where they matter,
// every answer as the tests' arithmetic has it, grading right where right.
void PracticeOptionsWindowTest::brackets_in_long_questions_are_answered_and_graded() {
    QFETCH(QString, operands);
    set_box("编辑框_运算元数", operands);
    for (const char* name : {"选择框_减", "选择框_乘", "选择框_除"})
        click(name);
    in_the_dialog([](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_括号_可以有括号"));
        press(in<QRadioButton>(dialog, "单选框_题型_两种都有"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(summary(), QStringLiteral("可填运算元 · 可有括号"));
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    int bracketed = 0;
    for (int k = 1; k <= 90; ++k) {
        const ParsedQuestion parsed = *parse_question(cell(k, false));
        QCOMPARE(parsed.operands, operands.toInt());
        if (!parsed.brackets)
            continue;
        ++bracketed;
        ParsedQuestion without = parsed;
        without.tokens.removeAll(QStringLiteral("("));
        without.tokens.removeAll(QStringLiteral(")"));
        const long long fill = worked_answer(cell(k, false)).toLongLong();
        QVERIFY2(work_question(without, fill).value != work_question(parsed, fill).value,
                 qPrintable(cell(k, false)));
    }
    QVERIFY(bracketed > 10);
    click("按钮_答案");
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(cell(k, true), worked_answer(cell(k, false)));

    click("按钮_生成题目");
    grade_the_first_questions(8);
}

// The rows of "运算元范围" can be set only under "分别设定", and only those of the operands a
// question has; choosing it fills the rows not yet set with the panel's range, as it stands.
void PracticeOptionsWindowTest::operand_rows_follow_the_choice_and_the_operand_count() {
    set_box("编辑框_运算元数", "3");
    set_box("编辑框_参数范围_小", "5");
    set_box("编辑框_参数范围_大", "50");
    in_the_dialog([](QDialog& dialog) {
        const auto box = [&dialog](int i, const char* end) {
            return in<QLineEdit>(dialog, QStringLiteral("编辑框_运算元范围_%1_%2").arg(i).arg(end));
        };
        QVERIFY(in<QRadioButton>(dialog, "单选框_运算元范围_都用参数范围")->isChecked());
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(!box(i, "小")->isEnabled() && !box(i, "大")->isEnabled());
            QCOMPARE(box(i, "小")->text() + box(i, "大")->text(), QString());
        }
        press(in<QRadioButton>(dialog, "单选框_运算元范围_分别设定"));
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(box(i, "小")->isEnabled(), i <= 3);
            QCOMPARE(box(i, "大")->isEnabled(), i <= 3);
            QCOMPARE(box(i, "小")->text(), QStringLiteral("5"));
            QCOMPARE(box(i, "大")->text(), QStringLiteral("50"));
        }
        type_into(box(1, "小"), "10");
        type_into(box(1, "大"), "99");
        type_into(box(2, "小"), "9");
        type_into(box(2, "大"), "-1"); // the ends in order, below 0 as 0: 0 to 9
        // A row set keeps its range through "都用参数范围" and back.
        press(in<QRadioButton>(dialog, "单选框_运算元范围_都用参数范围"));
        QVERIFY(!box(1, "小")->isEnabled());
        press(in<QRadioButton>(dialog, "单选框_运算元范围_分别设定"));
        QCOMPARE(box(1, "大")->text(), QStringLiteral("99"));
        press(in<QCheckBox>(dialog, "选择框_各运算符题数相同"));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    PracticeOptions expected;
    expected.ranges_per_operand = true;
    expected.operand_ranges = {OperandRange{10, 99}, OperandRange{9, -1}, OperandRange{5, 50},
                               OperandRange{5, 50}, OperandRange{5, 50}};
    expected.equal_operator_counts = true;
    QCOMPARE(window_->practice_options(), expected);
    QCOMPARE(summary(), QStringLiteral("分别设定范围 · 运算符均分"));

    // "恢复默认" puts "都用参数范围" back, the rows not set and locked.
    in_the_dialog([](QDialog& dialog) {
        QCOMPARE(in<QLineEdit>(dialog, "编辑框_运算元范围_2_大")->text(), QStringLiteral("-1"));
        press(in<QAbstractButton>(dialog, "按钮_恢复默认"));
        QVERIFY(in<QRadioButton>(dialog, "单选框_运算元范围_都用参数范围")->isChecked());
        QVERIFY(!in<QCheckBox>(dialog, "选择框_各运算符题数相同")->isChecked());
        auto* first = in<QLineEdit>(dialog, "编辑框_运算元范围_1_小");
        QVERIFY(!first->isEnabled());
        QCOMPARE(first->text(), QString());
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    QCOMPARE(window_->practice_options(), PracticeOptions{});
    QCOMPARE(summary(), QString());
}

void PracticeOptionsWindowTest::sheets_of_a_school_year_are_answered_and_graded_data() {
    QTest::addColumn<QString>("operator_box"); // ticked alone
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("rows"); // low and high of the first and of the second operand
    QTest::addColumn<QString>("answer_high");
    QTest::newRow("两位数加一位数（进位）")
        << "选择框_加"
        << "单选框_加法_进位" << QStringList{"10", "99", "1", "9"} << "200";
    QTest::newRow("除数是一位数的有余数除法")
        << "选择框_除"
        << "单选框_除法_有余数" << QStringList{"10", "99", "1", "9"} << "99";
}

// A teacher sets each operand's range and the unit's rule, and gets a sheet of that unit: each
// question checked by the tests' own arithmetic, answered as a pupil would answer it, and graded.
void PracticeOptionsWindowTest::sheets_of_a_school_year_are_answered_and_graded() {
    QFETCH(QString, operator_box);
    QFETCH(QString, rule);
    QFETCH(QStringList, rows);
    QFETCH(QString, answer_high);
    if (operator_box != "选择框_加") {
        click("选择框_加");
        click(qPrintable(operator_box));
    }
    set_box("编辑框_范围_大", answer_high);
    in_the_dialog([&](QDialog& dialog) {
        press(in<QRadioButton>(dialog, "单选框_运算元范围_分别设定"));
        const QStringList names = {"编辑框_运算元范围_1_小", "编辑框_运算元范围_1_大",
                                   "编辑框_运算元范围_2_小", "编辑框_运算元范围_2_大"};
        for (qsizetype n = 0; n < names.size(); ++n)
            type_into(in<QLineEdit>(dialog, names[n]), rows[n]);
        press(in<QRadioButton>(dialog, rule));
        press(in<QAbstractButton>(dialog, "按钮_确定"));
    });
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    for (int k = 1; k <= 90; ++k) {
        const QString question = cell(k, false);
        const ParsedQuestion parsed = *parse_question(question);
        QCOMPARE(parsed.operands, 2);
        const long long a = parsed.tokens[0].toLongLong(), b = parsed.tokens[2].toLongLong();
        QVERIFY2(a >= rows[0].toInt() && a <= rows[1].toInt(), qPrintable(question));
        QVERIFY2(b >= rows[2].toInt() && b <= rows[3].toInt(), qPrintable(question));
        if (parsed.tokens[1] == "+")
            QVERIFY2(column_addition_carries(a, b), qPrintable(question));
        else
            QVERIFY2(a % b != 0, qPrintable(question));
    }
    click("按钮_答案");
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(cell(k, true), worked_answer(cell(k, false)));
    click("按钮_生成题目");
    grade_the_first_questions(8);
}

// A pupil answers the first questions, every third wrongly; grading paints exactly those red.
void PracticeOptionsWindowTest::grade_the_first_questions(int count) {
    for (int k = 1; k <= count; ++k)
        type_answer(k, k % 3 == 0 ? QStringLiteral("99") : worked_answer(cell(k, false)));
    click("选择框_批卷");
    click("按钮_答案");
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        const bool right = k % 3 != 0 || worked_answer(cell(k, false)) == "99";
        QCOMPARE(window_->grid().sheet().format(place.row, place.answer_column).back_colour,
                 right ? colour_white : colour_red);
    }
}

QTEST_MAIN(PracticeOptionsWindowTest)
#include "practice_options_window_test.moc"
