/*
 * Checks the main window end to end through its own controls, driven as a person would with the
 * helpers of window_driver.h: layout and start values, the key filter of the boxes, the checks
 * that run when a box is left, and which keys close the window or start nothing. Every test
 * function, and every data row, gets a freshly started and active window from init and loses it in
 * cleanup. Messages are caught by a MessageRecorder made inside the test, so its texts hold only
 * what that test caused. Data slots fill QTest tables whose rows run the slot of the same name
 * once each.
 */
#include "app/main_window.h"
#include "app/painter.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {
// The six line edits in panel order; conditions_read_the_live_controls pairs all_boxes[i] with
// typed[i] and with the view's getters in this order, so the order must not change.
const QStringList all_boxes = {"编辑框_题目数量",    "编辑框_运算元数", "编辑框_参数范围_小",
                               "编辑框_参数范围_大", "编辑框_范围_小",  "编辑框_范围_大"};
// mid(2) drops the count and operand boxes, leaving the four range boxes, whose text
// leaving_a_box_data expects to be kept as typed.
const QStringList range_boxes = all_boxes.mid(2);
// Compared as whole strings in QStringList equality, so each must match the window's message text
// exactly.
const QString too_small = QStringLiteral("题目数量不能小于1");
const QString too_large = QStringLiteral("题目数量不能大于100000");
const QString not_2_to_5 = QStringLiteral("只支持2到5");
} // namespace

// QtTest runs the private slots in declaration order; a slot ending in _data supplies the rows for
// the slot named without that suffix.
class WindowTest : public QObject {
    Q_OBJECT
  private slots:
    // init runs before each test function and before each of its data rows, cleanup after each.
    void init();
    void cleanup();

    void controls_at_start_data();
    void controls_at_start();
    void window_itself();
    void conditions_read_the_live_controls();
    void start_up_lays_out_ninety_questions();

    void typing_filter_data();
    void typing_filter();
    void editing_keys_pass_the_filter();
    void input_method_commits_are_filtered();
    void pasting_is_not_filtered_data();
    void pasting_is_not_filtered();

    void leaving_a_box_data();
    void leaving_a_box();
    void leaving_by_a_click_checks_too();
    void message_taking_the_focus_fires_once();
    void a_window_of_its_own_is_not_leaving();
    void switching_to_another_application_is_leaving_data();
    void switching_to_another_application_is_leaving();
    void escape_with_a_bad_count_closes_without_a_message();

    void escape_closes_from_the_panel_data();
    void escape_closes_from_the_panel();
    void escape_in_the_grid_stays_the_grid_s();
    void enter_and_f1_start_nothing_data();
    void enter_and_f1_start_nothing();

  private:
    // Returns nullptr when no line edit has that name; callers use the result directly.
    QLineEdit* box(const QString& name) const { return window_->findChild<QLineEdit*>(name); }

    // Owned for the span of one test: set in init, destroyed in cleanup.
    std::unique_ptr<MainWindow> window_;
};

