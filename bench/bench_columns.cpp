// Times exporting a sheet of 1000 questions written in columns (竖式), additions, subtractions,
// multiplications by two digits and long divisions, followed by its answer pages with the whole
// working, to a PDF file on A4, beside its floor from the same run: the same digits, operators,
// rules and brackets of every form and its question's number, question pages and answer pages,
// drawn with QPainter straight onto a QPdfWriter from lists made before the clock starts, with no
// model, no table, no fitting and no mend of the text layer. Run by hand (see bench/README.md).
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

// The floor: every form of the question pages, then every form of the answer pages with its
// working, as many rows of three a page as the sheet has, drawn straight onto a PDF writer.
void export_bare(const std::vector<std::vector<Line>>& forms, int rows, double row,
                 const QString& path, QFont font) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const double dots = 1200 / 254.0;
    const double scale = 2770 * dots / 1063;
    font.setPixelSize(18);
    QPainter painter(&writer);
    painter.translate((2100 * dots - 720 * scale) / 2, 100 * dots);
    painter.scale(scale, scale);
    painter.setFont(font);
    const double column = 11, line = 24;
    const std::size_t a_page = std::size_t(3 * rows);
    for (std::size_t f = 0; f < forms.size(); ++f) {
        if (f > 0 && f % a_page == 0) {
            writer.newPage();
            painter.setFont(font);
        }
        const double left = 40 + double(f % 3) * 240, top = 73 + double(f % a_page / 3) * row;
        painter.drawRect(QRectF(left - 40, top, 240, row));
        painter.drawText(QRectF(left - 40, top, 40, line), Qt::AlignCenter,
                         QString::number(f % question_count + 1));
        for (const Line& text : forms[f]) {
            const QRectF place(left + text.right * column - 200, top + text.top * line, 200, line);
            painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter, text.text);
            if (text.rule_under)
                painter.drawLine(QPointF(place.right() - text.text.size() * column, place.bottom()),
                                 QPointF(place.right(), place.bottom()));
        }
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
        bench::measure(floor, [&] { export_bare(forms, rows, row, bare, grid.font()); });
    }
    std::printf("| case | program ms | floor ms | ratio | cpu ratio |\n|---|---|---|---|---|\n");
    std::printf(
        "| %d forms and their %d answered forms, %d rows a page | %.1f | %.1f | %.2f | %.2f |\n",
        question_count, question_count, rows, median(program.wall), median(floor.wall),
        median(program.wall) / median(floor.wall), median(program.cpu) / median(floor.cpu));
    return 0;
}
