#include "app/practice_options_dialog.h"

#include "app/condition_box.h"
#include "support/modal_dialog.h"
#include "support/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

// One rule of the dialog: its group, the captions of its choices in the order of the option's
// values (the default first), and the words that say a choice other than the default.
struct Rule {
    const char* group;
    std::array<const char*, 3> captions;
    std::array<const char*, 3> summaries;
    int (*chosen)(const PracticeOptions&);
    void (*choose)(PracticeOptions&, int);
};

template <typename Choice, Choice PracticeOptions::*member> int chosen(const PracticeOptions& o) {
    return static_cast<int>(o.*member);
}

template <typename Choice, Choice PracticeOptions::*member> void choose(PracticeOptions& o, int c) {
    o.*member = static_cast<Choice>(c);
}

using P = PracticeOptions;

const std::array<Rule, 8> rules{{
    {"加法",
     {"不限", "进位", "不进位"},
     {"", "进位", "不进位"},
     chosen<P::Carrying, &P::carrying>,
     choose<P::Carrying, &P::carrying>},
    {"减法",
     {"不限", "退位", "不退位"},
     {"", "退位", "不退位"},
     chosen<P::Borrowing, &P::borrowing>,
     choose<P::Borrowing, &P::borrowing>},
    {"除法",
     {"整除", "有余数", "两种都有"},
     {"", "有余数", "可有余数"},
     chosen<P::Division, &P::division>,
     choose<P::Division, &P::division>},
    {"每一步的结果",
     {"不限", "不小于0", "在答案范围内"},
     {"", "每步不小于0", "每步在范围内"},
     chosen<P::PartialResults, &P::partial_results>,
     choose<P::PartialResults, &P::partial_results>},
    {"题型",
     {"求结果", "填运算元", "两种都有"},
     {"", "填运算元", "可填运算元"},
     chosen<P::Form, &P::form>,
     choose<P::Form, &P::form>},
    {"括号",
     {"不用括号", "可以有括号", nullptr},
     {"", "可有括号", nullptr},
     chosen<bool, &P::brackets>,
     choose<bool, &P::brackets>},
    {"书写",
     {"横式", "竖式", nullptr},
     {"", "竖式", nullptr},
     chosen<P::Writing, &P::writing>,
     choose<P::Writing, &P::writing>},
    {"运算元范围",
     {"都用参数范围", "分别设定", nullptr},
     {"", "分别设定范围", nullptr},
     chosen<bool, &P::ranges_per_operand>,
     choose<bool, &P::ranges_per_operand>},
}};

// The rules before this one stand in the left column; this one, with its rows, in the right.
constexpr std::size_t operand_ranges_rule = 7;
constexpr int chosen_separately = 1;
// "题型" waits at "求结果" while "书写" is "竖式", which only two operands can be written in.
constexpr std::size_t form_rule = 4;
constexpr std::size_t writing_rule = 6;
constexpr int in_columns = 1;

const QString no_repeats_caption = QStringLiteral("题目不重复");
const QString reuse_caption = QStringLiteral("题目不够时重复使用");
const QString equal_counts_caption = QStringLiteral("各运算符题数相同");
const QString ranges_group = QStringLiteral("运算元范围");

// The group box of a rule, its choices in a row, each named after its group and caption; a rule
// with more to it adds that below the row.
QButtonGroup* add_rule(QDialog& dialog, QVBoxLayout& layout, const Rule& rule) {
    const QString group = QString::fromUtf8(rule.group);
    auto* box = new QGroupBox(group, &dialog);
    box->setObjectName(QStringLiteral("分组框_") + group);
    auto* row = new QHBoxLayout;
    (new QVBoxLayout(box))->addLayout(row);
    auto* buttons = new QButtonGroup(box);
    for (int c = 0; c < int(rule.captions.size()) && rule.captions[c] != nullptr; ++c) {
        const QString caption = QString::fromUtf8(rule.captions[c]);
        auto* button = new QRadioButton(caption, box);
        button->setObjectName(QStringLiteral("单选框_%1_%2").arg(group, caption));
        button->setAccessibleDescription(group);
        buttons->addButton(button, c);
        row->addWidget(button);
    }
    layout.addWidget(box);
    return buttons;
}

