// Times exporting a sheet of 1000 questions written in columns (竖式), additions, subtractions,
// multiplications by two digits and long divisions, followed by its answer pages with the whole
// working, to a PDF file on A4, beside its floor from the same run: the same digits, operators,
// rules and brackets of every form, its question's number, each page's title, heads of columns and
// footer, question pages and answer pages, drawn with QPainter straight onto a QPdfWriter from
// lists made before the clock starts, with no model, no table, no fitting and no mend of the text
// layer. Run by hand (see bench/README.md).
//
//     bench_columns [runs, default 3]

#include "app/sheet_document.h"
#include "bench/measure.h"
#include "document/class_set.h"
#include "evaluation/column_working.h"
#include "generation/generate.h"
#include "printing/page_geometry.h"
#include "printing/pdf_export.h"
#include "support/random.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using bench::median;

constexpr int question_count = 1000;

QStringList questions_in_columns() {
    QStringList questions;
    for (int i = 0; i < question_count; ++i) {
        const int a = random_between(100, 999), b = random_between(2, 99);
        switch (i % 4) {
        case 0:
            questions << QStringLiteral("%1+%2=").arg(a).arg(b);
            break;
        case 1:
            questions << QStringLiteral("%1-%2=").arg(a).arg(b);
            break;
        case 2:
            questions << QStringLiteral("%1×%2=").arg(a).arg(b);
            break;
        default:
            questions << QStringLiteral("%1÷%2=").arg(a).arg(b % 9 + 2);
        }
    }
    return questions;
}

// One line of a form where the floor writes it: its text's right edge, its top, in columns and
// lines of the form, and whether a rule is drawn under it.
struct Line {
    QString text;
    double right;
    double top;
    bool rule_under;
};

// The lines of a form: the question's, and on an answer page the working's and the answer's.
std::vector<Line> lines_of(const ColumnWorking& w, bool working) {
    std::vector<Line> lines;
    const QString a = QString::number(w.a), b = QString::number(w.b);
    if (w.op == u'÷') {
        lines.push_back({b, 0, 1, false});
        lines.push_back({a, 1.0 + a.size(), 1, false});
        if (!working)
            return lines;
        lines.push_back(
            {QString::number(w.result) + QStringLiteral("余") + QString::number(w.remainder),
             1.0 + a.size(), 0, false});
        double top = 2;
        for (const DivisionStep& step : w.steps) {
            lines.push_back({QString::number(step.product), 2.0 + step.product_end, top, true});
            lines.push_back({QString::number(step.rest), 2.0 + step.rest_end, top + 1.3, false});
            top += 2.3;
        }
        return lines;
    }
    const double right = 8;
    lines.push_back({a, right, 0.6, false});
    lines.push_back({QString(w.op) + b, right, 1.6, true});
    double top = 2.9;
    if (working) {
        for (std::size_t i = 0; i < w.partials.size(); ++i)
            lines.push_back({QString::number(w.partials[i]), right - double(i), top++,
                             i + 1 == w.partials.size()});
        lines.push_back({QString::number(w.result), right, top, false});
    }
    return lines;
}

// The floor: the question pages, then the answer pages with the working, as many rows of three a
// page as the sheet has, drawn straight onto a PDF writer: on each page the title and the heads of
// the columns, each form's number, digits, operators and rules, and the footer.
void export_bare(const std::vector<std::vector<Line>>& forms, int rows, double row,
                 const QString& path, const QString& title, QFont font) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const double dots = 1200 / 254.0;
    const double scale = 2770 * dots / 1063;
    font.setPixelSize(18);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(26);
    QFont footer_font = bold;
    footer_font.setPixelSize(int(35 * dots));
    const QStringList heads = {QStringLiteral("序号"), QStringLiteral("题目"),
                               QStringLiteral("答案")};
    const double column = 11, line = 24;
    const int a_page = 3 * rows;
    const int pages_a_part = (question_count + a_page - 1) / a_page;
    QPainter painter(&writer);
    for (int part = 0; part < 2; ++part)
        for (int page = 0; page < pages_a_part; ++page) {
            if (part > 0 || page > 0)
                writer.newPage();
            painter.save();
            painter.translate((2100 * dots - 720 * scale) / 2, 100 * dots);
            painter.scale(scale, scale);
            painter.setFont(bold);
            painter.drawText(QRectF(0, 0, 720, 40), Qt::AlignCenter,
                             part == 0 ? title : title + QStringLiteral("（答案）"));
            painter.setFont(font);
            for (int h = 0; h < 9; ++h)
                painter.drawText(QRectF(h / 3 * 240 + (h % 3 == 0 ? 0 : 40), 40, 100, 33),
                                 Qt::AlignCenter, heads[h % 3]);
            const int first = page * a_page;
            for (int k = first; k < std::min(question_count, first + a_page); ++k) {
                const double left = 40 + double(k % 3) * 240,
                             top = 73 + double((k - first) / 3) * row;
                painter.drawRect(QRectF(left - 40, top, 240, row));
                painter.drawText(QRectF(left - 40, top, 40, line), Qt::AlignCenter,
                                 QString::number(k + 1));
                for (const Line& text : forms[std::size_t(part * question_count + k)]) {
                    const QRectF place(left + text.right * column - 200, top + text.top * line, 200,
                                       line);
                    painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter, text.text);
                    if (text.rule_under)
                        painter.drawLine(
                            QPointF(place.right() - text.text.size() * column, place.bottom()),
                            QPointF(place.right(), place.bottom()));
                }
            }
            painter.restore();
            painter.setFont(footer_font);
            painter.drawText(QRectF(0, (2970 - 80) * dots, 2100 * dots, 60 * dots), Qt::AlignCenter,
                             QStringLiteral("第 %1 页 / 共 %2 页")
                                 .arg(part * pages_a_part + page + 1)
                                 .arg(2 * pages_a_part));
        }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("columns.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));

    seed_random(27);
    const QStringList questions = questions_in_columns();
    WorksheetGrid grid;
    write_sheet(grid, questions, rows_of_plain_sheet(grid.layout(), questions, true));
    PaperSettings paper;
    paper.answers = PaperSettings::Answers::after_each_sheet;
    ClassSet class_set;
    SheetDocument document(grid, paper, ClassSetSource(PlainConditions{}, {}, {}, paper), class_set,
                           nullptr);
    document.prepare();
    std::vector<std::vector<Line>> forms;
    for (const bool working : {false, true})
        for (const QString& question : questions)
            forms.push_back(lines_of(*column_working(question), working));

    const int row = grid.rows().question_row_height(0, 0);
    const int rows = 990 / row;
    bench::Timing program, floor;
    for (int run = 0; run < runs; ++run) {
        bench::measure(program, [&] {
            if (export_pdf(document, pdf, export_paper(), nullptr).outcome != PrintOutcome::printed)
                std::exit(1);
        });
        bench::measure(floor, [&] {
            export_bare(forms, rows, row, bare, grid.get_cell_text(0, 0), grid.font());
        });
    }
    std::printf("| case | program ms | floor ms | ratio | cpu ratio |\n|---|---|---|---|---|\n");
    std::printf(
        "| %d forms and their %d answered forms, %d rows a page | %.1f | %.1f | %.2f | %.2f |\n",
        question_count, question_count, rows, median(program.wall), median(floor.wall),
        median(program.wall) / median(floor.wall), median(program.cpu) / median(floor.cpu));
    return 0;
}
