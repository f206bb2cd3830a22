/*
 * Builds the "卷面" dialog as group boxes stacked in one column, fills its controls from a
 * PaperSettings through set_settings and reads them back through settings(). follow_names, called
 * on every change of the pupil list, ties the sheet-count box to the number of names.
 * copies_without_names_ keeps the count the user chose, so settings() still reports it while names
 * fill the box. accept() checks the list once more before the dialog closes.
 */
#include "app/paper_dialog.h"

#include "support/message_box.h"
#include "support/modal_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Each group box is named by its caption, so a test or a screen reader can find it as "分组框_" plus
// that caption.
QGroupBox* group_box(QDialog& dialog, const QString& caption) {
    auto* box = new QGroupBox(caption, &dialog);
    box->setObjectName(QStringLiteral("分组框_") + caption);
    return box;
}

// The check box goes straight into the row it is given, so boxes stand in the order they are made.
QCheckBox* field_box(QWidget* parent, QLayout* layout, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("选择框_") + caption);
    layout->addWidget(box);
    return box;
}

// Radio buttons in a row, each named after its group and caption; their ids are their places.
QButtonGroup* choices(QWidget* parent, QBoxLayout* row, const QString& group,
                      const QStringList& captions) {
    auto* buttons = new QButtonGroup(parent);
    for (qsizetype c = 0; c < captions.size(); ++c) {
        auto* button = new QRadioButton(captions[c], parent);
        button->setObjectName(QStringLiteral("单选框_%1_%2").arg(group, captions[c]));
        button->setAccessibleDescription(group);
        buttons->addButton(button, int(c));
        row->addWidget(button);
    }
    // The stretch after the last button keeps the choices packed to the left.
    row->addStretch();
    return buttons;
}

// The captions follow the table's order, so a button's id indexes the same table; for {2, 3, 4},
// id 1 stands for 3.
template <std::size_t N> QStringList numbers(const int (&values)[N]) {
    QStringList texts;
    for (const int value : values)
        texts << QString::number(value);
    return texts;
}

// A value missing from the table gives place 0, so the first choice is checked rather than none;
// for {2, 3, 4}, value 3 gives 1 and value 7 gives 0.
template <std::size_t N> int place_of(const int (&values)[N], int value) {
    const auto found = std::find(std::begin(values), std::end(values), value);
    return found == std::end(values) ? 0 : int(found - std::begin(values));
}

// These captions must keep the order of PaperSettings::Answers, since a button's id is cast to
// that enum and back.
const QStringList answer_captions = {QStringLiteral("不印答案"), QStringLiteral("每份后面附答案"),
                                     QStringLiteral("答案集中印在最后")};

} // namespace

PaperDialog::PaperDialog(const PaperSettings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("对话框_卷面"));
    setWindowTitle(QStringLiteral("卷面"));
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* title = group_box(*this, QStringLiteral("标题"));
    编辑框_标题 = new QLineEdit(title);
    编辑框_标题->setObjectName(QStringLiteral("编辑框_标题"));
    编辑框_标题->setAccessibleName(QStringLiteral("标题"));
    (new QVBoxLayout(title))->addWidget(编辑框_标题);
    layout->addWidget(title);

    QGroupBox* header = group_box(*this, QStringLiteral("卷头"));
    auto* fields = new QHBoxLayout(header);
    选择框_姓名 = field_box(header, fields, QStringLiteral("姓名"));
    选择框_班级 = field_box(header, fields, QStringLiteral("班级"));
    选择框_日期 = field_box(header, fields, QStringLiteral("日期"));
    选择框_得分 = field_box(header, fields, QStringLiteral("得分"));
    for (QCheckBox* box : {选择框_姓名, 选择框_班级, 选择框_日期, 选择框_得分})
        box->setAccessibleDescription(QStringLiteral("卷头"));
    layout->addWidget(header);

    QGroupBox* copies = group_box(*this, QStringLiteral("份数"));
    数字框_份数 = new QSpinBox(copies);
    数字框_份数->setObjectName(QStringLiteral("数字框_份数"));
    数字框_份数->setAccessibleName(QStringLiteral("份数"));
    // follow_names clamps the name count to this same upper bound.
    数字框_份数->setRange(1, PaperSettings::most_sheets);
    auto* copies_row = new QHBoxLayout(copies);
    copies_row->addWidget(数字框_份数);
    copies_row->addStretch();
    layout->addWidget(copies);

    QGroupBox* pupils = group_box(*this, QStringLiteral("学生名单"));
    编辑框_学生名单 = new QPlainTextEdit(pupils);
    编辑框_学生名单->setObjectName(QStringLiteral("编辑框_学生名单"));
    编辑框_学生名单->setAccessibleName(QStringLiteral("学生名单"));
    编辑框_学生名单->setPlaceholderText(QStringLiteral("每行一个名字，每人一份"));
    // Tab moves on to the next control instead of typing a tab into a name.
    编辑框_学生名单->setTabChangesFocus(true);
    (new QVBoxLayout(pupils))->addWidget(编辑框_学生名单);
    layout->addWidget(pupils);

    QGroupBox* answers = group_box(*this, QStringLiteral("答案"));
    答案_ = choices(answers, new QHBoxLayout(answers), QStringLiteral("答案"), answer_captions);
    layout->addWidget(answers);

    QGroupBox* page = group_box(*this, QStringLiteral("版面"));
    auto* page_rows = new QFormLayout(page);
    auto* per_row = new QHBoxLayout;
    每行题数_ =
        choices(page, per_row, QStringLiteral("每行题数"), numbers(SheetLayout::per_row_choices));
    auto* rows = new QHBoxLayout;
    每页行数_ = choices(page, rows, QStringLiteral("每页行数"), numbers(SheetLayout::row_choices));
    page_rows->addRow(QStringLiteral("每行题数"), per_row);
    page_rows->addRow(QStringLiteral("每页行数"), rows);
    layout->addWidget(page);

    layout->addWidget(settings_buttons(*this, [this] { set_settings(PaperSettings{}); }));
    // Connected before set_settings, so filling the list from the settings already disables the
    // box when they carry pupils.
    connect(编辑框_学生名单, &QPlainTextEdit::textChanged, this, &PaperDialog::follow_names);
    set_settings(settings);
}

