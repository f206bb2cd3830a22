// Sections (题组), the units of the school year (单元) and the menu bar on the real window: the
// dialog of sections driven as a teacher would drive it (answered through the dialog seam while
// the test acts in it), units chosen from the menu, the label of options in force, the menus'
// items and shortcuts, and sheets of sections printed with copies, names and answer pages, read
// back from the PDF with poppler and checked by the tests' own arithmetic.

#include "app/main_window.h"
#include "app/practice_options_dialog.h"
#include "app/sections_dialog.h"
#include "document/units.h"
#include "generation/generate.h"
#include "printing/page_geometry.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/common/worked_question.h"
#include "tests/printing/printing_fixture.h"
#include "window_fixture.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Select-all and Backspace empty the box, and the new text is then typed key by key, so the box
// receives typed input rather than a set value.
void set_line(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type_keys(box, text);
}

// The typed digits replace the selected value, so a count of 45 becomes the keys "4" and "5".
void set_count(QSpinBox* box, int count) {
    box->selectAll();
    QTest::keyClicks(box, QString::number(count));
}

// Each row reads as "title | count | conditions", taken from columns 0, 1 and 2. Every cell of
// those columns must hold an item.
QStringList table_rows(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + " | " + table->item(r, 1)->text() + " | " +
                    table->item(r, 2)->text();
    return rows;
}

// A unit of a menu, chosen as a click on its item would choose it.
void choose_in(const QWidget& owner, const QString& unit) {
    // The object name of a unit's item is "菜单项_" followed by the unit's name. A name with no item
    // aborts the whole test run through qFatal, not just this test.
    auto* item = owner.findChild<QAction*>(QStringLiteral("菜单项_") + unit);
    if (item == nullptr)
        qFatal("no unit %s", qPrintable(unit));
    // Triggering the action chooses the unit without opening the menu or clicking.
    item->trigger();
}

} // namespace

// WindowFixture provides the window_, messages_ and dir_ used below and the start and stop that
// init and cleanup call.
class SectionsWindowTest : public QObject, WindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void the_dialog_names_every_control_for_a_screen_reader();
    void the_dialog_adds_edits_moves_and_removes_sections();
    void ten_sections_at_most();
    void cancel_keeps_the_sections();

    void a_unit_sets_the_panel_until_a_condition_is_changed_by_hand();
    void a_small_unit_fills_its_sheet();
    void the_tool_button_and_the_menu_share_the_units();
    void load_and_update_carry_conditions_between_panel_and_section();

    void the_sheet_is_made_from_the_sections();
    void short_sections_are_told_in_one_message();
    void a_sheet_that_repeats_itself_says_so();
    void without_sections_the_sheet_is_today_s();

    void menu_items_do_what_their_buttons_do();
    void shortcuts_print_and_quit();

    void two_units_print_with_their_answer_pages();
    void copies_and_names_are_drawn_from_the_sections();

  private:
    // The label's tooltip is read, not its text, because the tooltip is where the conditions in
    // force are spelled out.
    QString label() const { return in<QLabel>(*window_, "透明标签_更多条件")->toolTip(); }
    // Opens "题组…", lets act work in the dialog, then clicks the button named last.
    void in_sections(const std::function<void(SectionsDialog&)>& act,
                     const char* last = "按钮_确定") const;
    // k counts questions from 1, and the grid maps it to the row and column where that question is
    // shown.
    QString question(int k) const {
        const QuestionPlace place = window_->grid().place(k);
        return window_->grid().get_cell_text(place.row, place.question_column);
    }
    QString export_to(const QString& path) const;
};

void SectionsWindowTest::init() {
    seed_random(25);
    // start is checked, so a window that fails to come up fails the test at once.
    QVERIFY(start());
}

void SectionsWindowTest::cleanup() {
    stop();
}