// Focus and key tests need the window active before any event is sent; if activation times out,
// QVERIFY fails the current test.
void WindowTest::init() {
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// The window goes as it would at the end: no box may show a message on its way out.
void WindowTest::cleanup() {
    // The recorder exists before the window is destroyed, so any check a box runs while the window
    // and its controls go down lands in texts and fails the comparison.
    MessageRecorder recorder;
    window_.reset();
    QCOMPARE(recorder.texts, QStringList());
}

// One row per control: the tag is its object name, kind its class name for inherits(), parent the
// object name of its parent widget, place its geometry relative to that parent.
void WindowTest::controls_at_start_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    // Below the menu bar, the client area holds the grid and the panel.
    const QString window = "客户区", panel = "分组框_生成条件";
    // ticked defaults to false; only 选择框_加 passes true.
    auto row = [](const char* name, const char* kind, const QString& parent, QRect place,
                  const char* text, bool ticked = false) {
        QTest::newRow(name) << kind << parent << place << QString::fromUtf8(text) << ticked;
    };
    // The grid fills the client area from x 0 to 744; the panel starts 8 pixels to its right at x
    // 752.
    row("高级表格", "WorksheetGrid", window, {0, 0, 744, 528}, "");
    row("分组框_生成条件", "QGroupBox", window, {752, 8, 208, 520}, "生成条件");
    row("透明标签_题目数量", "QLabel", panel, {16, 16, 64, 32}, "题目数量：");
    row("编辑框_题目数量", "QLineEdit", panel, {80, 16, 104, 24}, "90");
    row("透明标签_运算元数", "QLabel", panel, {16, 53, 96, 32}, "运算元数：");
    row("编辑框_运算元数", "QLineEdit", panel, {80, 53, 104, 24}, "2");
    row("透明标签_参数范围", "QLabel", panel, {15, 94, 64, 32}, "参数范围：");
    row("编辑框_参数范围_小", "QLineEdit", panel, {79, 94, 40, 24}, "0");
    row("透明标签_参数范围_至", "QLabel", panel, {124, 90, 23, 32}, "至");
    row("编辑框_参数范围_大", "QLineEdit", panel, {143, 94, 40, 24}, "20");
    row("透明标签_答案范围", "QLabel", panel, {16, 136, 64, 32}, "答案范围：");
    row("编辑框_范围_小", "QLineEdit", panel, {80, 136, 40, 24}, "0");
    row("透明标签_至", "QLabel", panel, {125, 132, 23, 32}, "至");
    row("编辑框_范围_大", "QLineEdit", panel, {144, 136, 40, 24}, "20");
    row("透明标签_运算符", "QLabel", panel, {16, 178, 96, 32}, "运算符：");
    row("选择框_加", "QCheckBox", panel, {40, 210, 40, 24}, "加", true);
    row("选择框_减", "QCheckBox", panel, {120, 210, 40, 24}, "减");
    row("选择框_乘", "QCheckBox", panel, {40, 242, 40, 24}, "乘");
    row("选择框_除", "QCheckBox", panel, {120, 242, 40, 24}, "除");
    row("按钮_生成题目", "QPushButton", panel, {16, 269, 80, 40}, "生成题目");
    row("按钮_答案", "QPushButton", panel, {112, 269, 80, 40}, "答案");
    row("按钮_导出PDF", "QPushButton", panel, {16, 312, 80, 24}, "导出PDF…");
    row("选择框_批卷", "QCheckBox", panel, {112, 312, 80, 24}, "批卷");
    row("按钮_打印", "QPushButton", panel, {16, 368, 80, 40}, "打印");
    row("按钮_打印预览", "QPushButton", panel, {112, 368, 80, 40}, "打印预览");
    row("按钮_更多条件", "QPushButton", panel, {16, 416, 84, 28}, "更多条件…");
    row("按钮_卷面", "QPushButton", panel, {108, 416, 84, 28}, "卷面…");
    row("按钮_题组", "QPushButton", panel, {16, 448, 84, 28}, "题组…");
    row("按钮_单元", "QToolButton", panel, {108, 448, 84, 28}, "单元");
    row("按钮_错题重练", "QPushButton", panel, {112, 340, 80, 24}, "错题重练");
    // Empty while every practice option and 卷面 setting is at its default.
    row("透明标签_更多条件", "QLabel", panel, {16, 480, 176, 36}, "");
}

// The control is looked up by the row tag, so a tag that differs from an object name fails at the
// QVERIFY2, printing the name.
void WindowTest::controls_at_start() {
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // inherits() matches class names through the meta-object system, so kind must be the exact
    // class name, including a custom one such as WorksheetGrid.
    QVERIFY(control->inherits(kind.toLatin1()));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isVisible());
    // "错题重练" waits for a grading that found a wrong answer.
    QCOMPARE(control->isEnabled(), name != QStringLiteral("按钮_错题重练"));
    // The casts are tried in order; WorksheetGrid matches none, so for it only class, parent,
    // geometry, visibility and enabled state are checked.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        QVERIFY(!label->autoFillBackground());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QVERIFY(edit->hasFrame());
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QCOMPARE(check->text(), text);
        QCOMPARE(check->isChecked(), ticked);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // Neither flag may be set: enter_and_f1_start_nothing relies on no button reacting to
        // Return or Enter.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(group->title(), text);
    } else if (auto* tool = qobject_cast<QToolButton*>(control)) {
        QCOMPARE(tool->text(), text);
    }
}

