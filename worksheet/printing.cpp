#include "worksheet/printing.h"

#include "support/message_box.h"
#include "worksheet/print_queue.h"
#include "worksheet/printing_progress.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <utility>

Q_DECLARE_METATYPE(PageGeometry)

namespace {

const char* const geometry_property = "morvane_page_geometry";

PrintDialogHook& dialog_hook() {
    static PrintDialogHook hook;
    return hook;
}

PrintOutcome report_no_printer() {
    show_error(QStringLiteral("没有可用的打印机，无法打印。"));
    return PrintOutcome::no_printer;
}

PrintOutcome report_failure(const QString& reason = QString()) {
    show_error(reason.isEmpty() ? QStringLiteral("打印时出错，打印未完成。")
                                : QStringLiteral("打印时出错，打印未完成：%1").arg(reason));
    return PrintOutcome::failed;
}

// Qt's dialog puts CUPS's own page range and page set back on show, whatever its options say
// (CUPS would print just those pages); a sheet prints whole, so they go again each time.
class WholeSheetOnly : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"})
                if (auto* widget = watched->findChild<QWidget*>(QLatin1String(name)))
                    widget->hide();
        }
        return false;
    }
};

// What became of a job drawn onto a printer.
enum class JobDrawing { drawn, refused, stopped, not_started, failed };

JobDrawing draw_job(const QTableView& grid, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return JobDrawing::not_started;
    const DrawOutcome outcome =
        draw_pages(grid, printer, painter, QStringLiteral("打印"), grid.window());
    const bool in_error = printer.printerState() == QPrinter::Error;
    const bool ended = painter.end();
    switch (outcome) {
    case DrawOutcome::refused:
        return JobDrawing::refused;
    case DrawOutcome::stopped:
        return JobDrawing::stopped;
    case DrawOutcome::drawn:
        break;
    }
    return ended && !in_error ? JobDrawing::drawn : JobDrawing::failed;
}

// A PDF file is written as the pages are drawn; a job that does not finish takes its file away.
// A file that cannot be opened is a printer that cannot be had.
PrintOutcome print_to_file(const QTableView& grid, QPrinter& printer) {
    const JobDrawing drawing = draw_job(grid, printer);
    if (drawing == JobDrawing::drawn)
        return PrintOutcome::printed;
    if (drawing == JobDrawing::not_started)
        return report_no_printer();
    QFile::remove(printer.outputFileName());
    return drawing == JobDrawing::failed ? report_failure() : PrintOutcome::cancelled;
}

// The pages go to a PDF file of our own on the printer's paper first; the queue gets the file
// only when every page is in it, so a job stopped half-way never reaches the printer.
PrintOutcome print_to_queue(const QTableView& grid, QPrinter& printer) {
    if (!printer.isValid() || printer.printerName().isEmpty())
        return report_no_printer();
    QTemporaryDir folder;
    if (!folder.isValid())
        return report_failure();
    QPrinter pages(QPrinter::HighResolution);
    pages.setOutputFormat(QPrinter::PdfFormat);
    pages.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
    pages.setPageLayout(printer.pageLayout());
    pages.setFullPage(true);
    pages.setColorMode(printer.colorMode());
    pages.setDocName(printer.docName());
    switch (draw_job(grid, pages)) {
    case JobDrawing::drawn:
        break;
    case JobDrawing::not_started:
    case JobDrawing::failed:
        return report_failure();
    case JobDrawing::refused:
    case JobDrawing::stopped:
        return PrintOutcome::cancelled;
    }
    // Qt's PDF writer does not tell of a write that failed (a full disk); an empty file does.
    if (QFileInfo(pages.outputFileName()).size() == 0)
        return report_failure();
    const QString refusal = send_to_queue(printer, pages.outputFileName());
    return refusal.isEmpty() ? PrintOutcome::printed : report_failure(refusal);
}

} // namespace

void set_print_dialog_hook(PrintDialogHook hook) {
    dialog_hook() = std::move(hook);
}

bool run_print_dialog(QDialog& dialog) {
    if (dialog_hook())
        return dialog_hook()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

PageGeometry grid_page_geometry(const QTableView& grid) {
    const QVariant stored = grid.property(geometry_property);
    return stored.isValid() ? stored.value<PageGeometry>() : PageGeometry{};
}

void set_grid_page_geometry(QTableView& grid, const PageGeometry& geometry) {
    grid.setProperty(geometry_property, QVariant::fromValue(geometry));
}

void restrict_print_dialog(QPrintDialog& dialog) {
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.installEventFilter(new WholeSheetOnly(&dialog));
}

void print_grid(const QTableView& grid) {
    QPrinter printer(QPrinter::HighResolution);
    print_grid_on(grid, printer);
}

void print_grid_on(const QTableView& grid, QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, grid.window());
    restrict_print_dialog(dialog);
    if (!run_print_dialog(dialog))
        return;
    print_job(grid, printer);
}

PrintOutcome print_job(const QTableView& grid, QPrinter& printer) {
    printer.setDocName(print_job_name);
    printer.setFullPage(true);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return report_no_printer();
        return print_to_file(grid, printer);
    }
    return print_to_queue(grid, printer);
}

DrawOutcome draw_pages(const QTableView& grid, QPrinter& printer, QPainter& painter,
                       const QString& title, QWidget* parent) {
    const PageRenderer pages(grid, grid_page_geometry(grid), printer);
    PageProgress progress(title, pages.page_count(), parent);
    for (int page = 0; page < pages.page_count(); ++page) {
        if (page > 0 && !printer.newPage())
            return DrawOutcome::refused;
        pages.render_page(painter, page);
        if (progress.done(page + 1))
            return DrawOutcome::stopped;
    }
    return DrawOutcome::drawn;
}