void SectionsWindowTest::in_sections(const std::function<void(SectionsDialog&)>& act,
                                     const char* last) const {
    // Only the sections dialog is answered, and any other dialog is declined. The dialog is shown
    // so that clicks reach its controls, and it counts as accepted only if the last button
    // accepted it.
    DialogAnswers answers([&](QDialog& dialog) {
        auto* sections = qobject_cast<SectionsDialog*>(&dialog);
        if (!sections)
            return false;
        dialog.show();
        act(*sections);
        QTest::mouseClick(in<QAbstractButton>(dialog, last), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    click("按钮_题组");
    // Exactly one dialog came up, and it was the sections dialog.
    QCOMPARE(answers.seen, QStringList{"SectionsDialog"});
}

// The file dialog is answered with the given path, and that same path is returned so callers can
// read the PDF. Whether the file was written is left to the caller's checks.
QString SectionsWindowTest::export_to(const QString& path) const {
    DialogAnswers answers(DialogAnswers::file_named(path));
    click("按钮_导出PDF");
    return path;
}

void SectionsWindowTest::the_dialog_names_every_control_for_a_screen_reader() {
    // The dialog is built on its own, with no sections and no conditions, and without the window.
    SectionsDialog dialog({}, {});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("题组"));
    // A null name means the wording is not fixed, but the name must still be non-empty and differ
    // from every other control's name.
    const QList<std::pair<const char*, const char*>> named = {
        {"表格_题组", "题组"},
        {"编辑框_标题", "标题"},
        {"数字框_题数", "题数"},
        {"按钮_添加当前条件", "添加当前条件"},
        {"按钮_按单元添加", "按单元添加"},
        {"按钮_载入面板", "载入面板"},
        {"按钮_用当前条件更新", "用当前条件更新"},
        {"按钮_删除", "删除"},
        {"按钮_上移", "上移"},
        {"按钮_下移", "下移"},
        {"按钮_清空", "清空"},
        {"选择框_打乱顺序", "打乱顺序"},
        {"按钮_确定", nullptr},
        {"按钮_取消", nullptr}};
    QSet<QString> names;
    for (const auto& [object, name] : named) {
        auto* control = dialog.findChild<QWidget*>(QString::fromUtf8(object));
        QVERIFY2(control, object);
        const QString said =
            QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        if (name)
            QCOMPARE(said, QString::fromUtf8(name));
        // The set catches two controls that a screen reader would announce with the same name.
        QVERIFY2(!said.isEmpty() && !names.contains(said), object);
        names << said;
    }
    auto* table = in<QTableWidget>(dialog, "表格_题组");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("标题"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("题数"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("条件"));
}

// As a teacher builds a sheet: the panel's conditions, a unit, a title and a count typed in, the
// order changed, one taken out; the buttons that need a chosen section wait for one.
void SectionsWindowTest::the_dialog_adds_edits_moves_and_removes_sections() {
    // With subtraction ticked and carrying on every step, the section added from the panel shows
    // "加减 · 进位", and its title repeats its summary of conditions.
    PlainConditions panel;
    panel.minus = true;
    panel.question_count = QStringLiteral("20");
    PracticeOptions carrying;
    carrying.carrying = PracticeOptions::Carrying::every_step;
    SectionsDialog dialog({}, {panel, carrying, {}});
    dialog.show();
    auto* table = in<QTableWidget>(dialog, "表格_题组");
    // With the table empty, every button that acts on a chosen section starts disabled.
    for (const char* waiting : {"按钮_载入面板", "按钮_用当前条件更新", "按钮_删除", "按钮_上移",
                                "按钮_下移", "按钮_清空"})
        QVERIFY2(!in<QWidget>(dialog, waiting)->isEnabled(), waiting);

    press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
    press(in<QAbstractButton>(dialog, "按钮_按单元添加"));
    auto* popup = in<QMenu>(dialog, "菜单_单元");
    // The popup must be on screen before its item is chosen.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    choose_in(dialog, QStringLiteral("表内乘法"));
    popup->close();
    // The unit's row takes its count, 20, from the panel, as the panel's own row does. Its
    // conditions are the unit's own: 1 to 9, multiplication, repeat when short.
    QCOMPARE(table_rows(table),
             (QStringList{"2个运算元 · 0至20 · 加减 · 进位 | 20 | 2个运算元 · 0至20 · 加减 · 进位",
                          "表内乘法 | 20 | 2个运算元 · 1至9 · 乘 · 不够时重复"}));
    // The section added last is chosen; its title and count are edited below the table.
    QCOMPARE(table->currentRow(), 1);
    set_line(in<QLineEdit>(dialog, "编辑框_标题"), QStringLiteral("乘法口诀"));
    set_count(in<QSpinBox>(dialog, "数字框_题数"), 45);
    QVERIFY(in<QWidget>(dialog, "按钮_上移")->isEnabled());
    // The chosen section is the last row, so it can move up but not down.
    QVERIFY(!in<QWidget>(dialog, "按钮_下移")->isEnabled());
    press(in<QAbstractButton>(dialog, "按钮_上移"));
    QCOMPARE(table_rows(table).first(),
             QStringLiteral("乘法口诀 | 45 | 2个运算元 · 1至9 · 乘 · 不够时重复"));
    // The moved section stays chosen, now in row 0, so 上移 is disabled.
    QCOMPARE(table->currentRow(), 0);
    QVERIFY(!in<QWidget>(dialog, "按钮_上移")->isEnabled());

    // The other row chosen by a click shows its own title and count.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 1)).center());
    QCOMPARE(in<QLineEdit>(dialog, "编辑框_标题")->text(),
             QStringLiteral("2个运算元 · 0至20 · 加减 · 进位"));
    QCOMPARE(in<QSpinBox>(dialog, "数字框_题数")->value(), 20);
    // This removes the panel's section in row 1, so only the edited unit is left.
    press(in<QAbstractButton>(dialog, "按钮_删除"));
    // Pressing the check box ticks 打乱顺序.
    press(in<QAbstractButton>(dialog, "选择框_打乱顺序"));

    const SheetSections sheet = dialog.sections();
    QCOMPARE(sheet.sections.size(), std::size_t(1));
    QVERIFY(sheet.shuffled);
    const SchoolUnit& times_table = *find_school_unit(QStringLiteral("表内乘法"));
    // What is left is the unit's conditions and options, with the count of 45 and the title typed
    // in above.
    QCOMPARE(sheet.sections[0], (Section{times_table.conditions, times_table.options, 45,
                                         QStringLiteral("乘法口诀")}));
    press(in<QAbstractButton>(dialog, "按钮_清空"));
    QVERIFY(dialog.sections().empty());
    // With no sections left, 清空 is disabled again.
    QVERIFY(!in<QWidget>(dialog, "按钮_清空")->isEnabled());
}

void SectionsWindowTest::ten_sections_at_most() {
    SectionsDialog dialog({}, {PlainConditions{}, {}, {}});
    dialog.show();
    // Twelve presses are made, but only ten sections are kept.
    for (int i = 0; i < 12; ++i)
        press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
    QCOMPARE(dialog.sections().sections.size(), std::size_t(10));
    QVERIFY(!in<QWidget>(dialog, "按钮_添加当前条件")->isEnabled());
    // At ten sections both ways of adding are disabled.
    QVERIFY(!in<QWidget>(dialog, "按钮_按单元添加")->isEnabled());
    // The count of a section stays within 1 to 10000, so ten of them never pass the panel's bound.
    QCOMPARE(in<QSpinBox>(dialog, "数字框_题数")->maximum(), 10000);
    QCOMPARE(in<QSpinBox>(dialog, "数字框_题数")->minimum(), 1);
    press(in<QAbstractButton>(dialog, "按钮_删除"));
    // Removing one of the ten enables adding again.
    QVERIFY(in<QWidget>(dialog, "按钮_添加当前条件")->isEnabled());
}

void SectionsWindowTest::cancel_keeps_the_sections() {
    in_sections(
        [](SectionsDialog& dialog) { press(in<QAbstractButton>(dialog, "按钮_添加当前条件")); });
    QCOMPARE(window_->sections().sections.size(), std::size_t(1));
    // The panel's default count of 90 became the one section's count.
    QCOMPARE(label(), QStringLiteral("题组：1组 · 共90题"));
    // Clearing and shuffling inside the dialog followed by 取消 change nothing: one section remains,
    // unshuffled.
    in_sections(
        [](SectionsDialog& dialog) {
            press(in<QAbstractButton>(dialog, "按钮_清空"));
            press(in<QAbstractButton>(dialog, "选择框_打乱顺序"));
        },
        "按钮_取消");
    QCOMPARE(window_->sections().sections.size(), std::size_t(1));
    QVERIFY(!window_->sections().shuffled);
}

void SectionsWindowTest::a_unit_sets_the_panel_until_a_condition_is_changed_by_hand() {
    set_box("编辑框_题目数量", "40");
    in<QCheckBox>(*window_, "选择框_减")->setChecked(true);
    {
        // The no-repeat box and the fill-in-the-operand question type are set by hand before the
        // unit is chosen, so the checks below show that the unit replaces them.
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "选择框_题目不重复"));
            press(in<QRadioButton>(dialog, "单选框_题型_填运算元"));
            return true;
        });
        click("按钮_更多条件");
    }
    choose_in(*window_, QStringLiteral("表内除法"));
    const SchoolUnit& unit = *find_school_unit(QStringLiteral("表内除法"));
    // The unit sets two operands, operands from 1 to 81 and answers from 1 to 9.
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_运算元数")->text(), QStringLiteral("2"));
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_参数范围_小")->text(), QStringLiteral("1"));
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_参数范围_大")->text(), QStringLiteral("81"));
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_范围_小")->text(), QStringLiteral("1"));
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_范围_大")->text(), QStringLiteral("9"));
    for (const auto& [name, ticked] : {std::pair{"选择框_加", false}, std::pair{"选择框_减", false},
                                       std::pair{"选择框_乘", false}, std::pair{"选择框_除", true}})
        QCOMPARE(in<QCheckBox>(*window_, name)->isChecked(), ticked);
    // Every further condition the unit does not name is back at its default; the count stays.
    QCOMPARE(window_->practice_options(), unit.options);
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_题目数量")->text(), QStringLiteral("40"));
    QCOMPARE(label(), QStringLiteral("表内除法 · 分别设定范围 · 不够时重复"));

    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    // Every one of the 40 questions is a÷b with a from 1 to 81 and b from 1 to 9, divides exactly,
    // and has a quotient from 1 to 9. For example 72÷8 gives 9.
    for (int k = 1; k <= 40; ++k) {
        const ParsedQuestion parsed = *parse_question(question(k));
        const long long a = parsed.tokens[0].toLongLong(), b = parsed.tokens[2].toLongLong();
        QVERIFY2(parsed.tokens[1] == "÷" && a >= 1 && a <= 81 && b >= 1 && b <= 9 && a % b == 0 &&
                     a / b >= 1 && a / b <= 9,
                 qPrintable(question(k)));
    }

    // The count is not one of the unit's conditions; the answer range is.
    set_box("编辑框_题目数量", "30");
    // Changing the count keeps the unit's name in the label.
    QCOMPARE(label(), QStringLiteral("表内除法 · 分别设定范围 · 不够时重复"));
    set_box("编辑框_范围_大", "10");
    // Changing the answer range drops the unit's name from the label.
    QCOMPARE(label(), QStringLiteral("分别设定范围 · 不够时重复"));
    // Set back by hand, the conditions are no longer the unit's choice.
    set_box("编辑框_范围_大", "9");
    // Putting 9 back by hand does not bring the unit's name back.
    QCOMPARE(label(), QStringLiteral("分别设定范围 · 不够时重复"));
}

