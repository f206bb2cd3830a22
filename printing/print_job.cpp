#include "printing/print_job.h"

#include "printing/page_geometry.h"
#include "printing/page_renderer.h"
#include "printing/pdf_text_layer.h"
#include "printing/print_dialogs.h"
#include "printing/print_queue.h"
#include "printing/printing_progress.h"
#include "support/modal_dialog.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>

namespace {

const PrintResult printed{PrintOutcome::printed, {}};
const PrintResult cancelled{PrintOutcome::cancelled, {}};
const PrintResult no_printer{PrintOutcome::no_printer, {}};
const PrintResult failed{PrintOutcome::failed, {}};

// Begins a painter on the printer, draws every page and ends it. A painter that does not begin
// means there is no device to print on.
PrintResult draw_job(const QTableView& grid, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return no_printer;
    const PrintResult drawing =
        draw_pages(grid, printer, painter, QStringLiteral("打印"), grid.window());
    const bool in_error = printer.printerState() == QPrinter::Error;
    const bool ended = painter.end();
    if (drawing.outcome != PrintOutcome::printed)
        return drawing;
    return ended && !in_error ? printed : failed;
}

// The pages are drawn into a file of our own, and the file mended into its place only when every
// page is there: a job that does not finish leaves no file. A place that cannot be written is a
// printer that cannot be had.
PrintResult print_to_file(const QTableView& grid, QPrinter& printer) {
    const QString target = printer.outputFileName();
    QSaveFile file(target);
    QTemporaryDir folder;
    if (!file.open(QIODevice::WriteOnly))
        return no_printer;
    if (!folder.isValid())
        return failed;
    printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
    const PrintResult drawing = draw_job(grid, printer);
    printer.setOutputFileName(target);
    if (drawing.outcome != PrintOutcome::printed)
        return drawing.outcome == PrintOutcome::no_printer ? failed : drawing;
    const PdfMend mend = write_mended_pdf(folder.filePath(QStringLiteral("sheet.pdf")), file);
    if (!mend.written)
        return {PrintOutcome::failed, mend.reason};
    return file.commit() ? printed : PrintResult{PrintOutcome::failed, file.errorString()};
}

// The pages go to a PDF file of our own on the printer's paper first; the queue gets the file
// only when every page is in it, so a job stopped half-way never reaches the printer.
PrintResult print_to_queue(const QTableView& grid, QPrinter& printer) {
    if (!printer.isValid() || printer.printerName().isEmpty())
        return no_printer;
    QTemporaryDir folder;
    if (!folder.isValid())
        return failed;
    QPrinter pages(QPrinter::HighResolution);
    pages.setOutputFormat(QPrinter::PdfFormat);
    pages.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
    pages.setPageLayout(printer.pageLayout());
    pages.setFullPage(true);
    pages.setColorMode(printer.colorMode());
    pages.setDocName(printer.docName());
    const PrintResult drawing = draw_job(grid, pages);
    // Our own file that cannot be written is a failure, not a missing printer.
    if (drawing.outcome == PrintOutcome::no_printer)
        return failed;
    if (drawing.outcome != PrintOutcome::printed)
        return drawing;
    // Qt's PDF writer does not tell of a write that failed (a full disk); an empty file does.
    if (QFileInfo(pages.outputFileName()).size() == 0)
        return failed;
    const QString mended = folder.filePath(QStringLiteral("mended.pdf"));
    const PdfMend mend = save_mended_pdf(pages.outputFileName(), mended);
    if (!mend.written)
        return {PrintOutcome::failed, mend.reason};
    return send_to_queue(printer, mended);
}

} // namespace

PrintResult print_grid(const QTableView& grid) {
    QPrinter printer(QPrinter::HighResolution);
    return print_grid_on(grid, printer);
}

PrintResult print_grid_on(const QTableView& grid, QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, grid.window());
    restrict_print_dialog(dialog);
    if (!run_modal_dialog(dialog))
        return cancelled;
    return print_job(grid, printer);
}

PrintResult print_job(const QTableView& grid, QPrinter& printer) {
    printer.setDocName(print_job_name);
    printer.setFullPage(true);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return no_printer;
        return print_to_file(grid, printer);
    }
    return print_to_queue(grid, printer);
}

PrintResult draw_pages(const QTableView& grid, QPrinter& printer, QPainter& painter,
                       const QString& title, QWidget* parent) {
    const PageRenderer pages(grid, current_page_geometry(), printer);
    PageProgress progress(title, pages.page_count(), parent);
    for (int page = 0; page < pages.page_count(); ++page) {
        if (page > 0 && !printer.newPage())
            return cancelled;
        pages.render_page(painter, page);
        if (progress.done(page + 1))
            return cancelled;
    }
    return printed;
}
