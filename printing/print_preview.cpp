/*
 * The modal preview owns a high-resolution printer of its own, set up with the paper chosen
 * earlier. Qt's preview widget asks for the pages through paintRequested, and render draws them
 * with draw_document, keeping the outcome in rendering_ for refresh to return. preview_document
 * prepares the document, draws it once, shows the window and, when the window is closed through
 * 打印, prints on the same printer. A change of margins or printer is stored for later use and the
 * pages are drawn again; if the user stops that drawing, the preview closes as cancelled.
 */
#include "printing/print_preview.h"

#include "printing/page_geometry.h"
#include "printing/print_dialogs.h"
#include "printing/print_document.h"
#include "printing/print_margins_dialog.h"
#include "support/modal_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each press scales the view by this factor. Two presses of 放大 from 1.0 give 1.25 × 1.25 = 1.5625.
constexpr double zoom_step = 1.25;

} // namespace

PrintPreviewWindow::PrintPreviewWindow(PrintDocument& document, QWidget* parent,
                                       ExportAction export_pdf)
    : QDialog(parent), document_(document),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("窗口_打印预览"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    setModal(true);
    // These are the same name and full-page setting that print_job gives its printer, so the
    // preview draws from the paper's corner as the printed job does.
    printer_->setDocName(print_job_name);
    printer_->setFullPage(true);
    // A paper chosen in an earlier preview carries over. With none, the printer keeps its default
    // layout.
    if (const std::optional<QPageLayout> paper = chosen_paper())
        printer_->setPageLayout(*paper);

    auto* bar = new QHBoxLayout;
    按钮_打印 = add_button(QStringLiteral("打印"), QStringLiteral("按钮_打印"));
    if (export_pdf) {
        按钮_导出PDF = add_button(QStringLiteral("导出PDF"), QStringLiteral("按钮_导出PDF"));
        connect(按钮_导出PDF, &QPushButton::clicked, this, std::move(export_pdf));
    }
    按钮_页边距 = add_button(QStringLiteral("页边距"), QStringLiteral("按钮_页边距"));
    按钮_打印设置 = add_button(QStringLiteral("打印设置"), QStringLiteral("按钮_打印设置"));
    按钮_上页 = add_button(QStringLiteral("上页"), QStringLiteral("按钮_上页"));
    按钮_下页 = add_button(QStringLiteral("下页"), QStringLiteral("按钮_下页"));
    按钮_到指定页 = add_button(QStringLiteral("到指定页"), QStringLiteral("按钮_到指定页"));
    按钮_放大 = add_button(QStringLiteral("放大"), QStringLiteral("按钮_放大"));
    按钮_缩小 = add_button(QStringLiteral("缩小"), QStringLiteral("按钮_缩小"));
    按钮_等宽 = add_button(QStringLiteral("等宽"), QStringLiteral("按钮_等宽"));
    按钮_等高 = add_button(QStringLiteral("等高"), QStringLiteral("按钮_等高"));
    按钮_退出 = add_button(QStringLiteral("退出"), QStringLiteral("按钮_退出"));
    // Only buttons are added here, in the order of the add_button calls above. The label and the
    // preview widget are created after this loop.
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        bar->addWidget(button);
    标签_页码 = new QLabel(this);
    标签_页码->setObjectName(QStringLiteral("标签_页码"));
    bar->addSpacing(16);
    bar->addWidget(标签_页码);
    bar->addStretch();

    预览_ = new QPrintPreviewWidget(printer_.get(), this);
    预览_->setObjectName(QStringLiteral("预览_页面"));
    预览_->setViewMode(QPrintPreviewWidget::SinglePageView);
    预览_->fitInView();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(预览_, 1);

    connect(预览_, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewWindow::render);
    connect(预览_, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewWindow::update_page_controls);
    // 打印 only records the request and closes the dialog. The print itself starts in
    // preview_document once the modal run returns.
    connect(按钮_打印, &QPushButton::clicked, this, [this] {
        print_requested_ = true;
        accept();
    });
    connect(按钮_页边距, &QPushButton::clicked, this, &PrintPreviewWindow::edit_margins);
    connect(按钮_打印设置, &QPushButton::clicked, this, &PrintPreviewWindow::choose_printer);
    connect(按钮_上页, &QPushButton::clicked, this,
            [this] { show_page(预览_->currentPage() - 1); });
    connect(按钮_下页, &QPushButton::clicked, this,
            [this] { show_page(预览_->currentPage() + 1); });
    connect(按钮_到指定页, &QPushButton::clicked, this, &PrintPreviewWindow::go_to_page);
    connect(按钮_放大, &QPushButton::clicked, this, [this] { 预览_->zoomIn(zoom_step); });
    connect(按钮_缩小, &QPushButton::clicked, this, [this] { 预览_->zoomOut(zoom_step); });
    connect(按钮_等宽, &QPushButton::clicked, 预览_, &QPrintPreviewWidget::fitToWidth);
    connect(按钮_等高, &QPushButton::clicked, 预览_, &QPrintPreviewWidget::fitInView);
    connect(按钮_退出, &QPushButton::clicked, this, &QDialog::reject);
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

QPushButton* PrintPreviewWindow::add_button(const QString& text, const QString& name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // In a QDialog, push buttons are auto-default, so Enter would press whichever button has
    // focus.
    button->setAutoDefault(false);
    return button;
}

// rendering_ is reset to printed before the widget is asked to draw. The result is whatever render
// left there, and the view goes back to page 1.
PrintResult PrintPreviewWindow::refresh() {
    rendering_ = {};
    预览_->updatePreview();
    show_page(1);
    return rendering_;
}

// The painter begins on the preview's printer and ends when it leaves scope.
void PrintPreviewWindow::render(QPrinter* printer) {
    QPainter painter(printer);
    rendering_ = draw_document(document_, *printer, painter, QStringLiteral("打印预览"), this);
}

// A page outside 1..pageCount leaves the view where it is; for example, 下页 on page 3 of 3 stays on
// 3. The controls are updated either way, so the label also follows a new page count.
void PrintPreviewWindow::show_page(int page) {
    if (page >= 1 && page <= 预览_->pageCount())
        预览_->setCurrentPage(page);
    update_page_controls();
}

void PrintPreviewWindow::update_page_controls() {
    const int page = 预览_->currentPage();
    const int count = 预览_->pageCount();
    标签_页码->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(count));
    按钮_上页->setEnabled(page > 1);
    按钮_下页->setEnabled(page < count);
}