// The promise: "10以内的加法" at 90 questions is a full sheet of all 66 sums, none left
// out, none more than twice, and no message.
void SectionsWindowTest::a_small_unit_fills_its_sheet() {
    // Pairs with a, b ≥ 0 and a + b ≤ 10 number 1 + 2 + … + 11 = 66. With 90 questions, that
    // leaves 90 − 66 = 24 sums drawn a second time.
    choose_in(*window_, QStringLiteral("10以内的加法"));
    QVERIFY(window_->practice_options().reuse_when_short);
    QCOMPARE(label(), QStringLiteral("10以内的加法 · 不够时重复"));
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    QHash<QString, int> times;
    for (int k = 1; k <= 90; ++k) {
        const QString q = question(k);
        const ParsedQuestion parsed = *parse_question(q);
        const long long a = parsed.tokens[0].toLongLong(), b = parsed.tokens[2].toLongLong();
        QVERIFY2(parsed.tokens[1] == "+" && a >= 0 && b >= 0 && a + b <= 10, qPrintable(q));
        ++times[q];
    }
    // All 66 sums appear, and the count on the next line shows that 24 of them appear twice, with
    // none more often: 66 + 24 = 90.
    QCOMPARE(times.size(), 66);
    QCOMPARE(std::count(times.cbegin(), times.cend(), 2), 24);
}

