// Times the generate and answer buttons on the real main window, not shown, so that nothing is
// painted: 90 questions and the largest sheet of 100000. Beside each figure stands its floor from
// the same run (bench/floors.h): the floor of the pool plus a bare table model laid out and
// filled with the texts; for answering and grading, the same walk over that bare model. Also
// times the draw of a sheet's questions out of its pool, and reports the memory of the process.
// Run by hand (see bench/README.md).

#include "app/main_window.h"
#include "bench/floors.h"
#include "bench/measure.h"
#include "generation/generation_conditions.h"
#include "generation/question_draw.h"
#include "support/message_box.h"
#include "support/random.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using bench::measure;
using bench::median;
using bench::Timing;

struct Panel {
    const char* question_count;
    const char* operand_high;
    const char* answer_high;
    bool all_four;
};

PlainConditions plain(const Panel& panel) {
    PlainConditions c;
    c.question_count = panel.question_count;
    c.operand_high = panel.operand_high;
    c.answer_high = panel.answer_high;
    c.minus = c.times = c.divide = panel.all_four;
    return c;
}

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

// A pupil's answer to question k: every third left empty, the others mostly wrong.
QString pupils_answer(int k) {
    return k % 3 == 0 ? QString() : QString::number(k % 7);
}

void fill_in_answers(MainWindow& window) {
    WorksheetGrid& grid = window.grid();
    GridBatch batch(grid);
    const int questions = grid.row_count() / page_rows * questions_per_page;
    for (int k = 1; k <= questions; ++k) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.answer_column, pupils_answer(k));
    }
}

// The bare pool: enumerated where the program enumerates, else sampled.
QStringList floor_pool(const GenerationConditions& c, const QList<QChar>& operators) {
    const double width = double(c.operand_high) - double(c.operand_low) + 1.0;
    if (width * width <= c.question_count || width * width <= 500.0)
        return floors::pair_enumerate(c, operators);
    return floors::pair_sample(c, operators);
}

void print_pair(const char* what, const Timing& program, const Timing& floor) {
    std::printf("  %-10s program %9.4f ms   floor %9.4f ms   ratio %5.2f   (best %.4f / %.4f)\n",
                what, median(program.wall), median(floor.wall),
                median(program.wall) / median(floor.wall), bench::best(program.wall),
                bench::best(floor.wall));
}

void bench_sheet(MainWindow& window, QTableView& bare_view, const char* name, const Panel& panel,
                 int runs) {
    set_panel(window, panel);
    const GenerationConditions conditions = read_generation_conditions(plain(panel));
    QList<QChar> operators{u'+'};
    if (panel.all_four)
        operators << u'-' << u'×' << u'÷';
    floors::BareSheet bare;
    bare_view.setModel(&bare);
    Timing generating, answering, grading, generating_floor, answering_floor, grading_floor;
    for (int run = 0; run < runs; ++run) {
        window.findChild<QCheckBox*>("选择框_批卷")->setChecked(false);
        seed_random(run);
        measure(generating, [&] { click(window, "按钮_生成题目"); });
        measure(answering, [&] { click(window, "按钮_答案"); });
        fill_in_answers(window);
        window.findChild<QCheckBox*>("选择框_批卷")->setChecked(true);
        measure(grading, [&] { click(window, "按钮_答案"); });

        seed_random(run);
        measure(generating_floor, [&] {
            bare.lay_out(bare_view, conditions.question_count);
            bare.fill(floor_pool(conditions, operators), conditions.question_count);
        });
        measure(answering_floor, [&] { bare.answer(conditions.question_count, false); });
        for (int k = 1; k <= conditions.question_count; ++k)
            bare.put_answer(k, pupils_answer(k));
        measure(grading_floor, [&] { bare.answer(conditions.question_count, true); });
    }
    bare_view.setModel(nullptr);
    std::printf("%s\n", name);
    print_pair("generate", generating, generating_floor);
    print_pair("answer", answering, answering_floor);
    print_pair("grade", grading, grading_floor);
    std::printf("  resident %.1f MB, peak %.1f MB\n", bench::resident_mb(), bench::peak_mb());
}

QStringList numbered_pool(int size) {
    QStringList pool;
    for (int i = 0; i < size; ++i)
        pool << QStringLiteral("%1+%2=").arg(i / 1000).arg(i % 1000);
    return pool;
}

// QuestionDraw keeps the entries left in their order, as the plain list that closes the gap does;
// the floor takes a random entry out by moving the last one into its place.
void bench_draws(int size, int runs) {
    Timing drawing, closing, swapping;
    for (int run = 0; run < runs; ++run) {
        QStringList pool = numbered_pool(size);
        seed_random(1);
        measure(drawing, [&] {
            QuestionDraw draw(&pool);
            while (draw.remaining() > 0)
                draw.draw_question();
        });
        pool = numbered_pool(size);
        seed_random(1);
        measure(swapping, [&] {
            QString taken;
            while (!pool.isEmpty()) {
                const int k = random_between(1, int(pool.size())) - 1;
                taken = std::move(pool[k]);
                pool[k] = std::move(pool.last());
                pool.removeLast();
            }
        });
        if (size > 20000 || run > 0)
            continue;
        pool = numbered_pool(size);
        seed_random(1);
        measure(closing, [&] {
            while (!pool.isEmpty())
                pool.takeAt(random_between(1, int(pool.size())) - 1);
        });
    }
    std::printf("draw all %d: QuestionDraw %.2f ms, floor (swap with the last) %.2f ms, ratio "
                "%.2f",
                size, median(drawing.wall), median(swapping.wall),
                median(drawing.wall) / median(swapping.wall));
    if (!closing.wall.empty())
        std::printf("; closing the gap each time %.2f ms", median(closing.wall));
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QStringList messages;
    set_message_hook([&messages](const QString& text) { messages << text; });
    MainWindow window;
    window.on_created();
    QTableView bare_view;
    std::printf("start-up: resident %.1f MB\n", bench::resident_mb());

    bench_sheet(window, bare_view, "90 questions, defaults (enumerated, +)",
                {"90", "20", "20", false}, 2001);
    bench_sheet(window, bare_view,
                "100000 questions, operands 0 to 1000, answers 0 to 2000, + (sampled)",
                {"100000", "1000", "2000", false}, runs);
    bench_sheet(window, bare_view,
                "100000 questions, operands 0 to 1000, answers 0 to 2000, all four",
                {"100000", "1000", "2000", true}, runs);

    for (const int size : {20000, 100000})
        bench_draws(size, runs);
    if (!messages.isEmpty())
        std::printf("unexpected message: %s\n", qPrintable(messages.first()));
    return 0;
}