QCheckBox* check_box(QDialog& dialog, QVBoxLayout& layout, const QString& caption) {
    auto* box = new QCheckBox(caption, &dialog);
    box->setObjectName(QStringLiteral("选择框_") + caption);
    layout.addWidget(box);
    return box;
}

// An end of a row's range: the last part of its box's name, and how a screen reader says it.
struct RangeEnd {
    const char16_t* name;
    const char16_t* said;
};
constexpr RangeEnd low_end{u"小", u"最小"};
constexpr RangeEnd high_end{u"大", u"最大"};

// A box of a row, said by the row's caption and the end it holds, as the panel's range boxes are;
// label (the row's caption or its "至") leads to it.
ConditionBox* range_box(QGroupBox& group, QLabel& label, const QString& row, RangeEnd end) {
    auto* box = new ConditionBox(QString(), &group);
    box->setObjectName(QStringLiteral("编辑框_%1_%2_%3").arg(ranges_group, row, end.name));
    box->setFixedWidth(40);
    box->setAccessibleName(QStringLiteral("第%1个 %2").arg(row, end.said));
    box->setAccessibleDescription(ranges_group);
    label.setBuddy(box);
    return box;
}

} // namespace

PracticeOptionsDialog::PracticeOptionsDialog(const PracticeOptions& options,
                                             const PanelOperands& panel, QWidget* parent)
    : QDialog(parent), panel_(panel) {
    setObjectName(QStringLiteral("对话框_更多条件"));
    setWindowTitle(QStringLiteral("更多条件"));
    // Wide enough that the three choices of a group do not crowd each other.
    setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    for (std::size_t r = 0; r < rules.size(); ++r)
        rules_.append(add_rule(*this, r < operand_ranges_rule ? *left : *right, rules[r]));
    选择框_题目不重复 = check_box(*this, *left, no_repeats_caption);
    选择框_题目不够时重复使用 = check_box(*this, *left, reuse_caption);
    connect(选择框_题目不重复, &QCheckBox::toggled, 选择框_题目不够时重复使用,
            &QWidget::setDisabled);
    left->addStretch();

    add_operand_rows(*static_cast<QGroupBox*>(rules_[operand_ranges_rule]->parent()));
    connect(rules_[operand_ranges_rule]->button(chosen_separately), &QAbstractButton::toggled, this,
            [this](bool chosen) { on_ranges_per_operand_toggled(chosen); });
    选择框_各运算符题数相同 = check_box(*this, *right, equal_counts_caption);
    right->addStretch();
    connect(rules_[writing_rule]->button(in_columns), &QAbstractButton::toggled, this,
            [this] { follow_writing(); });

    layout->addWidget(settings_buttons(*this, [this] { set_options(PracticeOptions{}); }));
    set_options(options);
}

// Below the group's two choices.
void PracticeOptionsDialog::add_operand_rows(QGroupBox& group) {
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(group.layout())->addLayout(grid);
    for (int i = 0; i < most_operands; ++i) {
        OperandRow& row = 运算元范围_行[static_cast<std::size_t>(i)];
        const QString number = QString::number(i + 1);
        row.透明标签 = new QLabel(QStringLiteral("第%1个").arg(number), &group);
        row.透明标签->setObjectName(QStringLiteral("透明标签_%1_%2").arg(ranges_group, number));
        row.透明标签_至 = new QLabel(QStringLiteral("至"), &group);
        row.透明标签_至->setObjectName(
            QStringLiteral("透明标签_%1_%2_至").arg(ranges_group, number));
        row.编辑框_小 = range_box(group, *row.透明标签, number, low_end);
        row.编辑框_大 = range_box(group, *row.透明标签_至, number, high_end);
        grid->addWidget(row.透明标签, i, 0);
        grid->addWidget(row.编辑框_小, i, 1);
        grid->addWidget(row.透明标签_至, i, 2, Qt::AlignCenter);
        grid->addWidget(row.编辑框_大, i, 3);
    }
    grid->setColumnStretch(4, 1);
}