void SectionsWindowTest::the_tool_button_and_the_menu_share_the_units() {
    auto* menu = in<QMenu>(*window_, "菜单_单元");
    // The tool button and the menu bar hold the very same menu object, not copies of it.
    QCOMPARE(in<QToolButton>(*window_, "按钮_单元")->menu(), menu);
    QVERIFY(in<QMenu>(*window_, "菜单_出题")->actions().contains(menu->menuAction()));
    // The units menu is the first item of the 出题 menu.
    QCOMPARE(in<QMenu>(*window_, "菜单_出题")->actions().first()->text(), QStringLiteral("单元"));
    int units = 0;
    for (const QString& term : school_terms()) {
        auto* term_menu = window_->findChild<QMenu*>(QStringLiteral("菜单_") + term);
        QVERIFY(term_menu);
        units += int(term_menu->actions().size());
    }
    // The items of all the term menus add up to the number of school units.
    QCOMPARE(units, int(school_units().size()));
}

// "载入面板" shows a section's conditions on the panel; changed there, "用当前条件更新" puts
// them back into the section.
void SectionsWindowTest::load_and_update_carry_conditions_between_panel_and_section() {
    // A unit section and then a panel section are added. Row 0, the unit, is then chosen with a
    // click and loaded into the panel.
    in_sections([](SectionsDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_按单元添加"));
        choose_in(dialog, QStringLiteral("有余数的除法"));
        in<QMenu>(dialog, "菜单_单元")->close();
        press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
        QTest::mouseClick(in<QTableWidget>(dialog, "表格_题组")->viewport(), Qt::LeftButton, {},
                          in<QTableWidget>(dialog, "表格_题组")
                              ->visualItemRect(in<QTableWidget>(dialog, "表格_题组")->item(0, 0))
                              .center());
        press(in<QAbstractButton>(dialog, "按钮_载入面板"));
    });
    // The unit's operand bound of 89, its division sign and its division with remainder are now on
    // the panel.
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_参数范围_大")->text(), QStringLiteral("89"));
    QVERIFY(in<QCheckBox>(*window_, "选择框_除")->isChecked());
    QCOMPARE(window_->practice_options().division, PracticeOptions::Division::remainder);
    // With sections the label speaks of them, not of the panel.
    QCOMPARE(label(), QStringLiteral("题组：2组 · 共180题"));

    // The answer bound is changed on the panel, and 用当前条件更新 writes it into section 0 only. Section
    // 0 keeps its title, and section 1 keeps its bound of 20.
    set_box("编辑框_范围_大", "5");
    in_sections(
        [](SectionsDialog& dialog) { press(in<QAbstractButton>(dialog, "按钮_用当前条件更新")); });
    const Section& updated = window_->sections().sections[0];
    QCOMPARE(updated.conditions.answer_high, QStringLiteral("5"));
    QCOMPARE(updated.title, QStringLiteral("有余数的除法"));
    QCOMPARE(window_->sections().sections[1].conditions.answer_high, QStringLiteral("20"));
}

