// Times the generate and answer buttons on the real main window, not shown, so that nothing is
// painted: 90 questions and the largest sheet of 100000. Also times the draw of a sheet's
// questions out of its pool against the plain list that closes the gap after every draw, and
// reports the memory of the process. Run by hand (see bench/README.md).

#include "app/main_window.h"
#include "bench/measure.h"
#include "generation/question_draw.h"
#include "support/message_box.h"
#include "support/random.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::measure;
using bench::report;
using bench::Timing;

struct Panel {
    const char* question_count;
    const char* operand_high;
    const char* answer_high;
    bool all_four;
};

void set_panel(MainWindow& window, const Panel& panel) {
    window.findChild<QLineEdit*>("编辑框_题目数量")->setText(panel.question_count);
    window.findChild<QLineEdit*>("编辑框_参数范围_大")->setText(panel.operand_high);
    window.findChild<QLineEdit*>("编辑框_范围_大")->setText(panel.answer_high);
    for (const char* box : {"选择框_减", "选择框_乘", "选择框_除"})
        window.findChild<QCheckBox*>(box)->setChecked(panel.all_four);
}

void click(MainWindow& window, const char* button) {
    window.findChild<QAbstractButton*>(button)->click();
}

// A pupil's sheet: every third answer right, the others wrong or empty.
void fill_in_answers(MainWindow& window) {
    WorksheetGrid& grid = window.grid();
    GridBatch batch(grid);
    const int questions = grid.row_count() / page_rows * questions_per_page;
    for (int k = 1; k <= questions; ++k) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.answer_column,
                           k % 3 == 0 ? QString() : QString::number(k % 7));
    }
}

void bench_sheet(MainWindow& window, const char* name, const Panel& panel, int runs) {
    set_panel(window, panel);
    Timing generating, answering, grading;
    for (int run = 0; run < runs; ++run) {
        window.findChild<QCheckBox*>("选择框_批卷")->setChecked(false);
        measure(generating, [&] { click(window, "按钮_生成题目"); });
        measure(answering, [&] { click(window, "按钮_答案"); });
        fill_in_answers(window);
        window.findChild<QCheckBox*>("选择框_批卷")->setChecked(true);
        measure(grading, [&] { click(window, "按钮_答案"); });
    }
    std::printf("%s\n", name);
    report("  generate", generating);
    report("  answer", answering);
    report("  grade", grading);
    std::printf("  resident %.1f MB, peak %.1f MB\n", bench::resident_mb(), bench::peak_mb());
}

QStringList numbered_pool(int size) {
    QStringList pool;
    for (int i = 0; i < size; ++i)
        pool << QStringLiteral("%1+%2=").arg(i / 1000).arg(i % 1000);
    return pool;
}

void bench_draws(int size, bool plain) {
    QStringList pool = numbered_pool(size);
    Timing timing;
    seed_random(1);
    measure(timing, [&] {
        if (plain) {
            while (!pool.isEmpty())
                pool.takeAt(random_between(1, int(pool.size())) - 1);
            return;
        }
        QuestionDraw draw(&pool);
        while (draw.remaining() > 0)
            draw.draw_question();
    });
    char what[80];
    std::snprintf(what, sizeof what, "draw all %d, %s", size,
                  plain ? "closing the gap each time" : "QuestionDraw");
    report(what, timing);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QStringList messages;
    set_message_hook([&messages](const QString& text) { messages << text; });
    MainWindow window;
    window.on_created();
    std::printf("start-up: resident %.1f MB\n", bench::resident_mb());

    bench_sheet(window, "90 questions, defaults (enumerated, +)", {"90", "20", "20", false}, runs);
    bench_sheet(window, "100000 questions, operands 0 to 1000, answers 0 to 2000, + (sampled)",
                {"100000", "1000", "2000", false}, runs);
    bench_sheet(window, "100000 questions, operands 0 to 1000, answers 0 to 2000, all four",
                {"100000", "1000", "2000", true}, runs);

    for (const int size : {20000, 100000})
        bench_draws(size, false);
    bench_draws(20000, true);
    if (!messages.isEmpty())
        std::printf("unexpected message: %s\n", qPrintable(messages.first()));
    return 0;
}
