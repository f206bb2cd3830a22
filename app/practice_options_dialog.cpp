#include "app/practice_options_dialog.h"

#include "support/modal_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

const std::array<Rule, 6> rules{{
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
}};

const QString no_repeats_caption = QStringLiteral("题目不重复");

// The group box of a rule, its choices in a row, each named after its group and caption.
QButtonGroup* add_rule(QDialog& dialog, QVBoxLayout& layout, const Rule& rule) {
    const QString group = QString::fromUtf8(rule.group);
    auto* box = new QGroupBox(group, &dialog);
    box->setObjectName(QStringLiteral("分组框_") + group);
    auto* row = new QHBoxLayout(box);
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

} // namespace

PracticeOptionsDialog::PracticeOptionsDialog(const PracticeOptions& options, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("对话框_更多条件"));
    setWindowTitle(QStringLiteral("更多条件"));
    // Wide enough that the three choices of a group do not crowd each other.
    setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    for (const Rule& rule : rules)
        rules_.append(add_rule(*this, *layout, rule));
    选择框_题目不重复 = new QCheckBox(no_repeats_caption, this);
    选择框_题目不重复->setObjectName(QStringLiteral("选择框_题目不重复"));
    layout->addWidget(选择框_题目不重复);

    layout->addWidget(settings_buttons(*this, [this] { set_options(PracticeOptions{}); }));
    set_options(options);
}

PracticeOptions PracticeOptionsDialog::options() const {
    PracticeOptions options;
    for (qsizetype r = 0; r < rules_.size(); ++r)
        rules[r].choose(options, rules_[r]->checkedId());
    options.no_repeats = 选择框_题目不重复->isChecked();
    return options;
}

void PracticeOptionsDialog::set_options(const PracticeOptions& options) {
    for (qsizetype r = 0; r < rules_.size(); ++r)
        rules_[r]->button(rules[r].chosen(options))->setChecked(true);
    选择框_题目不重复->setChecked(options.no_repeats);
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
    return differing.join(QStringLiteral(" · "));
}