// Two units of 20 under their headings, numbered over the sheet, answered by "答案".
void SectionsWindowTest::the_sheet_is_made_from_the_sections() {
    // The panel's count of 20 becomes each unit section's count.
    set_box("编辑框_题目数量", "20");
    in_sections([](SectionsDialog& dialog) {
        add_units(dialog, {"20以内的退位减法", "两位数加一位数"});
    });
    // The panel itself did not change.
    QCOMPARE(in<QLineEdit>(*window_, "编辑框_参数范围_大")->text(), QStringLiteral("20"));
    QCOMPARE(label(), QStringLiteral("题组：2组 · 共40题"));
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList());
    const WorksheetGrid& grid = window_->grid();
    // The first heading is on row 2 and the second on row 10. Question 21 follows on row 11, so
    // the numbering runs on across the sections.
    QCOMPARE(grid.get_cell_text(2, 0), QStringLiteral("一、20以内的退位减法（20题）"));
    QCOMPARE(grid.get_cell_text(10, 0), QStringLiteral("二、两位数加一位数（20题）"));
    QCOMPARE(grid.place(21).row, 11);
    QCOMPARE(grid.get_cell_text(11, 0), QStringLiteral("21"));
    for (int k = 1; k <= 40; ++k) {
        const ParsedQuestion parsed = *parse_question(question(k));
        // The first 20 questions come from the subtraction unit and the next 20 from the addition
        // unit.
        QCOMPARE(parsed.tokens[1], k <= 20 ? QStringLiteral("-") : QStringLiteral("+"));
    }
    // The panel's count is 20; "答案" answers all 40.
    click("按钮_答案");
    for (int k = 1; k <= 40; ++k) {
        const QuestionPlace place = grid.place(k);
        QCOMPARE(grid.get_cell_text(place.row, place.answer_column), worked_answer(question(k)));
    }
}