// Measures the client area against the real heights of the menu bar and the status bar, so the
// test holds whatever height the style gives them.
void WindowTest::window_itself() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Morvane1.3"));
    // The client area keeps its size between the menu bar and the status bar; the window is as
    // much taller.
    const int menu_bar = window_->menuBar()->height();
    const int status_bar = window_->statusBar()->height();
    QVERIFY(menu_bar > 0 && status_bar > 0);
    QCOMPARE(window_->centralWidget()->size(), QSize(961, 536));
    QCOMPARE(window_->centralWidget()->geometry().top(), menu_bar);
    QCOMPARE(window_->statusBar()->geometry().top(), menu_bar + 536);
    QCOMPARE(window_->size(), QSize(961, 536 + menu_bar + status_bar));
    // Minimum and maximum equal to the size fix the window's size; with no maximize hint it cannot
    // be enlarged.
    QCOMPARE(window_->minimumSize(), window_->size());
    QCOMPARE(window_->maximumSize(), window_->size());
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window_->windowType(), Qt::Window);
    QCOMPARE(window_->backgroundRole(), QPalette::Button);
    QVERIFY(window_->autoFillBackground());
    // Centring example on a 1920×1080 screen at the origin with bars of 21 and 20 pixels: x =
    // (1920 − 967) / 2 = 476 in integer division, y = (1080 − 568 − 41) / 2 = 235.
    const QRect screen = window_->screen()->geometry();
    QCOMPARE(window_->frameGeometry().topLeft(),
             QPoint(screen.x() + (screen.width() - 967) / 2,
                    screen.y() + (screen.height() - 568 - menu_bar - status_bar) / 2));
}

// Binding the reference requires MainWindow to be usable as a ConditionsView; the getters are then
// read again after the controls change, showing they read the controls at call time rather than a
// copy.
void WindowTest::conditions_read_the_live_controls() {
    const ConditionsView& view = *window_;
    QCOMPARE(view.question_count_text(), QStringLiteral("90"));
    QCOMPARE(view.operand_count_text(), QStringLiteral("2"));
    QCOMPARE(view.operand_low_text(), QStringLiteral("0"));
    QCOMPARE(view.operand_high_text(), QStringLiteral("20"));
    QCOMPARE(view.answer_low_text(), QStringLiteral("0"));
    QCOMPARE(view.answer_high_text(), QStringLiteral("20"));
    QVERIFY(view.plus_ticked());
    QVERIFY(!view.minus_ticked() && !view.times_ticked() && !view.divide_ticked());
    QVERIFY(!view.grading_ticked());

    // Each value passes the check that runs when clicking the next box or a check box leaves the
    // previous box, so the text read back equals what was typed.
    const QStringList typed = {"180", "3", "1", "9", "2", "50"};
    for (int i = 0; i < all_boxes.size(); ++i)
        type_into(box(all_boxes[i]), typed[i]);
    // A click toggles each box: 加 starts ticked and ends unticked, the other four start unticked
    // and end ticked.
    for (const char* name : {"选择框_加", "选择框_减", "选择框_乘", "选择框_除", "选择框_批卷"})
        QTest::mouseClick(window_->findChild<QCheckBox*>(name), Qt::LeftButton);
    QCOMPARE(
        QStringList({view.question_count_text(), view.operand_count_text(), view.operand_low_text(),
                     view.operand_high_text(), view.answer_low_text(), view.answer_high_text()}),
        typed);
    QVERIFY(!view.plus_ticked());
    QVERIFY(view.minus_ticked() && view.times_ticked() && view.divide_ticked());
    QVERIFY(view.grading_ticked());
}

