#pragma once

#include "generation/practice_options.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class ConditionBox;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

// What the dialog needs of the panel: the operand count (the rows of "运算元范围" up to it can be
// set) and the operand range's boxes as they stand, which a row not yet set takes.
struct PanelOperands {
    int count = 2;
    QString low = QStringLiteral("0");
    QString high = QStringLiteral("20");
};

// "更多条件": one group of radio buttons per rule (the brackets' and the writing's among them), the
// first of each its default ("竖式" only for two operands, and "题型" held at "求结果" while it is
// chosen), the check boxes "题目不重复" and "题目不够时重复使用" (which waits while the first
// is ticked); beside them the group "运算元范围" ("都用参数范围" or
// "分别设定", with a row of two boxes for each of five operands) and the check box
// "各运算符题数相同"; and "确定", "取消" and "恢复默认" (which puts the defaults back in the dialog
// and leaves it open). A screen reader says each control by its caption, with its group as its
// description.
class PracticeOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    PracticeOptionsDialog(const PracticeOptions& options, const PanelOperands& panel,
                          QWidget* parent = nullptr);

    PracticeOptions options() const;
    void set_options(const PracticeOptions& options);

  private:
    // One row of "运算元范围": "第i个", its two boxes and "至" between them. A row not yet set
    // shows empty boxes until "分别设定" is chosen, when it takes the panel's range.
    struct OperandRow {
        QLabel* 透明标签 = nullptr;
        ConditionBox* 编辑框_小 = nullptr;
        QLabel* 透明标签_至 = nullptr;
        ConditionBox* 编辑框_大 = nullptr;
        bool set = false;
    };

    void add_operand_rows(QGroupBox& group);
    void show_row(OperandRow& row, const std::optional<OperandRange>& range);
    void on_ranges_per_operand_toggled(bool chosen);
    void enable_rows();
    void follow_writing();

    PanelOperands panel_;
    QList<QButtonGroup*> rules_;
    QCheckBox* 选择框_题目不重复 = nullptr;
    QCheckBox* 选择框_题目不够时重复使用 = nullptr;
    std::array<OperandRow, most_operands> 运算元范围_行;
    QCheckBox* 选择框_各运算符题数相同 = nullptr;
};

// The options that differ from the defaults, in a few words each, joined by " · ": what the
// window shows below its button. Empty at the defaults.
QString options_summary(const PracticeOptions& options);