void SectionsWindowTest::short_sections_are_told_in_one_message() {
    // The first section allows only the 66 sums of 10 or less. The second asks for answers from
    // 100 to 200 from operands of at most 10, which no question meets, so it gets 0.
    set_box("编辑框_题目数量", "70");
    set_box("编辑框_参数范围_大", "10");
    set_box("编辑框_范围_大", "10");
    in_sections([](SectionsDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
        set_line(in<QLineEdit>(dialog, "编辑框_标题"), QStringLiteral("10以内的加法"));
    });
    set_box("编辑框_范围_小", "100");
    set_box("编辑框_范围_大", "200");
    in_sections([](SectionsDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
        set_line(in<QLineEdit>(dialog, "编辑框_标题"), QStringLiteral("不可能"));
    });
    click("按钮_生成题目");
    // Both shortfalls are joined into one message, one line per section.
    QCOMPARE(messages_->texts, QStringList{"第1组 10以内的加法：只生成了66道，条件允许的题目不足\n"
                                           "第2组 不可能：只生成了0道，条件允许的题目不足"});
}

// "两位数加一位数（进位）" with the answer range left at 0 to 20: nine sums of 20, ninety times.
void SectionsWindowTest::a_sheet_that_repeats_itself_says_so() {
    {
        // With carrying, a = 10 + x and b must satisfy x + b ≥ 10, while the answer bound of 20
        // needs x + b ≤ 10. So x + b = 10 and x runs from 1 to 9, which gives nine questions, 11+9
        // up to 19+1.
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QRadioButton>(dialog, "单选框_加法_进位"));
            press(in<QRadioButton>(dialog, "单选框_运算元范围_分别设定"));
            set_line(in<QLineEdit>(dialog, "编辑框_运算元范围_1_小"), QStringLiteral("10"));
            set_line(in<QLineEdit>(dialog, "编辑框_运算元范围_1_大"), QStringLiteral("99"));
            set_line(in<QLineEdit>(dialog, "编辑框_运算元范围_2_小"), QStringLiteral("1"));
            set_line(in<QLineEdit>(dialog, "编辑框_运算元范围_2_大"), QStringLiteral("9"));
            return true;
        });
        click("按钮_更多条件");
    }
    click("按钮_生成题目");
    QCOMPARE(label(), QStringLiteral("进位 · 分别设定范围 · 有重复：90题中只有9种"));

    // A section of the same, and one of varied questions, which says nothing.
    set_box("编辑框_题目数量", "20");
    in_sections([](SectionsDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
        press(in<QAbstractButton>(dialog, "按钮_按单元添加"));
        choose_in(dialog, QStringLiteral("100以内的进位加法"));
        in<QMenu>(dialog, "菜单_单元")->close();
    });
    click("按钮_生成题目");
    QStringList first;
    for (int k = 1; k <= 20; ++k)
        first << question(k);
    // The distinct questions among section 1's twenty cannot exceed the nine possible sums.
    const qsizetype kinds = QSet<QString>(first.begin(), first.end()).size();
    QVERIFY(kinds <= 9);
    QCOMPARE(label(),
             QStringLiteral("题组：2组 · 共40题 · 第1组有重复：20题中只有%1种").arg(kinds));
    // Not with repeats forbidden: that sheet is short instead.
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "选择框_题目不重复"));
            return true;
        });
        click("按钮_更多条件");
    }
    // 用当前条件更新 copies the panel's no-repeat setting into a section, and the label then mentions no
    // repeats.
    in_sections(
        [](SectionsDialog& dialog) { press(in<QAbstractButton>(dialog, "按钮_用当前条件更新")); });
    click("按钮_生成题目");
    QCOMPARE(label(), QStringLiteral("题组：2组 · 共40题"));
}