void WindowTest::start_up_lays_out_ninety_questions() {
    // The application style must be a SchemePainter once start-up has run.
    QVERIFY(qobject_cast<SchemePainter*>(QApplication::style()));
    auto* grid = window_->findChild<WorksheetGrid*>("高级表格");
    QVERIFY(grid);
    // 32 rows: one title row, one header row, and 90 questions in three groups of three columns
    // need 90 / 3 = 30 rows.
    QCOMPARE(grid->row_count(), 32);
    QCOMPARE(grid->column_count(), 9);
    QCOMPARE(grid->get_cell_text(0, 0), QStringLiteral("小学数学题题库"));
    QCOMPARE(grid->rowSpan(0, 0), 1);
    QCOMPARE(grid->columnSpan(0, 0), 9);
    // Group g uses columns 3g to 3g + 2; for g = 2 that is 6, 7 and 8.
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(grid->get_cell_text(1, 3 * g), QStringLiteral("序号"));
        QCOMPARE(grid->get_cell_text(1, 3 * g + 1), QStringLiteral("题目"));
        QCOMPARE(grid->get_cell_text(1, 3 * g + 2), QStringLiteral("答案"));
    }
    // At start only the numbers are filled; question and answer cells are empty.
    for (int k = 1; k <= 90; ++k) {
        const QuestionPlace place = question_place(k);
        QCOMPARE(grid->get_cell_text(place.row, place.number_column), QString::number(k));
        QCOMPARE(grid->get_cell_text(place.row, place.question_column), QString());
        QCOMPARE(grid->get_cell_text(place.row, place.answer_column), QString());
    }
}

// Every case runs against all six boxes, giving 36 rows tagged "box: case". Only ASCII digits and
// '-' survive typing; full-width digits, 。 and Chinese letters are not Latin-1, so type_keys sends
// them as key text alone and the filter must drop them by text.
void WindowTest::typing_filter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    const struct {
        const char* tag;
        QString keys;
        QString shown;
    } cases[] = {
        {"letters", "abcXYZ", ""},
        {"space, full stop, plus", " .+", ""},
        {"digits among others", "1a2 3.4+5", "12345"},
        {"minus anywhere, any number of times", "--3-1-", "--3-1-"},
        {"double-byte characters", "加１２。", ""},
        {"digits then a Chinese letter", "12减3", "123"},
    };
    for (const QString& name : all_boxes) {
        for (const auto& c : cases) {
            QTest::addRow("%s: %s", qPrintable(name), c.tag) << name << c.keys << c.shown;
        }
    }
}

// No Tab follows, so no leave check alters the text before it is compared.
void WindowTest::typing_filter() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    type_into(box(name), keys);
    QCOMPARE(box(name)->text(), shown);
}

// Traced: "1234", Backspace → "123", Home then Delete → "23", End, Shift+Left selects "3", Ctrl+X
// → "2", Ctrl+Z → "23". Keys carrying no digit text must still reach the box.
void WindowTest::editing_keys_pass_the_filter() {
    QLineEdit* edit = box("编辑框_参数范围_大");
    type_into(edit, "1234");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("23"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("23"));
}

