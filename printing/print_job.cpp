#include "printing/print_job.h"

#include "printing/page_geometry.h"
#include "printing/page_renderer.h"
#include "printing/pdf_text_layer.h"
#include "printing/print_dialogs.h"
#include "printing/print_document.h"
#include "printing/print_queue.h"
#include "printing/printing_progress.h"
#include "printing/shaped_texts.h"
#include "support/modal_dialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <vector>

namespace {

const PrintResult printed{PrintOutcome::printed, {}};
const PrintResult cancelled{PrintOutcome::cancelled, {}};
const PrintResult no_printer{PrintOutcome::no_printer, {}};
const PrintResult failed{PrintOutcome::failed, {}};

// Begins a painter on the printer, draws every page and ends it. A painter that does not begin
// means there is no device to print on.
PrintResult draw_job(PrintDocument& document, QPrinter& printer, QWidget* parent) {
    QPainter painter;
    if (!painter.begin(&printer))
        return no_printer;
    const PrintResult drawing =
        draw_document(document, printer, painter, QStringLiteral("打印"), parent);
    const bool in_error = printer.printerState() == QPrinter::Error;
    const bool ended = painter.end();
    if (drawing.outcome != PrintOutcome::printed)
        return drawing;
    return ended && !in_error ? printed : failed;
}

// The pages are drawn into a file of our own, and the file mended into its place only when every
// page is there: a job that does not finish leaves no file. A place that cannot be written is a
// printer that cannot be had.
PrintResult print_to_file(PrintDocument& document, QPrinter& printer, QWidget* parent) {
    const QString target = printer.outputFileName();
    QSaveFile file(target);
    QTemporaryDir folder;
    if (!file.open(QIODevice::WriteOnly))
        return no_printer;
    if (!folder.isValid())
        return failed;
    printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
    const PrintResult drawing = draw_job(document, printer, parent);
    printer.setOutputFileName(target);
    if (drawing.outcome != PrintOutcome::printed)
        return drawing.outcome == PrintOutcome::no_printer ? failed : drawing;
    const PdfMend mend =
        write_mended_pdf(folder.filePath(QStringLiteral("sheet.pdf")), file, printer.docName());
    if (!mend.written)
        return {PrintOutcome::failed, mend.reason};
    return file.commit() ? printed : PrintResult{PrintOutcome::failed, file.errorString()};
}

// The pages go to a PDF file of our own on the printer's paper first; the queue gets the file
// only when every page is in it, so a job stopped half-way never reaches the printer.
PrintResult print_to_queue(PrintDocument& document, QPrinter& printer, QWidget* parent) {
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
    const PrintResult drawing = draw_job(document, pages, parent);
    // Our own file that cannot be written is a failure, not a missing printer.
    if (drawing.outcome == PrintOutcome::no_printer)
        return failed;
    if (drawing.outcome != PrintOutcome::printed)
        return drawing;
    // Qt's PDF writer does not tell of a write that failed (a full disk); the mend, which reads the
    // file whole, does, with the reason.
    const QString mended = folder.filePath(QStringLiteral("mended.pdf"));
    const PdfMend mend = save_mended_pdf(pages.outputFileName(), mended, pages.docName());
    if (!mend.written)
        return {PrintOutcome::failed, mend.reason};
    return send_to_queue(printer, mended);
}

// The pages of each part on this device, and how each part's pages are numbered in its footers:
// the run of pages they count among, and how many of them come before the part.
struct JobPages {
    std::vector<int> of_part;
    std::vector<int> run_pages;
    std::vector<int> before_part;
    int total = 0;
};

// A run is the whole job when one sheet prints, else the parts of one sheet that follow each
// other: a sheet and its answer pages, or its answer pages alone at the end of the job.
JobPages count_pages(PrintDocument& document, const QPagedPaintDevice& device) {
    JobPages pages;
    const std::size_t parts = std::size_t(document.part_count());
    std::vector<std::size_t> run_start(parts, 0);
    int last_sheet = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        const PrintPart part = document.part(int(i));
        const int count = PageRenderer(part, current_page_geometry(), device).page_count();
        const bool same_run = i > 0 && (part.sheet_count <= 1 || part.sheet == last_sheet);
        run_start[i] = same_run ? run_start[i - 1] : i;
        pages.before_part.push_back(same_run ? pages.before_part[i - 1] + pages.of_part[i - 1] : 0);
        pages.of_part.push_back(count);
        pages.total += count;
        last_sheet = part.sheet;
    }
    std::vector<int> run_total(parts, 0);
    for (std::size_t i = 0; i < parts; ++i)
        run_total[run_start[i]] += pages.of_part[i];
    for (std::size_t i = 0; i < parts; ++i)
        pages.run_pages.push_back(run_total[run_start[i]]);
    return pages;
}

QString footer_text(const PrintPart& part, int page, int pages) {
    const QString numbered = QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages);
    if (part.sheet_count <= 1)
        return numbered;
    return QStringLiteral("第 %1 份 / 共 %2 份　").arg(part.sheet).arg(part.sheet_count) + numbered;
}

} // namespace

PrintResult print_document(PrintDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    return print_document_on(document, printer, parent);
}

PrintResult print_document_on(PrintDocument& document, QPrinter& printer, QWidget* parent) {
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    restrict_print_dialog(dialog);
    if (!run_modal_dialog(dialog))
        return cancelled;
    return print_job(document, printer, parent);
}

PrintResult print_job(PrintDocument& document, QPrinter& printer, QWidget* parent) {
    printer.setDocName(print_job_name);
    printer.setFullPage(true);
    if (!document.prepare())
        return cancelled;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return no_printer;
        return print_to_file(document, printer, parent);
    }
    return print_to_queue(document, printer, parent);
}

PrintResult draw_document(PrintDocument& document, QPagedPaintDevice& device, QPainter& painter,
                          const QString& title, QWidget* parent) {
    const JobPages pages = count_pages(document, device);
    PageProgress progress(title, pages.total, parent);
    ShapedTexts texts(&device);
    int done = 0;
    for (int i = 0; i < document.part_count(); ++i) {
        const std::size_t at = std::size_t(i);
        const PrintPart part = document.part(i);
        const PageRenderer renderer(part, current_page_geometry(), device);
        for (int page = 0; page < renderer.page_count(); ++page) {
            if (done > 0 && !device.newPage())
                return cancelled;
            renderer.render_page(
                painter, page,
                footer_text(part, pages.before_part[at] + page + 1, pages.run_pages[at]), texts);
            if (progress.done(++done))
                return cancelled;
        }
    }
    return printed;
}
