#pragma once

#include "generation/sections.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The panel as the dialog of sections takes it and may give it back: its conditions, the further
// conditions, and the unit its label names, if any.
struct PanelSetup {
    PlainConditions conditions;
    PracticeOptions options;
    QString unit;
};

// "题组": the sections of the sheet in a table ("标题", "题数", "条件"), the chosen one's title and
// count below it, the buttons that add, load, update, delete, move and clear sections, "打乱顺序",
// and "确定" and "取消". The dialog works on a copy: the sections and a panel to load come back
// only on "确定". A screen reader says each control by its caption.
class SectionsDialog : public QDialog {
    Q_OBJECT
  public:
    SectionsDialog(const SheetSections& sheet, const PanelSetup& panel, QWidget* parent = nullptr);

    SheetSections sections() const { return sheet_; }
    // What "载入面板" asked the panel to show, the last time it was pressed.
    const std::optional<PanelSetup>& panel_to_load() const { return panel_to_load_; }

  private:
    void add_section(Section section);
    void add_from_panel();
    void load_panel();
    void update_from_panel();
    void remove_section();
    void move_section(int by);
    void clear_sections();
    void show_sections(int chosen);
    void show_chosen();
    void enable_buttons();
    int chosen() const;

    SheetSections sheet_;
    PanelSetup panel_;
    std::optional<PanelSetup> panel_to_load_;

    QTableWidget* 表格_题组 = nullptr;
    QLineEdit* 编辑框_标题 = nullptr;
    QSpinBox* 数字框_题数 = nullptr;
    QPushButton* 按钮_添加当前条件 = nullptr;
    QPushButton* 按钮_按单元添加 = nullptr;
    QPushButton* 按钮_载入面板 = nullptr;
    QPushButton* 按钮_用当前条件更新 = nullptr;
    QPushButton* 按钮_删除 = nullptr;
    QPushButton* 按钮_上移 = nullptr;
    QPushButton* 按钮_下移 = nullptr;
    QPushButton* 按钮_清空 = nullptr;
    QCheckBox* 选择框_打乱顺序 = nullptr;
    QMenu* 菜单_单元 = nullptr;
};

// A section's conditions in the words of the label of options in force: "2个运算元 · 0至20 · 加减
// · 进位", the operands' own ranges one after another under "分别设定".
QString conditions_summary(const PlainConditions& conditions, const PracticeOptions& options);