PaperSettings PaperDialog::settings() const {
    PaperSettings settings;
    settings.title = 编辑框_标题->text();
    settings.name_field = 选择框_姓名->isChecked();
    settings.class_field = 选择框_班级->isChecked();
    settings.date_field = 选择框_日期->isChecked();
    settings.score_field = 选择框_得分->isChecked();
    settings.pupils = pupil_names(编辑框_学生名单->toPlainText());
    // While names fill the box, the count reported is the one typed before them: asked for 5, then
    // 30 names typed, gives copies 5 with 30 pupils.
    settings.copies = 数字框_份数->isEnabled() ? 数字框_份数->value() : copies_without_names_;
    settings.answers = PaperSettings::Answers(答案_->checkedId());
    // The checked id is a place in the table, so it picks that place's value.
    settings.layout.questions_per_row = SheetLayout::per_row_choices[每行题数_->checkedId()];
    settings.layout.question_rows = SheetLayout::row_choices[每页行数_->checkedId()];
    return settings;
}

void PaperDialog::set_settings(const PaperSettings& settings) {
    编辑框_标题->setText(settings.title);
    选择框_姓名->setChecked(settings.name_field);
    选择框_班级->setChecked(settings.class_field);
    选择框_日期->setChecked(settings.date_field);
    选择框_得分->setChecked(settings.score_field);
    // Stored and enabled before the list is filled, because setPlainText fires follow_names, which
    // must begin from a box that holds settings.copies.
    copies_without_names_ = settings.copies;
    数字框_份数->setEnabled(true);
    数字框_份数->setValue(settings.copies);
    编辑框_学生名单->setPlainText(settings.pupils.join(u'\n'));
    // The enum's value is the button's id, the order of answer_captions.
    答案_->button(int(settings.answers))->setChecked(true);
    // A value outside the table checks the first choice, through place_of.
    每行题数_->button(place_of(SheetLayout::per_row_choices, settings.layout.questions_per_row))
        ->setChecked(true);
    每页行数_->button(place_of(SheetLayout::row_choices, settings.layout.question_rows))
        ->setChecked(true);
}

// The teacher mends the list here, where it was typed, rather than meet the refusal at printing.
void PaperDialog::accept() {
    // The same count follow_names uses, so the box and this check agree.
    const qsizetype names = pupil_names(编辑框_学生名单->toPlainText()).size();
    // Too many names: say so, put the cursor back in the list and keep the dialog open.
    if (names > PaperSettings::most_sheets) {
        show_message(QStringLiteral("学生名单里有%1个名字，一次最多只能印%2份。")
                         .arg(names)
                         .arg(PaperSettings::most_sheets));
        编辑框_学生名单->setFocus();
        return;
    }
    QDialog::accept();
}

// Names decide the number of sheets: the box shows it, as far as it can count, and takes no
// input until the list is empty again.
void PaperDialog::follow_names() {
    const qsizetype names = pupil_names(编辑框_学生名单->toPlainText()).size();
    // Only on the change from an empty list, so later edits to the names don't overwrite the
    // remembered count.
    if (names > 0 && 数字框_份数->isEnabled()) {
        copies_without_names_ = 数字框_份数->value();
        数字框_份数->setEnabled(false);
    }
    if (names > 0) {
        // Beyond most_sheets names, the box stops at most_sheets, and accept() refuses the list.
        数字框_份数->setValue(int(std::min<qsizetype>(names, PaperSettings::most_sheets)));
    } else if (!数字框_份数->isEnabled()) {
        数字框_份数->setEnabled(true);
        数字框_份数->setValue(copies_without_names_);
    }
}
