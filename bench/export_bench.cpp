// Times exporting 100 sheets of 90 questions, each followed by its answer page (200 pages), to a
// PDF file on A4, with every field of the header line, beside its floor from the same run: the
// same texts, cell borders, header rules and footers drawn with QPainter straight onto a
// QPdfWriter from lists made before the clock starts, with no model, no fitting of a text to its
// cell, no progress dialog. Also prints the file's size and the process's peak memory. Run by hand
// (see bench/README.md).

#include "app/sheet_document.h"
#include "bench/measure.h"
#include "document/paper_settings.h"
#include "generation/generate.h"
#include "printing/page_geometry.h"
#include "printing/pdf_export.h"
#include "support/conditions.h"
#include "support/random.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::median;
using bench::peak_mb;

// One text of a page where the table puts it, in grid pixels, with its pixel size and colour.
struct PlacedText {
    QRectF cell;
    QString text;
    int pixels;
    bool bold;
    QColor colour;
};

struct BarePage {
    std::vector<PlacedText> texts;
    std::vector<QRectF> borders;
    QStringList captions;
    QString footer;
};

// The pages of the document as lists of what they show, read out of each part's grid: each
// row's cells from their column widths and row heights, the title across its row.
std::vector<BarePage> pages_of(PrintDocument& document) {
    std::vector<BarePage> pages;
    for (int i = 0; i < document.part_count(); ++i) {
        const PrintPart part = document.part(i);
        const QTableView& table = *part.table;
        const auto& sheet = static_cast<const WorksheetGrid&>(table).sheet();
        BarePage page;
        for (const HeaderField& field : part.header)
            page.captions << field.caption + QStringLiteral("：") + field.filled + field.suffix;
        double top = 0;
        for (int r = 0; r < sheet.row_count(); ++r) {
            if (r > 0 && r % part.block_rows == 0) {
                pages.push_back(page);
                page.texts.clear();
                page.borders.clear();
                top = 0;
            }
            double left = 0;
            for (int c = 0; c < sheet.column_count(); ++c) {
                const double width =
                    r % part.block_rows == 0 && c == 0 ? 720 : table.columnWidth(c);
                const QRectF cell(left, top, width, table.rowHeight(r));
                left += width;
                page.borders.push_back(cell);
                const CellFormat& format = sheet.format(r, c);
                page.texts.push_back({cell, sheet.text(r, c), format.font_size,
                                      (format.font_style & font_bold) != 0,
                                      format.text_colour == colour_blue ? Qt::blue : Qt::black});
                if (r % part.block_rows == 0)
                    break;
            }
            top += table.rowHeight(r);
        }
        pages.push_back(page);
    }
    for (std::size_t p = 0; p < pages.size(); ++p)
        pages[p].footer = QStringLiteral("第 %1 页").arg(p + 1);
    return pages;
}

// The floor: the lists drawn onto a PDF writer on A4, the table scaled to the height the bands
// leave and centred, as the program places it.
void export_bare(const std::vector<BarePage>& pages, const QString& path, const QFont& base) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const double dots = 1200 / 254.0;
    const double scale = 2770 * dots / 1063;
    const double left = (2100 * dots - 720 * scale) / 2;
    QHash<int, QFont> fonts;
    const auto font_of = [&](int pixels, bool bold) -> const QFont& {
        auto found = fonts.find(pixels * 2 + bold);
        if (found == fonts.end()) {
            QFont font = base;
            font.setPixelSize(pixels);
            font.setBold(bold);
            found = fonts.insert(pixels * 2 + bold, font);
        }
        return *found;
    };
    QPainter painter(&writer);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        const BarePage& page = pages[p];
        painter.setPen(Qt::black);
        painter.setFont(font_of(int(36 * dots), false));
        for (qsizetype c = 0; c < page.captions.size(); ++c) {
            const double share = 720 * scale / page.captions.size();
            const QRectF band(left + c * share, 20 * dots, share, 60 * dots);
            painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, page.captions[c]);
            painter.drawLine(QPointF(band.left() + share / 4, band.bottom() - 10 * dots),
                             QPointF(band.right() - share / 8, band.bottom() - 10 * dots));
        }
        painter.save();
        painter.translate(left, 100 * dots);
        painter.scale(scale, scale);
        for (const PlacedText& text : page.texts) {
            if (text.text.isEmpty())
                continue;
            painter.setFont(font_of(text.pixels > 0 ? text.pixels : 12, text.bold));
            painter.setPen(text.colour);
            painter.drawText(text.cell, Qt::AlignCenter, text.text);
        }
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawRects(page.borders.data(), int(page.borders.size()));
        painter.restore();
        painter.setFont(font_of(int(35 * dots), true));
        painter.drawText(QRectF(0, (2970 - 80) * dots, 2100 * dots, 60 * dots), Qt::AlignCenter,
                         page.footer);
    }
}

double file_mb(const QString& path) {
    return double(QFileInfo(path).size()) / 1048576.0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));

    seed_random(1);
    PlainConditions panel;
    WorksheetGrid grid;
    generate_questions(panel, grid);
    PaperSettings paper;
    paper.copies = 100;
    paper.answers = PaperSettings::Answers::after_each_sheet;
    paper.name_field = paper.class_field = paper.date_field = paper.score_field = true;
    ClassSet class_set;
    SheetDocument document(grid, paper, ClassSetSource(panel, {}, {}, paper), class_set, nullptr);
    document.prepare();
    const std::vector<BarePage> pages = pages_of(document);

    bench::Timing program, floor;
    for (int run = 0; run < runs; ++run) {
        bench::measure(program, [&] {
            if (export_pdf(document, pdf, export_paper(), nullptr).outcome != PrintOutcome::printed)
                std::exit(1);
        });
        bench::measure(floor, [&] { export_bare(pages, bare, grid.font()); });
    }
    const double seconds = median(program.wall) / 1000.0;
    std::printf("100 sheets of 90 with answer pages, %zu pages: export %.2f s (%.0f pages a "
                "second, %.1f MB), floor %.2f s (%.1f MB), ratio %.2f; cpu %.2f s, floor %.2f s, "
                "ratio %.2f; peak memory %.1f MB\n",
                pages.size(), seconds, double(pages.size()) / seconds, file_mb(pdf),
                median(floor.wall) / 1000.0, file_mb(bare),
                median(program.wall) / median(floor.wall), median(program.cpu) / 1000.0,
                median(floor.cpu) / 1000.0, median(program.cpu) / median(floor.cpu), peak_mb());
    return 0;
}