// A row set before shows its range; one not yet set stays empty until it takes the panel's.
void PracticeOptionsDialog::show_row(OperandRow& row, const std::optional<OperandRange>& range) {
    row.set = range.has_value();
    row.编辑框_小->setText(range ? QString::number(range->low) : QString());
    row.编辑框_大->setText(range ? QString::number(range->high) : QString());
}

void PracticeOptionsDialog::on_ranges_per_operand_toggled(bool chosen) {
    if (chosen) {
        for (OperandRow& row : 运算元范围_行) {
            if (row.set)
                continue;
            row.编辑框_小->setText(panel_.low);
            row.编辑框_大->setText(panel_.high);
            row.set = true;
        }
    }
    enable_rows();
}

// Only the rows of the operands a question has can be set, and only when each has its own.
void PracticeOptionsDialog::enable_rows() {
    const bool separately = rules_[operand_ranges_rule]->checkedId() == chosen_separately;
    for (int i = 0; i < most_operands; ++i) {
        const OperandRow& row = 运算元范围_行[static_cast<std::size_t>(i)];
        const bool enabled = separately && i < panel_.count;
        for (QWidget* control :
             {static_cast<QWidget*>(row.透明标签), static_cast<QWidget*>(row.编辑框_小),
              static_cast<QWidget*>(row.透明标签_至), static_cast<QWidget*>(row.编辑框_大)})
            control->setEnabled(enabled);
    }
}

PracticeOptions PracticeOptionsDialog::options() const {
    PracticeOptions options;
    for (qsizetype r = 0; r < rules_.size(); ++r)
        rules[r].choose(options, rules_[r]->checkedId());
    options.no_repeats = 选择框_题目不重复->isChecked();
    options.reuse_when_short = !options.no_repeats && 选择框_题目不够时重复使用->isChecked();
    for (std::size_t i = 0; i < 运算元范围_行.size(); ++i) {
        const OperandRow& row = 运算元范围_行[i];
        if (row.set)
            options.operand_ranges[i] = OperandRange{text_to_int(row.编辑框_小->text()),
                                                     text_to_int(row.编辑框_大->text())};
    }
    options.equal_operator_counts = 选择框_各运算符题数相同->isChecked();
    return options;
}

// The rows first: "分别设定" fills those still not set.
void PracticeOptionsDialog::set_options(const PracticeOptions& options) {
    for (std::size_t i = 0; i < 运算元范围_行.size(); ++i)
        show_row(运算元范围_行[i], options.operand_ranges[i]);
    for (qsizetype r = 0; r < rules_.size(); ++r)
        rules_[r]->button(rules[r].chosen(options))->setChecked(true);
    选择框_题目不重复->setChecked(options.no_repeats);
    选择框_题目不够时重复使用->setChecked(options.reuse_when_short);
    选择框_题目不够时重复使用->setDisabled(options.no_repeats);
    选择框_各运算符题数相同->setChecked(options.equal_operator_counts);
    on_ranges_per_operand_toggled(options.ranges_per_operand);
    follow_writing();
}

void PracticeOptionsDialog::follow_writing() {
    QAbstractButton* columns = rules_[writing_rule]->button(in_columns);
    columns->setEnabled(panel_.count == 2 || columns->isChecked());
    const bool chosen = columns->isChecked();
    if (chosen)
        rules_[form_rule]->button(0)->setChecked(true);
    static_cast<QWidget*>(rules_[form_rule]->parent())->setDisabled(chosen);
}

QString options_summary(const PracticeOptions& options) {
    QStringList differing;
    for (const Rule& rule : rules) {
        const int choice = rule.chosen(options);
        if (choice != 0)
            differing << QString::fromUtf8(rule.summaries[choice]);
    }
    if (options.no_repeats)
        differing << QStringLiteral("不重复");
    if (options.reuse_when_short)
        differing << QStringLiteral("不够时重复");
    if (options.equal_operator_counts)
        differing << QStringLiteral("运算符均分");
    return differing.join(QStringLiteral(" · "));
}