// With no section and no unit, a seed makes the sheet it made before there were sections.
void SectionsWindowTest::without_sections_the_sheet_is_today_s() {
    // A bare grid filled straight from the default conditions, with the same seed, is what the
    // window's sheet must match question for question.
    WorksheetGrid alone;
    seed_random(99);
    generate_questions(PlainConditions{}, alone);
    seed_random(99);
    click("按钮_生成题目");
    for (int k = 1; k <= 90; ++k)
        QCOMPARE(question(k),
                 alone.get_cell_text(question_place(k).row, question_place(k).question_column));
    // With no sections there are no heading rows, and the label is empty.
    QVERIFY(!window_->grid().rows().has_sections());
    QCOMPARE(label(), QString());
}

void SectionsWindowTest::menu_items_do_what_their_buttons_do() {
    const QList<std::pair<const char*, const char*>> items = {
        {"菜单项_更多条件", "PracticeOptionsDialog"},
        {"菜单项_卷面", "PaperDialog"},
        {"菜单项_题组", "SectionsDialog"},
        {"菜单项_导出PDF", "QFileDialog"},
        {"菜单项_打印", "QPrintDialog"},
        {"菜单项_打印预览", "PrintPreviewWindow"}};
    for (const auto& [name, dialog] : items) {
        // Each dialog is declined, so no item leaves anything behind and no message comes up.
        DialogAnswers answers([](QDialog&) { return false; });
        in<QAction>(*window_, name)->trigger();
        QCOMPARE(answers.seen, QStringList{QString::fromUtf8(dialog)});
    }
    QCOMPARE(messages_->texts, QStringList());
    // 退出 hides the window.
    in<QAction>(*window_, "菜单项_退出")->trigger();
    QVERIFY(!window_->isVisible());
}

