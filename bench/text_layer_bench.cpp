// Times the mend of a PDF file's text (write_mended_pdf) on a sheet of 200 printed pages, beside
// two floors from the same run: the file's bytes copied, and qpdf reading the file and writing it
// back unchanged (the least any rewrite through qpdf does). Qt's drawing of the same pages stands
// beside them, so that the mend's share of a print shows. Run by hand (see bench/README.md).

#include "bench/answered_sheet.h"
#include "bench/measure.h"
#include "printing/pdf_text_layer.h"
#include "printing/print_document.h"
#include "printing/print_job.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::measure;
using bench::median;
using bench::Timing;

// Qt's drawing of the pages into a PDF file, as the print job draws them before the mend.
void draw_pdf(const WorksheetGrid& grid, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    TableDocument document(grid, grid.layout().page_rows());
    QPainter painter(&printer);
    if (draw_document(document, printer, painter, QString(), nullptr).outcome !=
        PrintOutcome::printed)
        std::exit(1);
}

void mend(const QString& from, const QString& to) {
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly) || !write_mended_pdf(from, out, print_job_name).written)
        std::exit(1);
}

void copy_bytes(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(in.readAll()) != in.size())
        std::exit(1);
}

// qpdf's C interface: its C++ headers are not for C++20 under clang (see printing/CMakeLists.txt).
class QpdfFile {
  public:
    explicit QpdfFile(const QString& path) : pdf_(qpdf_init()) {
        if (qpdf_read(pdf_, QFile::encodeName(path).constData(), nullptr) & QPDF_ERRORS)
            std::exit(1);
    }
    ~QpdfFile() { qpdf_cleanup(&pdf_); }
    QpdfFile(const QpdfFile&) = delete;
    QpdfFile& operator=(const QpdfFile&) = delete;

    int page_count() { return qpdf_get_num_pages(pdf_); }
    void write(const QString& path) {
        if ((qpdf_init_write(pdf_, QFile::encodeName(path).constData()) & QPDF_ERRORS) ||
            (qpdf_write(pdf_) & QPDF_ERRORS))
            std::exit(1);
    }

  private:
    qpdf_data pdf_;
};

void qpdf_copy(const QString& from, const QString& to) {
    QpdfFile(from).write(to);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString drawn = dir.filePath(QStringLiteral("drawn.pdf"));
    const QString written = dir.filePath(QStringLiteral("written.pdf"));

    // Each worksheet page begins a printed page and fits on it: 200 pages.
    WorksheetGrid grid;
    fill_answered_sheet(grid, 200 * questions_per_page);
    Timing drawing, mending, copying, qpdf_copying;
    for (int run = 0; run < runs; ++run) {
        measure(drawing, [&] { draw_pdf(grid, drawn); });
        measure(mending, [&] { mend(drawn, written); });
        measure(copying, [&] { copy_bytes(drawn, written); });
        measure(qpdf_copying, [&] { qpdf_copy(drawn, written); });
    }
    mend(drawn, written);
    std::printf("%d questions, %d pages, %.1f MB of PDF, mended %.1f MB\n",
                200 * questions_per_page, QpdfFile(written).page_count(),
                double(QFileInfo(drawn).size()) / 1048576.0,
                double(QFileInfo(written).size()) / 1048576.0);
    bench::report("Qt draws the pages", drawing);
    bench::report("the mend (write_mended_pdf)", mending);
    bench::report("floor: the bytes copied", copying);
    bench::report("floor: qpdf reads and writes, no change", qpdf_copying);
    std::printf("mend / qpdf floor %.2f, mend / drawing %.3f\n",
                median(mending.wall) / median(qpdf_copying.wall),
                median(mending.wall) / median(drawing.wall));
    return 0;
}
