#include "app/main_window.h"

#include "app/action_reports.h"
#include "app/condition_box.h"
#include "app/condition_checks.h"
#include "app/file_dialogs.h"
#include "app/generation_progress.h"
#include "app/painter.h"
#include "app/paper_dialog.h"
#include "app/practice_options_dialog.h"
#include "app/recent_files.h"
#include "app/sections_dialog.h"
#include "app/sheet_document.h"
#include "app/unit_menu.h"
#include "document/sheet_file.h"
#include "document/units.h"
#include "generation/generate.h"
#include "generation/practice_again.h"
#include "printing/page_geometry.h"
#include "printing/pdf_export.h"
#include "printing/print_job.h"
#include "printing/print_preview.h"
#include "support/clock.h"
#include "support/message_box.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "support/text.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTextLayout>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <utility>
#include <variant>

namespace {

// Creates a control under parent with its name as objectName, at its place in parent.
template <typename Control, typename... Args>
Control* placed(QWidget* parent, const QString& name, const QRect& place, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

QLabel* transparent_label(QWidget* parent, const QString& name, const QRect& place,
                          const QString& text) {
    auto* label = placed<QLabel>(parent, name, place, text);
    label->setAutoFillBackground(false);
    return label;
}

// The label names its box for a screen reader too; the name drops the label's colon and, for a
// range, says which end the box holds.
void tie_label(QLabel* label, QWidget* box, const QString& name) {
    label->setBuddy(box);
    box->setAccessibleName(name);
}

QCheckBox* check_box(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                     bool ticked) {
    auto* box = placed<QCheckBox>(parent, name, place, text);
    box->setChecked(ticked);
    return box;
}

// One action at a time. While an action runs, its window-modal progress dialog (or the preview,
// or a print dialog) keeps the mouse and the keyboard away from the panel, but a screen reader's
// press goes straight to a button: a second generation inside the first would rebuild the pool
// the first is drawing from, and a print inside a print has never been meant. Such a press does
// nothing; the buttons stay enabled, and the running action ends as it would have.
void run_alone(bool& running, const std::function<void()>& action) {
    if (running)
        return;
    const QScopedValueRollback<bool> running_now(running, true);
    action();
}

QPushButton* push_button(QWidget* parent, const QString& name, const QRect& place,
                         const QString& text) {
    auto* button = placed<QPushButton>(parent, name, place, text);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A menu item named after its caption (菜单项_<caption without its ellipsis>), which a screen
// reader says.
QAction* menu_item(QMenu* menu, const QString& caption) {
    QAction* item = menu->addAction(caption);
    QString name = caption;
    name.remove(u'…');
    item->setObjectName(QStringLiteral("菜单项_") + name);
    return item;
}

// The desktop's keys for a standard action, or where it names none (a bare platform) the usual
// one.
QList<QKeySequence> standard_keys(QKeySequence::StandardKey key, const QKeySequence& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(usual))
        keys.prepend(usual);
    return keys;
}

// The text as it stands where it fits in lines of width, else in as many lines as allowed, the
// last cut short with "…".
QString in_lines(const QString& text, const QFont& font, int width, int lines) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList shown;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (shown.size() == lines) {
            shown.back() = QFontMetrics(font).elidedText(shown.back() + text.mid(line.textStart()),
                                                         Qt::ElideRight, width);
            layout.endLayout();
            return shown.join(u'\n');
        }
        shown << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return text;
}

// How many different questions a sheet or a section holds, when fewer than half of them are:
// nothing where the questions are varied enough or no repeats were wanted.
std::optional<int> few_kinds(const QStringList& questions, const PracticeOptions& options) {
    if (options.no_repeats)
        return std::nullopt;
    QSet<QString> kinds;
    int made = 0;
    for (const QString& question : questions) {
        if (question.isEmpty())
            continue;
        ++made;
        kinds.insert(question);
    }
    if (2 * int(kinds.size()) >= made)
        return std::nullopt;
    return int(kinds.size());
}

QString repeat_note(const QString& whose, int questions, int kinds) {
    return QStringLiteral("%1有重复：%2题中只有%3种").arg(whose).arg(questions).arg(kinds);
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Morvane1.3"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("客户区"));
    client_->setFixedSize(client_size);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    undo_ = new QUndoStack(this);
    // Twenty steps back are a lesson's worth; a step of a large sheet keeps all its cells.
    undo_->setUndoLimit(20);
    create_controls();
    create_menus();
    connect_controls();
    statusBar()->setObjectName(QStringLiteral("状态栏"));
    statusBar()->setSizeGripEnabled(false);
    // The client area keeps its size; the window grows by the menu bar and the status bar.
    setFixedSize(client_size.width(), client_size.height() + menuBar()->sizeHint().height() +
                                          statusBar()->sizeHint().height());
    编辑框_题目数量->setFocus();
    place_on_screen();
}

void MainWindow::on_created() {
    switch_on_painter();
    lay_out_worksheet(*高级表格, 90);
    seed_random_from_clock();
}

void MainWindow::create_controls() {
    高级表格 = placed<WorksheetGrid>(client_, QStringLiteral("高级表格"), {0, 0, 744, 528});
    高级表格->setAccessibleName(QStringLiteral("练习卷"));
    分组框_生成条件 = placed<QGroupBox>(client_, QStringLiteral("分组框_生成条件"),
                                        {752, 8, 208, 520}, QStringLiteral("生成条件"));
    create_boxes();
    create_check_boxes();
    create_buttons();
}

void MainWindow::create_boxes() {
    QWidget* panel = 分组框_生成条件;
    透明标签_题目数量 = transparent_label(panel, QStringLiteral("透明标签_题目数量"),
                                          {16, 16, 64, 32}, QStringLiteral("题目数量："));
    编辑框_题目数量 = placed<ConditionBox>(panel, QStringLiteral("编辑框_题目数量"),
                                           {80, 16, 104, 24}, QStringLiteral("90"));
    透明标签_运算元数 = transparent_label(panel, QStringLiteral("透明标签_运算元数"),
                                          {16, 53, 96, 32}, QStringLiteral("运算元数："));
    编辑框_运算元数 = placed<ConditionBox>(panel, QStringLiteral("编辑框_运算元数"),
                                           {80, 53, 104, 24}, QStringLiteral("2"));
    透明标签_参数范围 = transparent_label(panel, QStringLiteral("透明标签_参数范围"),
                                          {15, 94, 64, 32}, QStringLiteral("参数范围："));
    编辑框_参数范围_小 = placed<ConditionBox>(panel, QStringLiteral("编辑框_参数范围_小"),
                                              {79, 94, 40, 24}, QStringLiteral("0"));
    透明标签_参数范围_至 = transparent_label(panel, QStringLiteral("透明标签_参数范围_至"),
                                             {124, 90, 23, 32}, QStringLiteral("至"));
    编辑框_参数范围_大 = placed<ConditionBox>(panel, QStringLiteral("编辑框_参数范围_大"),
                                              {143, 94, 40, 24}, QStringLiteral("20"));
    透明标签_答案范围 = transparent_label(panel, QStringLiteral("透明标签_答案范围"),
                                          {16, 136, 64, 32}, QStringLiteral("答案范围："));
    编辑框_范围_小 = placed<ConditionBox>(panel, QStringLiteral("编辑框_范围_小"),
                                          {80, 136, 40, 24}, QStringLiteral("0"));
    透明标签_至 = transparent_label(panel, QStringLiteral("透明标签_至"), {125, 132, 23, 32},
                                    QStringLiteral("至"));
    编辑框_范围_大 = placed<ConditionBox>(panel, QStringLiteral("编辑框_范围_大"),
                                          {144, 136, 40, 24}, QStringLiteral("20"));
    tie_label(透明标签_题目数量, 编辑框_题目数量, QStringLiteral("题目数量"));
    tie_label(透明标签_运算元数, 编辑框_运算元数, QStringLiteral("运算元数"));
    tie_label(透明标签_参数范围, 编辑框_参数范围_小, QStringLiteral("参数范围 最小"));
    tie_label(透明标签_参数范围_至, 编辑框_参数范围_大, QStringLiteral("参数范围 最大"));
    tie_label(透明标签_答案范围, 编辑框_范围_小, QStringLiteral("答案范围 最小"));
    tie_label(透明标签_至, 编辑框_范围_大, QStringLiteral("答案范围 最大"));
}

void MainWindow::create_check_boxes() {
    QWidget* panel = 分组框_生成条件;
    透明标签_运算符 = transparent_label(panel, QStringLiteral("透明标签_运算符"), {16, 178, 96, 32},
                                        QStringLiteral("运算符："));
    选择框_加 = check_box(panel, QStringLiteral("选择框_加"), {40, 210, 40, 24},
                          QStringLiteral("加"), true);
    选择框_减 = check_box(panel, QStringLiteral("选择框_减"), {120, 210, 40, 24},
                          QStringLiteral("减"), false);
    选择框_乘 = check_box(panel, QStringLiteral("选择框_乘"), {40, 242, 40, 24},
                          QStringLiteral("乘"), false);
    选择框_除 = check_box(panel, QStringLiteral("选择框_除"), {120, 242, 40, 24},
                          QStringLiteral("除"), false);
}

void MainWindow::create_buttons() {
    QWidget* panel = 分组框_生成条件;
    按钮_生成题目 = push_button(panel, QStringLiteral("按钮_生成题目"), {16, 269, 80, 40},
                                QStringLiteral("生成题目"));
    按钮_答案 =
        push_button(panel, QStringLiteral("按钮_答案"), {112, 269, 80, 40}, QStringLiteral("答案"));
    选择框_批卷 = check_box(panel, QStringLiteral("选择框_批卷"), {112, 312, 80, 24},
                            QStringLiteral("批卷"), false);
    按钮_错题重练 = push_button(panel, QStringLiteral("按钮_错题重练"), {112, 340, 80, 24},
                                QStringLiteral("错题重练"));
    按钮_错题重练->setEnabled(false);
    按钮_打印 =
        push_button(panel, QStringLiteral("按钮_打印"), {16, 368, 80, 40}, QStringLiteral("打印"));
    按钮_打印预览 = push_button(panel, QStringLiteral("按钮_打印预览"), {112, 368, 80, 40},
                                QStringLiteral("打印预览"));
    按钮_导出PDF = push_button(panel, QStringLiteral("按钮_导出PDF"), {16, 312, 80, 24},
                               QStringLiteral("导出PDF…"));
    按钮_更多条件 = push_button(panel, QStringLiteral("按钮_更多条件"), {16, 416, 84, 28},
                                QStringLiteral("更多条件…"));
    按钮_卷面 = push_button(panel, QStringLiteral("按钮_卷面"), {108, 416, 84, 28},
                            QStringLiteral("卷面…"));
    按钮_题组 =
        push_button(panel, QStringLiteral("按钮_题组"), {16, 448, 84, 28}, QStringLiteral("题组…"));
    按钮_单元 = placed<QToolButton>(panel, QStringLiteral("按钮_单元"), {108, 448, 84, 28});
    按钮_单元->setText(QStringLiteral("单元"));
    按钮_单元->setPopupMode(QToolButton::InstantPopup);
    // Said without the ellipsis, which only shows that a dialog follows.
    按钮_导出PDF->setAccessibleName(QStringLiteral("导出PDF"));
    按钮_更多条件->setAccessibleName(QStringLiteral("更多条件"));
    按钮_卷面->setAccessibleName(QStringLiteral("卷面"));
    按钮_题组->setAccessibleName(QStringLiteral("题组"));
    按钮_单元->setAccessibleName(QStringLiteral("单元"));
    透明标签_更多条件 =
        transparent_label(panel, QStringLiteral("透明标签_更多条件"), {16, 480, 176, 36}, {});
    透明标签_更多条件->setWordWrap(true);
    透明标签_更多条件->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// "文件" holds what puts the sheet on paper, "出题" what sets the questions; every item does what
// its button does.
void MainWindow::create_menus() {
    菜单_文件 = menuBar()->addMenu(QStringLiteral("文件"));
    菜单_文件->setObjectName(QStringLiteral("菜单_文件"));
    菜单项_打开 = menu_item(菜单_文件, QStringLiteral("打开…"));
    菜单项_打开->setShortcuts(
        standard_keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    菜单项_保存 = menu_item(菜单_文件, QStringLiteral("保存"));
    菜单项_保存->setShortcuts(
        standard_keys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    菜单项_另存为 = menu_item(菜单_文件, QStringLiteral("另存为…"));
    菜单项_另存为->setShortcuts(
        standard_keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    菜单_最近打开的文件 = 菜单_文件->addMenu(QStringLiteral("最近打开的文件"));
    菜单_最近打开的文件->setObjectName(QStringLiteral("菜单_最近打开的文件"));
    show_recent_files();
    菜单_文件->addSeparator();
    菜单项_导出PDF = menu_item(菜单_文件, QStringLiteral("导出PDF…"));
    菜单项_打印 = menu_item(菜单_文件, QStringLiteral("打印…"));
    菜单项_打印->setShortcuts(
        standard_keys(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)));
    菜单项_打印预览 = menu_item(菜单_文件, QStringLiteral("打印预览…"));
    菜单_文件->addSeparator();
    菜单项_退出 = menu_item(菜单_文件, QStringLiteral("退出"));
    菜单项_退出->setShortcuts(
        standard_keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));

    菜单_编辑 = menuBar()->addMenu(QStringLiteral("编辑"));
    菜单_编辑->setObjectName(QStringLiteral("菜单_编辑"));
    菜单项_撤销 = menu_item(菜单_编辑, QStringLiteral("撤销"));
    菜单项_撤销->setShortcuts(
        standard_keys(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
    菜单项_撤销->setEnabled(false);
    菜单项_清除作答 = menu_item(菜单_编辑, QStringLiteral("清除作答"));

    菜单_出题 = menuBar()->addMenu(QStringLiteral("出题"));
    菜单_出题->setObjectName(QStringLiteral("菜单_出题"));
    菜单_单元 = make_unit_menu(this, [this](const SchoolUnit& unit) {
        run_alone(action_running_, [this, &unit] { choose_unit(unit); });
    });
    菜单_出题->addMenu(菜单_单元);
    按钮_单元->setMenu(菜单_单元);
    菜单项_题组 = menu_item(菜单_出题, QStringLiteral("题组…"));
    菜单项_更多条件 = menu_item(菜单_出题, QStringLiteral("更多条件…"));
    菜单项_卷面 = menu_item(菜单_出题, QStringLiteral("卷面…"));
    菜单项_错题重练 = menu_item(菜单_出题, QStringLiteral("错题重练"));
    菜单项_错题重练->setEnabled(false);
}

void MainWindow::connect_controls() {
    connect(按钮_生成题目, &QPushButton::clicked, this, &MainWindow::on_generate_clicked);
    connect(按钮_答案, &QPushButton::clicked, this, &MainWindow::on_answer_clicked);
    connect(按钮_打印, &QPushButton::clicked, this, &MainWindow::on_print_clicked);
    connect(按钮_打印预览, &QPushButton::clicked, this, &MainWindow::on_preview_clicked);
    connect(按钮_导出PDF, &QPushButton::clicked, this, &MainWindow::on_export_clicked);
    connect(按钮_更多条件, &QPushButton::clicked, this, &MainWindow::on_more_conditions_clicked);
    connect(按钮_卷面, &QPushButton::clicked, this, &MainWindow::on_paper_clicked);
    connect(按钮_题组, &QPushButton::clicked, this, &MainWindow::on_sections_clicked);
    connect(菜单项_打开, &QAction::triggered, this, &MainWindow::on_open_clicked);
    connect(菜单项_保存, &QAction::triggered, this, &MainWindow::on_save_clicked);
    connect(菜单项_另存为, &QAction::triggered, this, &MainWindow::on_save_as_clicked);
    connect(菜单项_导出PDF, &QAction::triggered, this, &MainWindow::on_export_clicked);
    connect(菜单项_打印, &QAction::triggered, this, &MainWindow::on_print_clicked);
    connect(菜单项_打印预览, &QAction::triggered, this, &MainWindow::on_preview_clicked);
    // During an action, as the window's close button does.
    connect(菜单项_退出, &QAction::triggered, this, &QWidget::close);
    connect(菜单项_题组, &QAction::triggered, this, &MainWindow::on_sections_clicked);
    connect(菜单项_更多条件, &QAction::triggered, this, &MainWindow::on_more_conditions_clicked);
    connect(菜单项_卷面, &QAction::triggered, this, &MainWindow::on_paper_clicked);
    connect(菜单项_撤销, &QAction::triggered, this, &MainWindow::on_undo_clicked);
    connect(菜单项_清除作答, &QAction::triggered, this, &MainWindow::on_clear_answers_clicked);
    connect(菜单项_错题重练, &QAction::triggered, this, &MainWindow::on_practice_again_clicked);
    connect(按钮_错题重练, &QPushButton::clicked, this, &MainWindow::on_practice_again_clicked);
    // "撤销" says what it takes back.
    connect(undo_, &QUndoStack::undoTextChanged, this, [this](const QString& action) {
        菜单项_撤销->setText(action.isEmpty() ? QStringLiteral("撤销")
                                              : QStringLiteral("撤销 ") + action);
    });
    connect(undo_, &QUndoStack::canUndoChanged, 菜单项_撤销, &QAction::setEnabled);
    connect(&高级表格->sheet(), &WorksheetModel::typed, this, &MainWindow::on_entry_typed);
    connect(编辑框_题目数量, &ConditionBox::focus_left, this, &MainWindow::on_question_count_left);
    connect(编辑框_运算元数, &ConditionBox::focus_left, this, &MainWindow::on_operand_count_left);
    for (ConditionBox* box :
         {编辑框_运算元数, 编辑框_参数范围_小, 编辑框_参数范围_大, 编辑框_范围_小, 编辑框_范围_大})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::on_conditions_changed);
    for (QCheckBox* box : {选择框_加, 选择框_减, 选择框_乘, 选择框_除})
        connect(box, &QCheckBox::toggled, this, &MainWindow::on_conditions_changed);
}

// The undo stack, a child, clears itself when it is deleted and says so; by then this is a
// QWidget no longer a window with a menu to update.
MainWindow::~MainWindow() {
    undo_->blockSignals(true);
}

// The described start position is the centre of the screen for the outer size, as tall again as
// the menu bar.
void MainWindow::place_on_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const int outer_height = outer_size.height() + height() - client_size.height();
    move(area.x() + (area.width() - outer_size.width()) / 2,
         area.y() + (area.height() - outer_height) / 2);
}

QString MainWindow::question_count_text() const {
    return 编辑框_题目数量->text();
}
QString MainWindow::operand_count_text() const {
    return 编辑框_运算元数->text();
}
QString MainWindow::operand_low_text() const {
    return 编辑框_参数范围_小->text();
}
QString MainWindow::operand_high_text() const {
    return 编辑框_参数范围_大->text();
}
QString MainWindow::answer_low_text() const {
    return 编辑框_范围_小->text();
}
QString MainWindow::answer_high_text() const {
    return 编辑框_范围_大->text();
}
bool MainWindow::plus_ticked() const {
    return 选择框_加->isChecked();
}
bool MainWindow::minus_ticked() const {
    return 选择框_减->isChecked();
}
bool MainWindow::times_ticked() const {
    return 选择框_乘->isChecked();
}
bool MainWindow::divide_ticked() const {
    return 选择框_除->isChecked();
}
bool MainWindow::grading_ticked() const {
    return 选择框_批卷->isChecked();
}

bool MainWindow::grid_has_focus() const {
    const QWidget* focus = focusWidget();
    return focus == 高级表格 || 高级表格->isAncestorOf(focus);
}

// Keys the panel's controls leave alone arrive here. Esc closes as the close button does; in
// the grid Esc stays the grid's key. Enter and F1 start nothing.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!grid_has_focus())
            close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F1:
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::on_question_count_left() {
    tidy_integer_box(*编辑框_题目数量);
    check_question_count(*编辑框_题目数量);
}

void MainWindow::on_operand_count_left() {
    tidy_integer_box(*编辑框_运算元数);
    check_operand_count(*编辑框_运算元数);
}

// With sections the sheet is made from them, else from the panel.
void MainWindow::on_generate_clicked() {
    run_alone(action_running_, [this] {
        undoable(QStringLiteral("生成题目"), [this] {
            class_set_.forget();
            if (sections_.empty())
                generate_plain();
            else
                generate_from_sections();
            sheet_made();
            return true;
        });
        show_options_summary();
    });
}

void MainWindow::generate_plain() {
    GenerationResult result;
    {
        GenerationProgressDialog progress(this);
        result = generate_questions(*this, *高级表格, progress, practice_options_);
    }
    QStringList questions;
    for (int k = 1; k <= 高级表格->question_count(); ++k)
        questions << 高级表格->get_cell_text(高级表格->place(k).row,
                                             高级表格->place(k).question_column);
    repeat_notes_.clear();
    if (const std::optional<int> kinds = few_kinds(questions, practice_options_))
        repeat_notes_ << repeat_note({}, result.placed, *kinds);
    report_generation(result);
}

void MainWindow::generate_from_sections() {
    DrawnSections drawn;
    {
        GenerationProgressDialog progress(this);
        drawn = generate_sections(sections_, *高级表格, progress);
    }
    repeat_notes_.clear();
    for (std::size_t i = 0; i < sections_.sections.size(); ++i)
        if (const std::optional<int> kinds =
                few_kinds(drawn.by_section[i], sections_.sections[i].options))
            repeat_notes_ << repeat_note(QStringLiteral("第%1组").arg(i + 1),
                                         drawn.results[i].placed, *kinds);
    report_sections(sections_, drawn.results);
}

// Answers written over a pupil's entries take the pupil's work away: the teacher is asked first,
// and "撤销" brings the entries back either way.
void MainWindow::on_answer_clicked() {
    run_alone(action_running_, [this] {
        const bool grading = 选择框_批卷->isChecked();
        if (!grading && holds_entries(*高级表格) &&
            !ask_to_confirm(QStringLiteral("表格里有学生写的答案，写出答案会覆盖它们。继续吗？"),
                            QStringLiteral("写出答案")))
            return;
        undoable(grading ? QStringLiteral("批卷") : QStringLiteral("答案"), [this, grading] {
            const Grading found = answer_or_grade(*高级表格, *this);
            if (grading) {
                grading_ = found;
                show_score();
            }
            return true;
        });
        follow_grading();
    });
}

void MainWindow::on_clear_answers_clicked() {
    run_alone(action_running_, [this] {
        undoable(QStringLiteral("清除作答"), [this] {
            clear_answers(*高级表格);
            sheet_made();
            return true;
        });
    });
}

void MainWindow::on_undo_clicked() {
    run_alone(action_running_, [this] { undo_->undo(); });
}

// The conditions question k was made under: its section's where the sheet has headings and the
// sections are still the sheet's, else the panel's.
SheetRecipe MainWindow::recipe_of_question(int k) const {
    SheetRecipe question = recipe();
    const SheetRows& rows = 高级表格->rows();
    const int section = rows.headed() ? rows.section_of(k) : -1;
    if (section >= 0 && rows.sections().size() == sections_.sections.size()) {
        question.panel = sections_.sections[std::size_t(section)].conditions;
        question.options = sections_.sections[std::size_t(section)].options;
    }
    return question;
}

// Each question answered wrong, in the order of its number, and two new questions of its kind
// after it, under the title "<标题>（错题重练）".
void MainWindow::on_practice_again_clicked() {
    run_alone(action_running_, [this] {
        if (!grading_)
            return;
        if (grading_->wrong_numbers.empty()) {
            show_message(QStringLiteral("没有错题"));
            return;
        }
        undoable(QStringLiteral("错题重练"), [this] {
            WorksheetGrid& grid = *高级表格;
            QStringList questions;
            bool all_in_columns = true;
            for (const int k : grading_->wrong_numbers) {
                const QuestionPlace place = grid.place(k);
                const QString wrong = grid.get_cell_text(place.row, place.question_column);
                all_in_columns &= grid.sheet().format(place.row, place.question_column).in_columns;
                const SheetRecipe made_under = recipe_of_question(k);
                questions << wrong
                          << questions_like(wrong, made_under.panel, made_under.options, 2);
            }
            const QString again = QStringLiteral("（错题重练）");
            if (!paper_settings_.title.endsWith(again))
                paper_settings_.title += again;
            grid.set_layout(paper_settings_.layout, paper_settings_.title);
            write_sheet(grid, questions,
                        rows_of_plain_sheet(grid.layout(), questions, all_in_columns));
            class_set_.forget();
            sheet_made();
            return true;
        });
        show_options_summary();
    });
}

bool MainWindow::undoable(const QString& action, const std::function<bool()>& act) {
    const bool opens_a_file = action == QStringLiteral("打开");
    SheetState before = captured_state(opens_a_file);
    if (!act())
        return false;
    undo_->push(new SheetChange(
        action, std::move(before), [this, opens_a_file] { return captured_state(opens_a_file); },
        [this](const SheetState& state) { restore_state(state); }));
    return true;
}

SheetState MainWindow::captured_state(bool with_file) const {
    return {高级表格->snapshot(),
            recipe(),
            class_set_,
            with_file ? std::optional(file_path_) : std::nullopt,
            grading_,
            first_entry_ms_};
}

void MainWindow::restore_state(const SheetState& state) {
    高级表格->restore(state.grid);
    set_recipe(state.recipe);
    class_set_ = state.class_set;
    if (state.file_path) {
        file_path_ = *state.file_path;
        show_file_name();
    }
    grading_ = state.grading;
    first_entry_ms_ = state.first_entry_ms;
    follow_grading();
    if (grading_)
        show_score();
    else
        statusBar()->clearMessage();
}

// The panel, the further conditions, the sections, the unit and the 卷面 settings, as an undone
// step or an opened file holds them; the notes of repeats belong to the sheet they were made for.
void MainWindow::set_recipe(const SheetRecipe& recipe) {
    编辑框_题目数量->setText(recipe.panel.question_count);
    选择框_批卷->setChecked(recipe.panel.grading);
    sections_ = recipe.sections;
    paper_settings_ = recipe.paper;
    repeat_notes_.clear();
    set_panel({recipe.panel, recipe.options, recipe.unit});
}

void MainWindow::sheet_made() {
    grading_.reset();
    first_entry_ms_.reset();
    statusBar()->clearMessage();
    follow_grading();
}

void MainWindow::on_entry_typed() {
    if (!first_entry_ms_)
        first_entry_ms_ = clock_ms();
}

// "得分：83 / 90 · 错 7 题 · 用时 12分35秒", each section's score after it.
void MainWindow::show_score() {
    QStringList parts = {
        QStringLiteral("得分：%1 / %2").arg(grading_->right()).arg(grading_->graded),
        QStringLiteral("错 %1 题").arg(grading_->wrong_numbers.size())};
    if (first_entry_ms_) {
        const qint64 seconds = std::max<qint64>(0, (clock_ms() - *first_entry_ms_) / 1000);
        parts << QStringLiteral("用时 %1分%2秒").arg(seconds / 60).arg(seconds % 60);
    }
    const std::vector<SectionHeading>& sections = 高级表格->rows().sections();
    for (std::size_t i = 0; i < grading_->sections.size() && i < sections.size(); ++i) {
        const Grading::Section& section = grading_->sections[i];
        parts << QStringLiteral("%1 %2/%3")
                     .arg(sections[i].text.section(u'、', 0, 0))
                     .arg(section.graded - section.wrong)
                     .arg(section.graded);
    }
    statusBar()->showMessage(parts.join(QStringLiteral(" · ")));
}

// "错题重练" waits for a grading that found a wrong answer; the menu's item for any grading.
void MainWindow::follow_grading() {
    按钮_错题重练->setEnabled(grading_ && !grading_->wrong_numbers.empty());
    菜单项_错题重练->setEnabled(grading_.has_value());
}

void MainWindow::on_print_clicked() {
    run_alone(action_running_, [this] {
        SheetDocument sheets(*高级表格, paper_settings_, class_set_source(), class_set_, this);
        if (grading_)
            sheets.set_score(grading_->right());
        report_printing(print_document(sheets, this));
    });
}

void MainWindow::on_preview_clicked() {
    run_alone(action_running_, [this] {
        SheetDocument sheets(*高级表格, paper_settings_, class_set_source(), class_set_, this);
        if (grading_)
            sheets.set_score(grading_->right());
        report_printing(
            preview_document(sheets, this, [this, &sheets] { export_document(sheets); }));
    });
}

void MainWindow::on_export_clicked() {
    run_alone(action_running_, [this] {
        SheetDocument sheets(*高级表格, paper_settings_, class_set_source(), class_set_, this);
        if (grading_)
            sheets.set_score(grading_->right());
        export_document(sheets);
    });
}

// The save dialog, then the file: the very pages a print of the document would give.
void MainWindow::export_document(PrintDocument& document) {
    const std::optional<QString> path = ask_pdf_path(this, document.title());
    if (!path)
        return;
    report_export(export_pdf(document, *path, export_paper(), this), *path);
}

// What is in force, in a few words: the sections or the unit, the further conditions (of the
// panel, when there are no sections), the 卷面 settings, and what the last generation said of
// repeats.
QString MainWindow::options_in_force() const {
    QStringList in_force;
    if (!sections_.empty()) {
        in_force << QStringLiteral("题组：%1组 · 共%2题")
                        .arg(sections_.sections.size())
                        .arg(sections_.question_count());
    } else {
        if (unit_)
            in_force << unit_->name;
        in_force << options_summary(as_written(*this, practice_options_));
    }
    in_force << paper_summary(paper_settings_) << repeat_notes_;
    in_force.removeAll(QString());
    return in_force.join(QStringLiteral(" · "));
}

// Two lines below the buttons in the panel's font, the whole text in the tooltip.
void MainWindow::show_options_summary() {
    QLabel& label = *透明标签_更多条件;
    const QString text = options_in_force();
    label.setText(in_lines(text, label.font(), label.width(), 2));
    label.setToolTip(text);
}

// The panel takes the unit's conditions, every further condition not named by the unit at its
// default; the question count and the 卷面 settings stay.
void MainWindow::choose_unit(const SchoolUnit& unit) {
    set_panel({unit.conditions, unit.options, unit.name});
}

void MainWindow::set_panel(const PanelSetup& setup) {
    const PlainConditions& c = setup.conditions;
    编辑框_运算元数->setText(c.operand_count);
    编辑框_参数范围_小->setText(c.operand_low);
    编辑框_参数范围_大->setText(c.operand_high);
    编辑框_范围_小->setText(c.answer_low);
    编辑框_范围_大->setText(c.answer_high);
    选择框_加->setChecked(c.plus);
    选择框_减->setChecked(c.minus);
    选择框_乘->setChecked(c.times);
    选择框_除->setChecked(c.divide);
    practice_options_ = setup.options;
    unit_.reset();
    if (!setup.unit.isEmpty())
        unit_ = ChosenUnit{setup.unit, panel_conditions(), setup.options};
    show_options_summary();
}

// A condition changed by hand: the label no longer names the unit, and says whether the sheet
// can be written in columns.
void MainWindow::on_conditions_changed() {
    if (unit_ && !(same_conditions(unit_->conditions, panel_conditions()) &&
                   unit_->options == practice_options_))
        unit_.reset();
    show_options_summary();
}

// The options hold for the rest of the run; "取消" keeps those in force.
void MainWindow::on_more_conditions_clicked() {
    run_alone(action_running_, [this] {
        const PanelOperands panel{text_to_int(operand_count_text()), operand_low_text(),
                                  operand_high_text()};
        PracticeOptionsDialog dialog(practice_options_, panel, this);
        if (!run_modal_dialog(dialog))
            return;
        practice_options_ = dialog.options();
        on_conditions_changed();
        show_options_summary();
    });
}

// The sections hold for the rest of the run; the panel shows a section's conditions when the
// dialog was asked to load them.
void MainWindow::on_sections_clicked() {
    run_alone(action_running_, [this] {
        const QString unit = unit_ ? unit_->name : QString();
        SectionsDialog dialog(sections_, {panel_conditions(), practice_options_, unit}, this);
        if (!run_modal_dialog(dialog))
            return;
        sections_ = dialog.sections();
        if (dialog.panel_to_load())
            set_panel(*dialog.panel_to_load());
        show_options_summary();
    });
}

// The settings hold for the rest of the run; a new layout or title takes the sheet with it.
void MainWindow::on_paper_clicked() {
    run_alone(action_running_, [this] {
        PaperDialog dialog(paper_settings_, this);
        if (!run_modal_dialog(dialog))
            return;
        const PaperSettings chosen = dialog.settings();
        // A new layout or title changes the sheet, and can be undone; the other settings hold
        // for the next print.
        if (!(chosen.layout == 高级表格->layout()) || chosen.title != 高级表格->title())
            undoable(QStringLiteral("卷面"), [this, &chosen] {
                paper_settings_ = chosen;
                change_layout(*高级表格, chosen.layout, chosen.title);
                return true;
            });
        else
            paper_settings_ = chosen;
        show_options_summary();
    });
}

ClassSetSource MainWindow::class_set_source() const {
    return {panel_conditions(), practice_options_, sections_, paper_settings_};
}

SheetRecipe MainWindow::recipe() const {
    return {panel_conditions(), practice_options_, sections_, unit_ ? unit_->name : QString(),
            paper_settings_};
}

void MainWindow::on_open_clicked() {
    run_alone(action_running_, [this] {
        if (const std::optional<QString> path = ask_sheet_open_path(this, file_path_))
            open_file(*path);
    });
}

// The first time as "另存为", then to the same file.
void MainWindow::on_save_clicked() {
    run_alone(action_running_, [this] {
        if (file_path_.isEmpty()) {
            if (const std::optional<QString> path =
                    ask_sheet_save_path(this, paper_settings_.title, file_path_))
                save_to(*path);
            return;
        }
        save_to(file_path_);
    });
}

void MainWindow::on_save_as_clicked() {
    run_alone(action_running_, [this] {
        if (const std::optional<QString> path =
                ask_sheet_save_path(this, paper_settings_.title, file_path_))
            save_to(*path);
    });
}

// The class set is drawn first where the paper asks for more than one sheet, so that the file
// holds the very sheets a print will show. Written to a file beside the target and renamed when
// whole: a failure leaves the old file as it was.
bool MainWindow::save_to(const QString& path) {
    const ClassSetSource source = class_set_source();
    if (!draw_class_set(class_set_, source, this))
        return false;
    SavedSheet saved{recipe(), sheet_of(*高级表格), {}};
    if (source.sheets > 1)
        saved.class_set = class_set_.sheets();
    if (const std::optional<int> k = first_unreadable_question(saved.sheet)) {
        show_message(QStringLiteral("第%1题“%2”不是Morvane能读的题目，无法保存。请改正或删去它。")
                         .arg(*k)
                         .arg(saved.sheet.questions[*k - 1]));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(write_sheet_file(saved)) < 0 ||
        !file.commit()) {
        show_error(QStringLiteral("无法保存“%1”：%2。")
                       .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    file_in_use(path);
    statusBar()->showMessage(QStringLiteral("已保存"));
    return true;
}

bool MainWindow::open_file(const QString& path) {
    const bool opened = undoable(QStringLiteral("打开"), [this, &path] { return read_file(path); });
    if (opened)
        statusBar()->showMessage(QStringLiteral("已打开 %1").arg(QFileInfo(path).fileName()));
    return opened;
}

bool MainWindow::read_file(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists()) {
        show_message(QStringLiteral("无法打开“%1”：文件不存在。").arg(name));
        return false;
    }
    if (file.size() > largest_sheet_file) {
        show_message(
            QStringLiteral("无法打开“%1”：文件太大（超过64 MB），不是Morvane练习卷。").arg(name));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        show_message(QStringLiteral("无法打开“%1”：%2。").arg(name, file.errorString()));
        return false;
    }
    const std::variant<SavedSheet, SheetFileError> read =
        read_sheet_file(file.read(largest_sheet_file + 1));
    if (const auto* error = std::get_if<SheetFileError>(&read)) {
        show_message(QStringLiteral("无法打开“%1”：%2。").arg(name, error->reason));
        return false;
    }
    show_saved(std::get<SavedSheet>(read));
    file_in_use(path);
    sheet_made();
    return true;
}

// Everything the file holds replaces what the window had.
void MainWindow::show_saved(const SavedSheet& saved) {
    set_recipe(saved.recipe);
    show_sheet(*高级表格, saved.sheet);
    class_set_.forget();
    if (!saved.class_set.empty())
        class_set_.keep(class_set_source(), saved.class_set);
}

void MainWindow::file_in_use(const QString& path) {
    file_path_ = QFileInfo(path).absoluteFilePath();
    remember_recent_file(file_path_);
    show_recent_files();
    show_file_name();
}

void MainWindow::show_file_name() {
    setWindowTitle(file_path_.isEmpty()
                       ? QStringLiteral("Morvane1.3")
                       : QStringLiteral("%1 - Morvane1.3").arg(QFileInfo(file_path_).fileName()));
}

// A file no longer there is taken off the list, with a word.
void MainWindow::show_recent_files() {
    菜单_最近打开的文件->clear();
    const QStringList files = recent_files();
    for (int i = 0; i < int(files.size()); ++i) {
        const QString path = files[i];
        QAction* item = 菜单_最近打开的文件->addAction(QDir::toNativeSeparators(path));
        item->setObjectName(QStringLiteral("菜单项_最近_%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path] {
            run_alone(action_running_, [this, &path] {
                if (QFileInfo::exists(path)) {
                    open_file(path);
                    return;
                }
                forget_recent_file(path);
                show_recent_files();
                show_message(QStringLiteral("“%1”已经不在了，已从最近打开的文件中去掉。")
                                 .arg(QDir::toNativeSeparators(path)));
            });
        });
    }
    菜单_最近打开的文件->setEnabled(!files.isEmpty());
}