void WindowTest::input_method_commits_are_filtered() {
    QLineEdit* edit = box("编辑框_范围_大");
    type_into(edit, "7");
    // A preedit string alone must not reach the text.
    QInputMethodEvent composing(QStringLiteral("jia"), {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent chinese;
    chinese.setCommitString(QStringLiteral("加"));
    // The commit "加" is dropped whole, and displayText shows no preedit left over.
    QApplication::sendEvent(edit, &chinese);
    QCOMPARE(edit->text(), QStringLiteral("7"));
    QVERIFY(edit->displayText() == QStringLiteral("7"));
    QInputMethodEvent mixed;
    // From "减-8５" only '-' and the ASCII '8' are kept and inserted at the cursor after "7", giving
    // "7-8"; the full-width 5 is dropped.
    mixed.setCommitString(QStringLiteral("减-8５"));
    QApplication::sendEvent(edit, &mixed);
    QCOMPARE(edit->text(), QStringLiteral("7-8"));
}

void WindowTest::pasting_is_not_filtered_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    for (const QString& name : all_boxes) {
        QTest::addRow("%s: abc", qPrintable(name)) << name << "abc";
        QTest::addRow("%s: Chinese and signs", qPrintable(name)) << name << "加 +1.5";
    }
    // QLineEdit's default maxLength is 32767, so 40000 digits arriving whole shows the box's limit
    // has been raised above that.
    QTest::newRow("40000 digits, no length limit") << "编辑框_范围_大" << QString(40000, u'9');
}

// The text is compared before the box is left, so pasted text reaches the box unfiltered.
void WindowTest::pasting_is_not_filtered() {
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    paste_into(box(name), pasted);
    QCOMPARE(box(name)->text(), pasted);
}

// text_at_message is the box text at the moment a message is shown; text_after is the text once
// leaving is over.
void WindowTest::leaving_a_box_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text_at_message");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("text_after");
    const QString count = "编辑框_题目数量", operands = "编辑框_运算元数";
    auto row = [](const char* tag, const QString& name, bool pasted, const QString& input,
                  const QString& at_message, const QStringList& messages, const QString& after) {
        QTest::newRow(tag) << name << pasted << input << at_message << messages << after;
    };
    // Tidying: leading zeros go, everything from a minus after a digit goes, and a pasted '+' or
    // leading space goes; typing could not produce those two.
    row("count 007 tidied", count, false, "007", "", {}, "7");
    row("count 1 kept", count, false, "1", "", {}, "1");
    row("count 1-2 tidied", count, false, "1-2", "", {}, "1");
    row("count 100000 kept", count, false, "100000", "", {}, "100000");
    row("count pasted +5", count, true, "+5", "", {}, "5");
    row("count pasted leading space", count, true, " 12", "", {}, "12");
    // For 0, empty, a lone minus and pasted abc the box is already empty when too_small shows;
    // afterwards it falls back to 90.
    row("count 0", count, false, "0", "", {too_small}, "90");
    row("count empty", count, false, "", "", {too_small}, "90");
    // For -4 and 100001 the box still holds the typed text when the message shows.
    row("count -4", count, false, "-4", "-4", {too_small}, "90");
    row("count lone minus", count, false, "-", "", {too_small}, "90");
    row("count pasted abc", count, true, "abc", "", {too_small}, "90");
    row("count 100001", count, false, "100001", "100001", {too_large}, "90");
    // 99999999999 exceeds 2147483647, the largest 32-bit int; the box shows that clamped value
    // while too_large is shown, then falls back to 90.
    row("count beyond 32 bits", count, false, "99999999999", "2147483647", {too_large}, "90");
    // The operand box accepts only 2 to 5; anything else shows not_2_to_5 and falls back to 2.
    row("operands 1", operands, false, "1", "1", {not_2_to_5}, "2");
    row("operands 6", operands, false, "6", "6", {not_2_to_5}, "2");
    row("operands empty", operands, false, "", "", {not_2_to_5}, "2");
    row("operands -3", operands, false, "-3", "-3", {not_2_to_5}, "2");
    row("operands pasted abc", operands, true, "abc", "", {not_2_to_5}, "2");
    row("operands 03 tidied", operands, false, "03", "", {}, "3");
    for (const char* kept : {"2", "3", "4", "5"})
        row(qPrintable(QStringLiteral("operands %1 kept").arg(kept)), operands, false, kept, "", {},
            kept);
    // Range boxes run no check on leaving: any number of minus signs, an empty box and pasted
    // "5-3" are all kept.
    for (const QString& name : range_boxes) {
        row(qPrintable(name + " --3 kept"), name, false, "--3", "", {}, "--3");
        row(qPrintable(name + " empty kept"), name, false, "", "", {}, "");
        row(qPrintable(name + " pasted 5-3 kept"), name, true, "5-3", "", {}, "5-3");
    }
}