// The new geometry is stored before the redraw. A redraw the user stops rejects the window, and
// preview_document then returns cancelled.
void PrintPreviewWindow::edit_margins() {
    MarginsDialog dialog(current_page_geometry(), this);
    if (!run_modal_dialog(dialog))
        return;
    set_current_page_geometry(dialog.geometry());
    if (refresh().outcome != PrintOutcome::printed)
        reject();
}

void PrintPreviewWindow::choose_printer() {
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    restrict_print_dialog(dialog);
    // The dialog only chooses here: its accepting button must not promise a print.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("确定"));
    if (!run_modal_dialog(dialog))
        return;
    // Full page is set again after the dialog, as print_job does, so the drawing keeps the paper's
    // corner as its origin.
    printer_->setFullPage(true);
    // The chosen paper is remembered so that the next preview starts on it.
    set_chosen_paper(printer_->pageLayout());
    if (refresh().outcome != PrintOutcome::printed)
        reject();
}

void PrintPreviewWindow::go_to_page() {
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("到指定页"));
    dialog.setInputMode(QInputDialog::IntInput);
    // Only pages that exist can be entered, 1 to the current count. The dialog starts on the page
    // shown.
    dialog.setIntRange(1, 预览_->pageCount());
    dialog.setIntValue(预览_->currentPage());
    dialog.setLabelText(QStringLiteral("页码（1 至 %1）：").arg(预览_->pageCount()));
    if (run_modal_dialog(dialog))
        show_page(dialog.intValue());
}

PrintResult preview_document(PrintDocument& document, QWidget* parent, ExportAction export_pdf) {
    // A document that is not ready shows no window at all.
    if (!document.prepare())
        return {PrintOutcome::cancelled, {}};
    PrintPreviewWindow window(document, parent, std::move(export_pdf));
    // The first drawing happens before the window is shown. If the user stops it, the window never
    // appears and that outcome is returned.
    const PrintResult drawn = window.refresh();
    if (drawn.outcome != PrintOutcome::printed)
        return drawn;
    run_modal_dialog(window);
    if (!window.print_requested())
        return {PrintOutcome::cancelled, {}};
    // The print uses the preview's printer with any paper chosen there, and print_document_on
    // shows the print dialog once more.
    return print_document_on(document, window.printer(), parent);
}