void SectionsWindowTest::shortcuts_print_and_quit() {
    QCOMPARE(in<QAction>(*window_, "菜单项_打印")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(in<QAction>(*window_, "菜单项_退出")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    const QString pdf = dir_->filePath(QStringLiteral("ctrl-p.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        // Ctrl+P opens the print dialog, which is answered with a PDF of one page.
        QTest::keyClick(window_.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answers.seen, QStringList{"QPrintDialog"});
    }
    QCOMPARE(pdf_page_count(pdf), 1);
    // Ctrl+Q hides the window.
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window_->isVisible());
}

// The teacher's sheet of the issue, in under a minute: two units of 20, with answer pages; every
// answer on the answer page is right, and both pages carry the headings.
void SectionsWindowTest::two_units_print_with_their_answer_pages() {
    set_box("编辑框_题目数量", "20");
    in_sections([](SectionsDialog& dialog) {
        add_units(dialog, {"20以内的退位减法", "两位数加一位数"});
    });
    click("按钮_生成题目");
    {
        DialogAnswers answers([](QDialog& dialog) {
            // With answers after each copy, the sheet is page 1 and its answers are page 2.
            press(in<QRadioButton>(dialog, "单选框_答案_每份后面附答案"));
            return true;
        });
        click("按钮_卷面");
    }
    const QString pdf = export_to(dir_->filePath(QStringLiteral("two-units.pdf")));
    QCOMPARE(messages_->texts, QStringList());
    QCOMPARE(pdf_page_count(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdf_page_text(pdf, page);
        QVERIFY(contains_spaced(text, QStringLiteral("一、20以内的退位减法（20题）")));
        QVERIFY(contains_spaced(text, QStringLiteral("二、两位数加一位数（20题）")));
    }
    // Every one of the 40 questions is found with its worked answer among the rows of the answer
    // page.
    const QStringList rows = pdf_page_rows(pdf, 2);
    for (int k = 1; k <= 40; ++k)
        QVERIFY2(answered_on(rows, question(k), worked_answer(question(k))),
                 qPrintable(question(k)));
}

// Every copy is drawn anew from the sections, each with its headings and its own answers.
void SectionsWindowTest::copies_and_names_are_drawn_from_the_sections() {
    set_box("编辑框_题目数量", "30");
    in_sections([](SectionsDialog& dialog) {
        add_units(dialog, {"表内乘法", "100以内的退位减法"});
    });
    click("按钮_生成题目");
    {
        DialogAnswers answers([](QDialog& dialog) {
            in<QPlainTextEdit>(dialog, "编辑框_学生名单")
                ->setPlainText(QStringLiteral("甲\n乙\n丙"));
            // Three names give three copies, and the answers are printed together after all of
            // them.
            press(in<QRadioButton>(dialog, "单选框_答案_答案集中印在最后"));
            press(in<QRadioButton>(dialog, "单选框_每行题数_2"));
            return true;
        });
        click("按钮_卷面");
    }
    const QString pdf = export_to(dir_->filePath(QStringLiteral("copies.pdf")));
    QCOMPARE(messages_->texts, QStringList());
    // Two a row: a heading and 15 rows twice, 32 rows on pages of 30, two pages a sheet.
    const int pages = pdf_page_count(pdf);
    // There are 3 copies × 2 pages = 6 sheet pages, followed by 6 answer pages.
    QCOMPARE(pages, 12);
    QList<QStringList> sheets;
    for (int sheet = 0; sheet < 3; ++sheet) {
        QStringList questions;
        // The questions are the words ending in '=' on the copy's two pages. For example copy 1 is
        // pages 3 and 4.
        for (int page = 2 * sheet + 1; page <= 2 * sheet + 2; ++page)
            for (const PdfWord& word : pdf_page_words(pdf, page))
                if (word.text.endsWith(u'='))
                    questions << word.text;
        QCOMPARE(questions.size(), 60);
        // Half of the 60 questions are multiplications, from the 表内乘法 section.
        QCOMPARE(questions.filter(QStringLiteral("×")).size(), 30);
        QVERIFY(contains_spaced(pdf_page_text(pdf, 2 * sheet + 1),
                                QStringLiteral("一、表内乘法（30题）")));
        // The answer pages of this sheet hold its answers.
        const QStringList rows =
            pdf_page_rows(pdf, 7 + 2 * sheet) + pdf_page_rows(pdf, 8 + 2 * sheet);
        for (const QString& q : questions)
            QVERIFY2(answered_on(rows, q, worked_answer(q)), qPrintable(q));
        sheets << questions;
    }
    // Neighbouring copies hold different questions, since each copy is drawn anew.
    QVERIFY(sheets[0] != sheets[1] && sheets[1] != sheets[2]);
}

QTEST_MAIN(SectionsWindowTest)
#include "sections_window_test.moc"
