#pragma once

#include "document/paper_settings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "卷面": the title, the fields of the header line, the number of sheets or the list of pupils,
// the answer pages and the layout, with "确定", "取消" and "恢复默认" (which puts the defaults
// back in the dialog and leaves it open). While the list holds names, the number of sheets is
// the number of names and its box is disabled; "确定" refuses more names than sheets can be
// printed at once, says so and leaves the dialog open. A screen reader says each control by its
// caption, a choice with its group as its description.
class PaperDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PaperDialog(const PaperSettings& settings, QWidget* parent = nullptr);

    PaperSettings settings() const;
    void set_settings(const PaperSettings& settings);

  public slots:
    void accept() override;

  private:
    void follow_names();

    QLineEdit* 编辑框_标题 = nullptr;
    QCheckBox* 选择框_姓名 = nullptr;
    QCheckBox* 选择框_班级 = nullptr;
    QCheckBox* 选择框_日期 = nullptr;
    QCheckBox* 选择框_得分 = nullptr;
    QSpinBox* 数字框_份数 = nullptr;
    QPlainTextEdit* 编辑框_学生名单 = nullptr;
    QButtonGroup* 答案_ = nullptr;
    QButtonGroup* 每行题数_ = nullptr;
    QButtonGroup* 每页行数_ = nullptr;
    // The number of sheets asked for before names came into the list, for when they go again.
    int copies_without_names_ = 1;
};
