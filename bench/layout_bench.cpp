// Times the worksheet layout at the program's largest question count and reports the memory of
// the process. Run by hand (see bench/README.md).

#include "bench/measure.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int largest_count = 100000;

using bench::measure;
using bench::peak_mb;
using bench::report;
using bench::resident_mb;
using bench::Timing;

// What the generate action adds after the layout: one text in every question cell, in a batch.
void fill_questions(WorksheetGrid& grid, int count) {
    GridBatch batch(grid);
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.question_column,
                           QStringLiteral("%1+%2=").arg(k % 97).arg(k % 89));
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    WorksheetGrid grid;
    grid.resize(520, 540);
    grid.show();
    lay_out_worksheet(grid, 90);
    app.processEvents();
    std::printf("start-up sheet (90 questions): %.1f MB resident\n", resident_mb());

    Timing first, from_small, again, fill, repaint;
    measure(first, [&] { lay_out_worksheet(grid, largest_count); });
    app.processEvents();
    std::printf("laid out for %d questions: %.1f MB resident\n", largest_count, resident_mb());
    for (int run = 0; run < runs; ++run) {
        lay_out_worksheet(grid, 90);
        app.processEvents();
        measure(from_small, [&] { lay_out_worksheet(grid, largest_count); });
        measure(repaint, [&] { app.processEvents(); });
        measure(fill, [&] { fill_questions(grid, largest_count); });
        app.processEvents();
        measure(again, [&] { lay_out_worksheet(grid, largest_count); });
        app.processEvents();
    }
    std::printf("%d questions: %d rows, %zu merges\n", largest_count, grid.row_count(),
                grid.sheet().merges().size());
    report("first lay_out_worksheet(100000) of the run", first);
    report("lay_out_worksheet(100000) after 90", from_small);
    report("repaint after it", repaint);
    report("fill 100000 question cells (one batch)", fill);
    report("lay_out_worksheet(100000) over a full sheet", again);
    fill_questions(grid, largest_count);
    app.processEvents();
    std::printf("resident with the filled sheet: %.1f MB, peak %.1f MB\n", resident_mb(),
                peak_mb());
    return 0;
}
