// Times "撤销" of "答案" on the real window (not shown) for a sheet of 100000 questions, beside the
// "答案" itself from the same run, which is its floor: taking the answers back must cost less than
// writing them did. Each run generates the sheet, writes the answers, then takes them back. Also
// reports the memory of the process with no step kept and after twenty steps of such a sheet.
// Run by hand (see bench/README.md).
//
//     bench_undo [runs, default 5]

#include "app/main_window.h"
#include "bench/measure.h"
#include "support/message_box.h"
#include "support/random.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

using bench::measure;
using bench::median;

void click(MainWindow& window, const char* button) {
    window.findChild<QAbstractButton*>(button)->click();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    set_message_hook([](const QString&) {});
    MainWindow window;
    window.on_created();
    window.findChild<QLineEdit*>("编辑框_题目数量")->setText(QStringLiteral("100000"));
    window.findChild<QLineEdit*>("编辑框_参数范围_大")->setText(QStringLiteral("1000"));
    window.findChild<QLineEdit*>("编辑框_范围_大")->setText(QStringLiteral("2000"));
    QAction* undo = window.findChild<QAction*>("菜单项_撤销");
    bench::Timing answering, undoing;
    for (int run = 0; run < runs; ++run) {
        seed_random(run);
        click(window, "按钮_生成题目");
        measure(answering, [&] { click(window, "按钮_答案"); });
        measure(undoing, [&] { undo->trigger(); });
        const QuestionPlace first = question_place(1);
        if (!window.grid().get_cell_text(first.row, first.answer_column).isEmpty())
            std::exit(1);
    }
    // The memory of twenty steps: from an empty stack, what the allocator holds given back first.
    window.findChild<QUndoStack*>()->clear();
    malloc_trim(0);
    const double before = bench::resident_mb();
    for (int step = 0; step < 20; ++step)
        click(window, "按钮_答案");
    malloc_trim(0);
    const double after = bench::resident_mb();
    std::printf("| case | program ms | floor ms | ratio | note |\n|---|---|---|---|---|\n");
    std::printf("| 撤销 答案, 100000 questions | %.1f | %.1f | %.2f | the floor is 答案 itself; "
                "resident %.0f MB with no step kept, %.0f MB with 20 |\n",
                median(undoing.wall), median(answering.wall),
                median(undoing.wall) / median(answering.wall), before, after);
    return 0;
}
