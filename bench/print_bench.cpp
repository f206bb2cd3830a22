// Times printing a 9,000-question sheet to a PDF file and opening its preview, then prints the
// 100000-question sheet and reports the memory of the process. Beside each figure stands its
// floor from the same run (bench/floors.h): the same sheet painted onto the same kind of printer
// by a bare loop over the model's texts and colours, with no progress dialog. Run by hand (see
// bench/README.md).

#include "bench/floors.h"
#include "bench/measure.h"
#include "printing/print_document.h"
#include "printing/print_job.h"
#include "printing/print_preview.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::median;
using bench::peak_mb;

// A generated and answered sheet: every question cell holds a question, every answer its value
// in blue, and every tenth answer is marked wrong.
void fill_sheet(WorksheetGrid& grid, int count) {
    lay_out_worksheet(grid, count);
    GridBatch batch(grid);
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        const CellRange answer = CellRange::cell(place.row, place.answer_column);
        grid.set_cell_text(place.row, place.question_column,
                           QStringLiteral("%1+%2=").arg(k % 11).arg(k % 9));
        grid.set_font_size(CellRange::cell(place.row, place.question_column), body_font_size);
        grid.set_text_colour(answer, colour_blue);
        grid.set_cell_number(place.row, place.answer_column, k % 11 + k % 9);
        if (k % 10 == 0)
            grid.set_back_colour(answer, colour_red);
    }
}

// Milliseconds of one print of the grid to a PDF file on A4, and its page count.
double print_ms(WorksheetGrid& grid, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TableDocument document(grid, grid.layout().page_rows());
    QElapsedTimer timer;
    timer.start();
    if (print_job(document, printer).outcome != PrintOutcome::printed)
        std::exit(1);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds of the bare loop printing the same sheet to a PDF file on A4.
double print_floor_ms(WorksheetGrid& grid, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&printer);
    floors::print_bare(grid, printer, painter);
    painter.end();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds until Qt's preview widget shows the first page of the bare loop's pages.
double preview_floor_ms(WorksheetGrid& grid) {
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&grid](QPrinter* target) {
        QPainter painter(target);
        floors::print_bare(grid, *target, painter);
    });
    preview.resize(1280, 1000);
    preview.updatePreview();
    preview.show();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds from the preview's creation until it is drawn on screen with its first page.
double preview_ms(WorksheetGrid& grid, int* pages) {
    TableDocument document(grid, grid.layout().page_rows());
    QElapsedTimer timer;
    timer.start();
    PrintPreviewWindow window(document);
    window.printer().setPageSize(QPageSize(QPageSize::A4));
    window.refresh();
    window.show();
    QApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *pages = window.pages().pageCount();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));

    WorksheetGrid grid;
    grid.resize(744, 528);
    grid.show();
    fill_sheet(grid, 9000);
    std::vector<double> printing, printing_floor, previewing, previewing_floor;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        printing.push_back(print_ms(grid, pdf));
        printing_floor.push_back(print_floor_ms(grid, pdf));
        previewing.push_back(preview_ms(grid, &pages));
        previewing_floor.push_back(preview_floor_ms(grid));
    }
    std::printf("9000 questions, %d pages: print to PDF %.0f ms, floor %.0f ms, ratio %.2f\n",
                pages, median(printing), median(printing_floor),
                median(printing) / median(printing_floor));
    std::printf("9000 questions: preview open %.0f ms, floor %.0f ms, ratio %.2f\n",
                median(previewing), median(previewing_floor),
                median(previewing) / median(previewing_floor));
    std::printf("peak memory so far %.1f MB\n", peak_mb());

    fill_sheet(grid, 100000);
    const double big = print_ms(grid, pdf);
    const double big_size = double(QFileInfo(pdf).size()) / 1048576.0;
    const double big_floor = print_floor_ms(grid, pdf);
    std::printf("100000 questions: print to PDF %.0f ms, floor %.0f ms, ratio %.2f; PDF %.1f MB, "
                "peak memory %.1f MB\n",
                big, big_floor, big / big_floor, big_size, peak_mb());
    const double big_preview = preview_ms(grid, &pages);
    std::printf("100000 questions, %d pages: preview open %.0f ms, peak memory %.1f MB\n", pages,
                big_preview, peak_mb());
    return 0;
}
