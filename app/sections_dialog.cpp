/*
 * Holds a working copy of the sheet's sections and edits it through a table and the fields below
 * it. Each action changes sheet_ first. It then calls show_sections, which rebuilds the table,
 * selects a row and calls show_chosen; show_chosen fills the title and count fields and calls
 * enable_buttons. The selected row is the only record of the chosen section, and chosen() reads it
 * afresh each time. panel_ is the source for adding and updating sections, and load_panel replaces
 * it and records panel_to_load_ for the caller to read after the dialog closes.
 */
#include "app/sections_dialog.h"

#include "app/practice_options_dialog.h"
#include "app/unit_menu.h"
#include "document/units.h"
#include "generation/generate.h"
#include "support/text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Indices of the table's three columns, in the order the constructor's header labels give them.
enum Column { title_column, count_column, conditions_column };

QPushButton* side_button(QWidget* parent, QVBoxLayout* column, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("按钮_") + caption);
    // A push button in a dialog is auto-default by default, so a side button holding focus would
    // become the button that Enter presses.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

QTableWidgetItem* read_only_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // No ItemIsEditable flag, so cells can be selected but not edited in place; title and count
    // change only through the fields below the table.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The panel's operators in words, in the panel's order: "加减".
QString operator_words(const PlainConditions& conditions) {
    QString words;
    // The array's order fixes the order of the words: plus and divide ticked give "加除", and
    // nothing ticked gives "无运算符".
    const std::pair<bool, QChar> ticked[] = {{conditions.plus, u'加'},
                                             {conditions.minus, u'减'},
                                             {conditions.times, u'乘'},
                                             {conditions.divide, u'除'}};
    for (const auto& [on, word] : ticked)
        if (on)
            words += word;
    return words.isEmpty() ? QStringLiteral("无运算符") : words;
}

// "0至20", or under "分别设定" each operand's own range, as its question is drawn.
QString operand_ranges(const PlainConditions& conditions, const PracticeOptions& options) {
    // The panel's bounds are text, so both fill %1 and %2 in a single multi-argument arg call.
    const QString panel =
        QStringLiteral("%1至%2").arg(conditions.operand_low, conditions.operand_high);
    if (!options.ranges_per_operand)
        return panel;
    QStringList ranges;
    // The operand count is text; clamping it gives between 1 and most_operands ranges, so a count
    // of 0 still yields one range.
    const int operands = std::clamp(text_to_int(conditions.operand_count), 1, most_operands);
    for (int i = 0; i < operands; ++i) {
        const std::optional<OperandRange>& row = options.operand_ranges[std::size_t(i)];
        // An operand with no range of its own takes the panel's range. For example, with three
        // operands where only the second has 1 to 9: "0至20、1至9、0至20".
        ranges << (row ? QStringLiteral("%1至%2").arg(row->low).arg(row->high) : panel);
    }
    return ranges.join(u'、');
}

// A unit's section shows its own name; any other its summary.
Section section_of(const PanelSetup& panel, int count) {
    Section section;
    section.conditions = panel.conditions;
    section.options = panel.options;
    // The same range as the count spin box: a count of 0 becomes 1, and one above
    // most_section_questions becomes that limit.
    section.count = std::clamp(count, 1, most_section_questions);
    section.title =
        panel.unit.isEmpty() ? conditions_summary(panel.conditions, panel.options) : panel.unit;
    return section;
}

} // namespace

QString conditions_summary(const PlainConditions& conditions, const PracticeOptions& options) {
    QStringList parts = {QStringLiteral("%1个运算元").arg(conditions.operand_count),
                         operand_ranges(conditions, options), operator_words(conditions)};
    // options_summary joins its parts with " · ". Splitting them lets each become its own part, so
    // the removal below can match "分别设定范围" as a whole element.
    const QString further = options_summary(as_written(conditions, options));
    if (!further.isEmpty())
        parts << further.split(QStringLiteral(" · "));
    // The ranges themselves say that each operand has its own.
    parts.removeAll(QStringLiteral("分别设定范围"));
    return parts.join(QStringLiteral(" · "));
}

