#pragma once

#include "document/class_set.h"
#include "document/paper_settings.h"
#include "document/sheet_history.h"
#include "generation/practice_options.h"
#include "generation/sections.h"
#include "support/conditions.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class ConditionBox;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QUndoStack;
class PrintDocument;
class WorksheetGrid;
struct PanelSetup;
struct SavedSheet;
struct SchoolUnit;
struct SheetRecipe;

// The program's one window: the menu bar, and below it the worksheet grid on the left and the
// panel of generation conditions on the right. The conditions have no store of their own; the
// window hands out what its controls show at the moment they are read.
class MainWindow : public QMainWindow, public ConditionsView {
    Q_OBJECT
  public:
    // The client area below the menu bar, so that a frame of 3 pixels a side under a 26-pixel
    // title bar makes the window 967 x 568 pixels as a whole, and taller by the menu bar.
    static constexpr QSize client_size{961, 536};
    static constexpr QSize outer_size{967, 568};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs once, while the window is still hidden: painter on, a 90-question sheet, seeding.
    void on_created();

    WorksheetGrid& grid() { return *高级表格; }
    // The practice options in force: the defaults at start, then what "更多条件" last accepted.
    const PracticeOptions& practice_options() const { return practice_options_; }
    // The 卷面 settings in force: the defaults at start, then what "卷面" last accepted.
    const PaperSettings& paper_settings() const { return paper_settings_; }
    // The sections in force: none at start, then what "题组" last accepted.
    const SheetSections& sections() const { return sections_; }
    // The panel's conditions as they stand, kept.
    PlainConditions panel_conditions() const { return PlainConditions::copy_of(*this); }
    // The sheet file the window shows, empty while none is open.
    const QString& file_path() const { return file_path_; }

    // Opens a sheet file: the panel, the further conditions, the sections, the 卷面 settings, the
    // sheet and the class set become the file's. A file that cannot be read is told with its
    // reason, and the window keeps everything it had; false then.
    bool open_file(const QString& path);

    QString question_count_text() const override;
    QString operand_count_text() const override;
    QString operand_low_text() const override;
    QString operand_high_text() const override;
    QString answer_low_text() const override;
    QString answer_high_text() const override;
    bool plus_ticked() const override;
    bool minus_ticked() const override;
    bool times_ticked() const override;
    bool divide_ticked() const override;
    bool grading_ticked() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private slots:
    void on_generate_clicked();
    void on_answer_clicked();
    void on_print_clicked();
    void on_preview_clicked();
    void on_more_conditions_clicked();
    void on_paper_clicked();
    void on_sections_clicked();
    void on_export_clicked();
    void on_open_clicked();
    void on_save_clicked();
    void on_save_as_clicked();
    void on_clear_answers_clicked();
    void on_practice_again_clicked();
    void on_undo_clicked();
    void on_question_count_left();
    void on_operand_count_left();

  private:
    // A unit chosen from the menu, with the conditions it set: the label names it until the panel
    // or the further conditions no longer show them.
    struct ChosenUnit {
        QString name;
        PlainConditions conditions;
        PracticeOptions options;
    };

    void create_controls();
    void create_boxes();
    void create_check_boxes();
    void create_buttons();
    void create_menus();
    void connect_controls();
    void place_on_screen();
    bool grid_has_focus() const;
    void show_options_summary();
    QString options_in_force() const;
    void export_document(PrintDocument& document);
    void choose_unit(const SchoolUnit& unit);
    void set_panel(const PanelSetup& setup);
    void set_recipe(const SheetRecipe& recipe);
    void on_conditions_changed();
    void generate_plain();
    void generate_from_sections();
    ClassSetSource class_set_source() const;
    SheetRecipe recipe() const;
    bool save_to(const QString& path);
    void show_saved(const SavedSheet& saved);
    void show_file_name();
    void file_in_use(const QString& path);
    void show_recent_files();
    bool read_file(const QString& path);
    // Runs act, which says whether it changed the sheet; if it did, "撤销" can take it back.
    bool undoable(const QString& action, const std::function<bool()>& act);
    SheetState captured_state(bool with_file) const;
    void restore_state(const SheetState& state);
    // A new sheet: no grading found anything on it yet, and no pupil has typed into it.
    void sheet_made();
    void on_entry_typed();
    void show_score();
    void follow_grading();
    SheetRecipe recipe_of_question(int k) const;

    // Whether one of the actions is running: a press that reaches a button or a menu item
    // meanwhile does nothing (see run_alone in main_window.cpp).
    bool action_running_ = false;
    PracticeOptions practice_options_;
    PaperSettings paper_settings_;
    SheetSections sections_;
    std::optional<ChosenUnit> unit_;
    // What the last generation said of repeats on its sheet, for the label.
    QStringList repeat_notes_;
    // Sheets 2 to N, kept while what they are drawn from stays the same.
    ClassSet class_set_;
    QString file_path_;
    QUndoStack* undo_;
    // What the last grading of the sheet in the grid found, and when a pupil first typed into it.
    std::optional<Grading> grading_;
    std::optional<qint64> first_entry_ms_;

    QWidget* client_;
    QMenu* 菜单_文件;
    QMenu* 菜单_编辑;
    QMenu* 菜单_出题;
    QMenu* 菜单_单元;
    QMenu* 菜单_最近打开的文件;
    QAction* 菜单项_打开;
    QAction* 菜单项_保存;
    QAction* 菜单项_另存为;
    QAction* 菜单项_导出PDF;
    QAction* 菜单项_打印;
    QAction* 菜单项_打印预览;
    QAction* 菜单项_退出;
    QAction* 菜单项_题组;
    QAction* 菜单项_更多条件;
    QAction* 菜单项_卷面;
    QAction* 菜单项_撤销;
    QAction* 菜单项_清除作答;
    QAction* 菜单项_错题重练;

    WorksheetGrid* 高级表格;
    QGroupBox* 分组框_生成条件;
    QLabel* 透明标签_题目数量;
    ConditionBox* 编辑框_题目数量;
    QLabel* 透明标签_运算元数;
    ConditionBox* 编辑框_运算元数;
    QLabel* 透明标签_参数范围;
    ConditionBox* 编辑框_参数范围_小;
    QLabel* 透明标签_参数范围_至;
    ConditionBox* 编辑框_参数范围_大;
    QLabel* 透明标签_答案范围;
    ConditionBox* 编辑框_范围_小;
    QLabel* 透明标签_至;
    ConditionBox* 编辑框_范围_大;
    QLabel* 透明标签_运算符;
    QCheckBox* 选择框_加;
    QCheckBox* 选择框_减;
    QCheckBox* 选择框_乘;
    QCheckBox* 选择框_除;
    QPushButton* 按钮_生成题目;
    QPushButton* 按钮_答案;
    QCheckBox* 选择框_批卷;
    QPushButton* 按钮_打印;
    QPushButton* 按钮_打印预览;
    QPushButton* 按钮_导出PDF;
    QPushButton* 按钮_更多条件;
    QPushButton* 按钮_卷面;
    QPushButton* 按钮_题组;
    QToolButton* 按钮_单元;
    QPushButton* 按钮_错题重练;
    QLabel* 透明标签_更多条件;
};
