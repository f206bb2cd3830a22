#include "printing/print_job.h"

#include "printing/page_geometry.h"
#include "printing/page_renderer.h"
#include "printing/print_dialogs.h"
#include "printing/print_queue.h"
#include "printing/printing_progress.h"
#include "support/modal_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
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

// A PDF file is written as the pages are drawn; a job that does not finish takes its file away.
PrintResult print_to_file(const QTableView& grid, QPrinter& printer) {
    const PrintResult result = draw_job(grid, printer);
    if (result.outcome == PrintOutcome::cancelled || result.outcome == PrintOutcome::failed)
        QFile::remove(printer.outputFileName());
    return result;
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
    return send_to_queue(printer, pages.outputFileName());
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