SectionsDialog::SectionsDialog(const SheetSections& sheet, const PanelSetup& panel, QWidget* parent)
    : QDialog(parent), sheet_(sheet), panel_(panel) {
    setObjectName(QStringLiteral("对话框_题组"));
    setWindowTitle(QStringLiteral("题组"));
    setMinimumWidth(620);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // The table starts with no rows; show_sections at the end of the constructor sets the row
    // count from sheet_.
    表格_题组 = new QTableWidget(0, 3, this);
    表格_题组->setObjectName(QStringLiteral("表格_题组"));
    表格_题组->setAccessibleName(QStringLiteral("题组"));
    表格_题组->setHorizontalHeaderLabels(
        {QStringLiteral("标题"), QStringLiteral("题数"), QStringLiteral("条件")});
    表格_题组->setEditTriggers(QAbstractItemView::NoEditTriggers);
    表格_题组->setSelectionBehavior(QAbstractItemView::SelectRows);
    表格_题组->setSelectionMode(QAbstractItemView::SingleSelection);
    表格_题组->verticalHeader()->hide();
    表格_题组->horizontalHeader()->setSectionResizeMode(title_column, QHeaderView::Interactive);
    表格_题组->horizontalHeader()->setStretchLastSection(true);
    表格_题组->setColumnWidth(title_column, 160);
    表格_题组->setColumnWidth(count_column, 50);
    top->addWidget(表格_题组, 1);

    auto* buttons = new QVBoxLayout;
    top->addLayout(buttons);
    按钮_添加当前条件 = side_button(this, buttons, QStringLiteral("添加当前条件"));
    按钮_按单元添加 = side_button(this, buttons, QStringLiteral("按单元添加"));
    按钮_载入面板 = side_button(this, buttons, QStringLiteral("载入面板"));
    按钮_用当前条件更新 = side_button(this, buttons, QStringLiteral("用当前条件更新"));
    按钮_删除 = side_button(this, buttons, QStringLiteral("删除"));
    按钮_上移 = side_button(this, buttons, QStringLiteral("上移"));
    按钮_下移 = side_button(this, buttons, QStringLiteral("下移"));
    按钮_清空 = side_button(this, buttons, QStringLiteral("清空"));
    buttons->addStretch();

    auto* chosen_form = new QFormLayout;
    layout->addLayout(chosen_form);
    编辑框_标题 = new QLineEdit(this);
    编辑框_标题->setObjectName(QStringLiteral("编辑框_标题"));
    编辑框_标题->setAccessibleName(QStringLiteral("标题"));
    数字框_题数 = new QSpinBox(this);
    数字框_题数->setObjectName(QStringLiteral("数字框_题数"));
    数字框_题数->setAccessibleName(QStringLiteral("题数"));
    // Matches section_of's clamp, so any count a section holds can be shown without the box
    // changing it.
    数字框_题数->setRange(1, most_section_questions);
    chosen_form->addRow(QStringLiteral("标题："), 编辑框_标题);
    chosen_form->addRow(QStringLiteral("题数："), 数字框_题数);

    选择框_打乱顺序 = new QCheckBox(QStringLiteral("打乱顺序"), this);
    选择框_打乱顺序->setObjectName(QStringLiteral("选择框_打乱顺序"));
    // The box starts from the copy, and its toggled handler below writes straight back into
    // sheet_.shuffled.
    选择框_打乱顺序->setChecked(sheet_.shuffled);
    layout->addWidget(选择框_打乱顺序);

    auto* answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    answer->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("按钮_确定"));
    answer->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("按钮_取消"));
    layout->addWidget(answer);

    // A non-empty unit makes section_of title the section with the unit's name. Its count comes
    // from the panel's question count, not from the unit.
    菜单_单元 = make_unit_menu(this, [this](const SchoolUnit& unit) {
        add_section(section_of({unit.conditions, unit.options, unit.name},
                               text_to_int(panel_.conditions.question_count)));
    });

    connect(answer, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(按钮_添加当前条件, &QPushButton::clicked, this, [this] { add_from_panel(); });
    connect(按钮_按单元添加, &QPushButton::clicked, this, [this] {
        // Opens the menu just below the button's bottom-left corner.
        菜单_单元->popup(按钮_按单元添加->mapToGlobal(QPoint(0, 按钮_按单元添加->height())));
    });
    connect(按钮_载入面板, &QPushButton::clicked, this, [this] { load_panel(); });
    connect(按钮_用当前条件更新, &QPushButton::clicked, this, [this] { update_from_panel(); });
    connect(按钮_删除, &QPushButton::clicked, this, [this] { remove_section(); });
    connect(按钮_上移, &QPushButton::clicked, this, [this] { move_section(-1); });
    connect(按钮_下移, &QPushButton::clicked, this, [this] { move_section(1); });
    connect(按钮_清空, &QPushButton::clicked, this, [this] { clear_sections(); });
    connect(选择框_打乱顺序, &QCheckBox::toggled, this, [this](bool on) { sheet_.shuffled = on; });
    connect(表格_题组, &QTableWidget::itemSelectionChanged, this, [this] { show_chosen(); });
    connect(编辑框_标题, &QLineEdit::textEdited, this, [this](const QString& title) {
        // With no row selected there is no section to write into.
        if (chosen() < 0)
            return;
        sheet_.sections[std::size_t(chosen())].title = title;
        // Only the one cell is updated rather than rebuilding the table, so the selection and the
        // field's focus stay as they are.
        表格_题组->item(chosen(), title_column)->setText(title);
    });
    connect(数字框_题数, &QSpinBox::valueChanged, this, [this](int count) {
        if (chosen() < 0)
            return;
        sheet_.sections[std::size_t(chosen())].count = count;
        表格_题组->item(chosen(), count_column)->setText(QString::number(count));
    });
    // Starts with the first section selected, or with none when the sheet has no sections.
    show_sections(sheet_.empty() ? -1 : 0);
}

