// Times the worksheet layout at the program's largest question count, on a shown grid, beside
// its floor from the same run: a bare table model in one vector of cells (bench/floors.h) laid
// out and filled with the same texts on a view of the same size. Reports the memory of the
// process. Run by hand (see bench/README.md).

#include "bench/floors.h"
#include "bench/measure.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int largest_count = 100000;

using bench::measure;
using bench::median;
using bench::peak_mb;
using bench::resident_mb;
using bench::Timing;

QStringList question_texts(int count) {
    QStringList texts;
    for (int k = 1; k <= count; ++k)
        texts << QStringLiteral("%1+%2=").arg(k % 97).arg(k % 89);
    return texts;
}

// What the generate action adds after the layout: one text in every question cell, in a batch.
void fill_questions(WorksheetGrid& grid, const QStringList& texts) {
    GridBatch batch(grid);
    for (int k = 1; k <= int(texts.size()); ++k) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.question_column, texts[k - 1]);
    }
}

void print_pair(const char* what, const Timing& program, const Timing& floor) {
    std::printf("%-44s program %7.2f ms   floor %7.2f ms   ratio %5.2f\n", what,
                median(program.wall), median(floor.wall),
                median(program.wall) / median(floor.wall));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QStringList texts = question_texts(largest_count);
    WorksheetGrid grid;
    grid.resize(520, 540);
    grid.show();
    floors::BareSheet bare;
    QTableView bare_view;
    bare_view.setModel(&bare);
    bare_view.resize(520, 540);
    bare_view.show();
    lay_out_worksheet(grid, 90);
    bare.lay_out(bare_view, 90);
    app.processEvents();
    std::printf("start-up sheet (90 questions): %.1f MB resident\n", resident_mb());

    Timing layout, repaint, fill, again;
    Timing layout_floor, repaint_floor, fill_floor, again_floor;
    for (int run = 0; run < runs; ++run) {
        lay_out_worksheet(grid, 90);
        app.processEvents();
        measure(layout, [&] { lay_out_worksheet(grid, largest_count); });
        measure(repaint, [&] { app.processEvents(); });
        measure(fill, [&] { fill_questions(grid, texts); });
        app.processEvents();
        measure(again, [&] { lay_out_worksheet(grid, largest_count); });
        app.processEvents();

        bare.lay_out(bare_view, 90);
        app.processEvents();
        measure(layout_floor, [&] { bare.lay_out(bare_view, largest_count); });
        measure(repaint_floor, [&] { app.processEvents(); });
        measure(fill_floor, [&] { bare.write_questions(texts); });
        app.processEvents();
        measure(again_floor, [&] { bare.lay_out(bare_view, largest_count); });
        app.processEvents();
    }
    std::printf("%d questions: %d rows, %zu merges\n", largest_count, grid.row_count(),
                grid.sheet().merges().size());
    print_pair("lay_out_worksheet(100000) after 90", layout, layout_floor);
    print_pair("repaint after it", repaint, repaint_floor);
    print_pair("fill 100000 question cells (one batch)", fill, fill_floor);
    print_pair("lay_out_worksheet(100000) over a full sheet", again, again_floor);
    fill_questions(grid, texts);
    app.processEvents();
    std::printf("resident with both sheets filled: %.1f MB, peak %.1f MB\n", resident_mb(),
                peak_mb());
    return 0;
}