void WindowTest::leaving_a_box() {
    QFETCH(QString, name);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, text_at_message);
    QFETCH(QStringList, messages);
    QFETCH(QString, text_after);
    QLineEdit* edit = box(name);
    QStringList texts_at_message;
    // The callback runs as each message is shown, recording the box text at that moment.
    MessageRecorder recorder([&](const QString&) { texts_at_message << edit->text(); });
    if (pasted)
        paste_into(edit, input);
    else
        type_into(edit, input);
    // Before leaving, the text must be exactly what was typed or pasted, so every change seen
    // afterwards comes from leaving.
    QCOMPARE(edit->text(), input);
    leave_with_tab(edit);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(recorder.texts, messages);
    // Only rows that expect a message have a text at the message to compare.
    if (!messages.isEmpty())
        QCOMPARE(texts_at_message, QStringList{text_at_message});
    QCOMPARE(edit->text(), text_after);
}

// Clicking into another box leaves the first one and runs the same check as Tab.
void WindowTest::leaving_by_a_click_checks_too() {
    MessageRecorder recorder;
    type_into(box("编辑框_运算元数"), "9");
    QTest::mouseClick(box("编辑框_范围_大"), Qt::LeftButton);
    QCOMPARE(recorder.texts, QStringList{not_2_to_5});
    QCOMPARE(box("编辑框_运算元数")->text(), QStringLiteral("2"));
}

// A real message box takes the activation away from the window while it is open and gives it
// back when it closes; the hook does the same with a window of its own.
namespace {
// Each processEvents delivers the activation and focus changes before the next step, so the box
// sees its focus go and come back as it would around a real dialog.
void take_the_focus_away_and_back(QWidget* main_window) {
    QWidget message;
    message.setFocusPolicy(Qt::StrongFocus);
    message.show();
    QApplication::setActiveWindow(&message);
    message.setFocus();
    QApplication::processEvents();
    message.close();
    QApplication::setActiveWindow(main_window);
    QApplication::processEvents();
}
} // namespace

// The recorder's callback takes the activation away and gives it back while the message is shown;
// that second loss and return of focus must not run the check again, so too_small appears exactly
// once.
void WindowTest::message_taking_the_focus_fires_once() {
    MessageRecorder recorder(
        [this](const QString&) { take_the_focus_away_and_back(window_.get()); });
    type_into(box("编辑框_题目数量"), "0");
    leave_with_tab(box("编辑框_题目数量"));
    QCOMPARE(recorder.texts, QStringList{too_small});
    QCOMPARE(box("编辑框_题目数量")->text(), QStringLiteral("90"));
    // The operand box, which Tab focused, keeps its start value through the round trip.
    QCOMPARE(box("编辑框_运算元数")->text(), QStringLiteral("2"));
}

// Another window of the same application taking the activation must not count as leaving the box:
// invalid "7" stays, no message shows, and the box regains focus.
void WindowTest::a_window_of_its_own_is_not_leaving() {
    MessageRecorder recorder;
    type_into(box("编辑框_运算元数"), "7");
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        // The inner block destroys the other window before the main window is made active again.
        QVERIFY(recorder.texts.isEmpty());
    }
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
    QVERIFY(box("编辑框_运算元数")->hasFocus());
    QCOMPARE(box("编辑框_运算元数")->text(), QStringLiteral("7"));
    // Only the Tab that really leaves runs the check, once.
    leave_with_tab(box("编辑框_运算元数"));
    QCOMPARE(recorder.texts, QStringList{not_2_to_5});
    QCOMPARE(box("编辑框_运算元数")->text(), QStringLiteral("2"));
}

void WindowTest::switching_to_another_application_is_leaving_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("text_after");
    QTest::newRow("count 007 tidied") << "编辑框_题目数量"
                                      << "007" << QStringList() << "7";
    QTest::newRow("count 0") << "编辑框_题目数量"
                             << "0" << QStringList{too_small} << "90";
    QTest::newRow("operands 03 tidied") << "编辑框_运算元数"
                                        << "03" << QStringList() << "3";
    QTest::newRow("operands 9") << "编辑框_运算元数"
                                << "9" << QStringList{not_2_to_5} << "2";
}

