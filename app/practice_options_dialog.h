#pragma once

#include "generation/practice_options.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;

// "更多条件": one group of radio buttons per rule (the brackets' among them), the first of each
// its default, the check box "题目不重复", and "确定", "取消" and "恢复默认" (which puts the
// defaults back in the dialog and leaves it open). A screen reader says each control by its
// caption, with its group as its description.
class PracticeOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PracticeOptionsDialog(const PracticeOptions& options, QWidget* parent = nullptr);

    PracticeOptions options() const;
    void set_options(const PracticeOptions& options);

  private:
    QList<QButtonGroup*> rules_;
    QCheckBox* 选择框_题目不重复 = nullptr;
};

// The options that differ from the defaults, in a few words each, joined by " · ": what the
// window shows below its button. Empty at the defaults.
QString options_summary(const PracticeOptions& options);