int SectionsDialog::chosen() const {
    const QList<QTableWidgetItem*> selected = 表格_题组->selectedItems();
    // Rows are selected whole and only one at a time, so any selected item's row is the chosen
    // row.
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void SectionsDialog::add_section(Section section) {
    // Adds beyond most_sections are ignored; enable_buttons also disables both add buttons at that
    // size.
    if (int(sheet_.sections.size()) >= most_sections)
        return;
    sheet_.sections.push_back(std::move(section));
    // Selects the new last row, so its title and count appear in the fields.
    show_sections(int(sheet_.sections.size()) - 1);
}

void SectionsDialog::add_from_panel() {
    add_section(section_of(panel_, text_to_int(panel_.conditions.question_count)));
}

// The panel shows the section's conditions when the dialog is accepted; a section named after a
// unit whose conditions it still has names that unit in the label again.
void SectionsDialog::load_panel() {
    if (chosen() < 0)
        return;
    const Section& section = sheet_.sections[std::size_t(chosen())];
    // The unit stays empty unless the section matches a unit below.
    PanelSetup setup{section.conditions, section.options, {}};
    // The panel keeps its own question count and grading, because a section's count lives in the
    // section, not in its conditions.
    setup.conditions.question_count = panel_.conditions.question_count;
    setup.conditions.grading = panel_.conditions.grading;
    // A unit is found by the section's title. A renamed section, or one whose conditions or
    // options have changed since, names no unit.
    const SchoolUnit* unit = find_school_unit(section.title);
    if (unit != nullptr && unit->options == section.options &&
        same_conditions(unit->conditions, section.conditions))
        setup.unit = unit->name;
    // panel_ changes too, so a later add or update in this dialog uses the loaded conditions.
    panel_ = setup;
    panel_to_load_ = setup;
}

void SectionsDialog::update_from_panel() {
    if (chosen() < 0)
        return;
    Section& section = sheet_.sections[std::size_t(chosen())];
    // Only the conditions change; the section's title and count stay as the user set them.
    section.conditions = panel_.conditions;
    section.options = panel_.options;
    show_sections(chosen());
}

void SectionsDialog::remove_section() {
    const int row = chosen();
    if (row < 0)
        return;
    sheet_.sections.erase(sheet_.sections.begin() + row);
    // Selects the section that moved into the removed row, or the new last one. Removing row 0 of
    // 3 selects the old row 1; removing row 2 of 3 selects row 1; removing the only row gives -1.
    show_sections(std::min(row, int(sheet_.sections.size()) - 1));
}

void SectionsDialog::move_section(int by) {
    const int row = chosen();
    const int to = row + by;
    // Moving up from row 0 gives -1, and moving down from the last row gives the size; both are
    // ignored.
    if (row < 0 || to < 0 || to >= int(sheet_.sections.size()))
        return;
    std::swap(sheet_.sections[std::size_t(row)], sheet_.sections[std::size_t(to)]);
    show_sections(to);
}

void SectionsDialog::clear_sections() {
    sheet_.sections.clear();
    show_sections(-1);
}

// The table anew, with row chosen selected (none for -1).
void SectionsDialog::show_sections(int chosen_row) {
    {
        // While rows are replaced, itemSelectionChanged would call show_chosen against a
        // half-built table; show_chosen runs once after the block instead.
        const QSignalBlocker quiet(表格_题组);
        表格_题组->setRowCount(int(sheet_.sections.size()));
        for (int row = 0; row < int(sheet_.sections.size()); ++row) {
            const Section& section = sheet_.sections[std::size_t(row)];
            表格_题组->setItem(row, title_column, read_only_item(section.title));
            表格_题组->setItem(row, count_column, read_only_item(QString::number(section.count)));
            表格_题组->setItem(
                row, conditions_column,
                read_only_item(conditions_summary(section.conditions, section.options)));
        }
        // Clearing first leaves nothing selected for -1, and otherwise leaves only the requested
        // row selected.
        表格_题组->clearSelection();
        if (chosen_row >= 0)
            表格_题组->selectRow(chosen_row);
    }
    show_chosen();
}

void SectionsDialog::show_chosen() {
    const int row = chosen();
    {
        // setValue emits valueChanged, whose handler would write the shown value back into the
        // chosen section; blocking keeps showing from editing.
        const QSignalBlocker quiet_title(编辑框_标题);
        const QSignalBlocker quiet_count(数字框_题数);
        编辑框_标题->setText(row < 0 ? QString() : sheet_.sections[std::size_t(row)].title);
        // With no row, the box shows its minimum, 1.
        数字框_题数->setValue(row < 0 ? 1 : sheet_.sections[std::size_t(row)].count);
    }
    enable_buttons();
}

void SectionsDialog::enable_buttons() {
    const int row = chosen();
    const int sections = int(sheet_.sections.size());
    // Adding is allowed only while the sheet holds fewer than most_sections sections.
    const bool room = sections < most_sections;
    按钮_添加当前条件->setEnabled(room);
    按钮_按单元添加->setEnabled(room);
    for (QWidget* needs_a_row : std::initializer_list<QWidget*>{
             编辑框_标题, 数字框_题数, 按钮_载入面板, 按钮_用当前条件更新, 按钮_删除})
        needs_a_row->setEnabled(row >= 0);
    // Up needs a row above the chosen one, and down needs a row below it. For example, with three
    // sections, row 2 enables only up.
    按钮_上移->setEnabled(row > 0);
    按钮_下移->setEnabled(row >= 0 && row + 1 < sections);
    按钮_清空->setEnabled(sections > 0);
}