// No window of the program is active any more: the box is left as by Tab. The message then takes
// the activation and gives it back, as a real one does; the check still runs once.
void WindowTest::switching_to_another_application_is_leaving() {
    QFETCH(QString, name);
    QFETCH(QString, input);
    QFETCH(QStringList, messages);
    QFETCH(QString, text_after);
    MessageRecorder recorder(
        [this](const QString&) { take_the_focus_away_and_back(window_.get()); });
    type_into(box(name), input);
    // With no active window at all, as after switching to another application, the check runs as
    // if by Tab.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QCOMPARE(recorder.texts, messages);
    QCOMPARE(box(name)->text(), text_after);

    // After the window is active again, the box has focus; its text is already tidied or restored,
    // so leaving with Tab adds no message and changes nothing.
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
    QVERIFY(box(name)->hasFocus());
    leave_with_tab(box(name));
    QCOMPARE(recorder.texts, messages);
    QCOMPARE(box(name)->text(), text_after);
}

// Rows cover two boxes, a check box and a push button.
void WindowTest::escape_closes_from_the_panel_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"编辑框_题目数量", "编辑框_范围_小", "选择框_加", "按钮_生成题目"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void WindowTest::escape_closes_from_the_panel() {
    QFETCH(QString, name);
    auto* control = window_->findChild<QWidget*>(name);
    // Focus is set directly rather than by clicking, so no click toggles the check box or presses
    // the button.
    control->setFocus(Qt::TabFocusReason);
    QVERIFY(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
}

// Although the box holds 0, Escape takes the window away without running the count check, so
// too_small never shows.
void WindowTest::escape_with_a_bad_count_closes_without_a_message() {
    MessageRecorder recorder;
    type_into(box("编辑框_题目数量"), "0");
    QTest::keyClick(box("编辑框_题目数量"), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    QVERIFY(recorder.texts.isEmpty());
}

// Column 1 lies under the 题目 header, so this opens an editor on a question cell inside the grid.
void WindowTest::escape_in_the_grid_stays_the_grid_s() {
    auto* grid = window_->findChild<WorksheetGrid*>("高级表格");
    const QModelIndex question = grid->model()->index(2, 1);
    grid->setCurrentIndex(question);
    grid->edit(question);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(grid->isAncestorOf(editor));
    QTest::keyClicks(editor, "12");
    // Escape in the editor cancels the edit: "12" is discarded, the cell stays empty, focus
    // returns to the grid and the window stays.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(window_->isVisible());
    QCOMPARE(grid->get_cell_text(2, 1), QString());
    QVERIFY(grid->hasFocus());
    // Escape in the grid itself does not close the window either.
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(window_->isVisible());
}

// Three controls times three keys give nine rows; %x writes the key code in hex, Key_Return being
// 0x1000004.
void WindowTest::enter_and_f1_start_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name : {"编辑框_题目数量", "选择框_减", "按钮_答案"}) {
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1})
            QTest::addRow("%s %x", name, key) << QString::fromUtf8(name) << int(key);
    }
}

void WindowTest::enter_and_f1_start_nothing() {
    QFETCH(QString, name);
    QFETCH(int, key);
    MessageRecorder recorder;
    // No button may be clicked by the key: none is a default button.
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    // A spy on every push button's clicked signal; nine matches the nine QPushButton rows of
    // controls_at_start_data, as 按钮_单元 is a QToolButton.
    for (QPushButton* button : window_->findChildren<QPushButton*>())
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    QCOMPARE(clicks.size(), std::size_t(9));
    auto* control = window_->findChild<QWidget*>(name);
    control->setFocus(Qt::TabFocusReason);
    // The key is stored as int in the table and converted back to Qt::Key here.
    QTest::keyClick(control, Qt::Key(key));
    // No spy may fire, the window stays, focus does not move, no message shows, 选择框_减 stays
    // unticked and the count keeps its start value.
    for (const auto& spy : clicks)
        QCOMPARE(spy->count(), 0);
    QVERIFY(window_->isVisible());
    QVERIFY(control->hasFocus());
    QVERIFY(recorder.texts.isEmpty());
    QVERIFY(!window_->findChild<QCheckBox*>("选择框_减")->isChecked());
    QCOMPARE(box("编辑框_题目数量")->text(), QStringLiteral("90"));
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
