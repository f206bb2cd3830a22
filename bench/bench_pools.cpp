// Times the pool builders and the evaluator under the conditions that matter: the defaults, the
// largest question count, the rarest conditions a teacher might set on purpose, and conditions
// that admit nothing (the builders must give up quickly). Each figure stands beside its floor
// from the same run (bench/floors.h): the same draws, judged by integer arithmetic, with text
// only for what is kept. Prints a Markdown table for bench/README.md.

#include "bench/floors.h"
#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "evaluation/expression.h"
#include "generation/generation_conditions.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
#include "support/conditions.h"
#include "support/random.h"

#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

using bench::median;
using bench::print_side_by_side;
using bench::SideBySide;
using bench::time_side_by_side;

// A thin wrapper that passes every field through as text, as the panel holds it.
PlainConditions panel(const char* operand_low, const char* operand_high, const char* answer_low,
                      const char* answer_high, const QString& ticked, const char* question_count) {
    return PlainConditions::of(operand_low, operand_high, answer_low, answer_high, ticked,
                               question_count);
}

// Must run after rebuild_operator_list, since it reads the list that call fills.
QList<QChar> ticked_operators() {
    QList<QChar> operators;
    for (const QString& op : operator_list())
        operators << op.front();
    return operators;
}

// The enumerating or the sampling pair builder, beside its floor.
void bench_pairs(const char* what, bool sampled, const PlainConditions& p, int runs) {
    // The operator list is rebuilt first: both the conditions read next and ticked_operators
    // depend on it.
    rebuild_operator_list(p);
    const GenerationConditions c = read_generation_conditions(p);
    const QList<QChar> operators = ticked_operators();
    print_side_by_side(what, time_side_by_side(
                                 runs,
                                 [&] {
                                     // The entry count reported is the size of the shared pair
                                     // pool after the chosen build.
                                     sampled ? build_pair_pool_sampled(c)
                                             : build_pair_pool_enumerated(c);
                                     return pair_pool().size();
                                 },
                                 [&] {
                                     // The floor returns its own list; only its size is taken for
                                     // the entry column.
                                     return (sampled ? floors::pair_sample(c, operators)
                                                     : floors::pair_enumerate(c, operators))
                                         .size();
                                 }));
}

void bench_triple(const char* what, const PlainConditions& p, int runs) {
    rebuild_operator_list(p);
    const GenerationConditions c = read_generation_conditions(p);
    const QList<QChar> operators = ticked_operators();
    // Only the floor's triple_sample fills the attempt count. The note then divides the program's
    // median time by that count.
    long long attempts = 0;
    const SideBySide pair = time_side_by_side(
        runs,
        [&] {
            build_triple_pool(c);
            return triple_pool().size();
        },
        [&] { return floors::triple_sample(c, operators, &attempts).size(); });
    // Questions a second is entries × 1000 / median ms. For example, 100000 questions in 50 ms
    // gives 2000000 a second.
    const double ms = median(pair.program);
    print_side_by_side(what, pair,
                       QStringLiteral("%1 attempts, %2 ns each; %3 questions a second")
                           .arg(attempts)
                           .arg(ms * 1e6 / double(attempts), 0, 'f', 1)
                           .arg(double(pair.entries) * 1000.0 / ms, 0, 'f', 0));
}

void bench_evaluator(int runs) {
    const QStringList texts = {"3+4×2=", "12÷4÷3=", "9-2-3=", "9-3+2=", "17+2+1=", "12×3-7="};
    constexpr int rounds = 100000;
    // The volatile sink makes every result a store, so the loops cannot be dropped as unused.
    volatile int sink = 0;
    const SideBySide pair = time_side_by_side(
        runs,
        [&] {
            for (int r = 0; r < rounds; ++r)
                for (const QString& text : texts)
                    sink = sink + evaluate_expression(text, 3);
            // Evaluation makes no pool, so both sides report zero entries.
            return qsizetype(0);
        },
        [&] {
            for (int r = 0; r < rounds; ++r)
                for (const QString& text : texts)
                    sink = sink + floors::plain_value(text);
            return qsizetype(0);
        });
    // The per-call figure is the median ms × 1000 / (rounds × 6). For example, 60 ms over 600000
    // calls gives 0.100 µs.
    print_side_by_side("evaluate_expression, three operands, 600000 calls", pair,
                       QStringLiteral("%1 µs a call")
                           .arg(median(pair.program) * 1000.0 / (rounds * 6.0), 0, 'f', 3));
}

} // namespace

int main() {
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // A small case, so it uses many runs to steady the median.
    bench_pairs("enumerated, defaults, +", false, panel("0", "20", "0", "20", "+", "90"), 200);
    bench_pairs("enumerated, defaults, all four", false, panel("0", "20", "0", "20", "+-×÷", "90"),
                200);
    bench_pairs("sampled, Q 100000, operands 0 to 1000, answers 0 to 2000, +", true,
                panel("0", "1000", "0", "2000", "+", "100000"), 9);
    bench_pairs("sampled, Q 100000, operands 0 to 1000, answers 0 to 2000, all four", true,
                panel("0", "1000", "0", "2000", "+-×÷", "100000"), 7);
    bench_triple("triple, Q 100000, defaults, +", panel("0", "20", "0", "20", "+", "100000"), 9);
    bench_triple("triple, Q 100000, defaults, all four",
                 panel("0", "20", "0", "20", "+-×÷", "100000"), 9);
    bench_triple("triple, Q 500, only ÷, operands 0 to 1000 (the rarest)",
                 panel("0", "1000", "0", "20", "÷", "500"), 3);
    // Two operands of at most 30 sum to at most 60, below the answer floor of 100. No question is
    // admitted, and the figure times how soon the builder stops.
    bench_pairs("sampled gives up: operands 0 to 30, answers 100 to 200, +", true,
                panel("0", "30", "100", "200", "+", "90"), 5);
    bench_pairs("sampled gives up: operands -40 to 0, ×", true,
                panel("-40", "0", "0", "20", "×", "90"), 5);
    // Three operands of at most 5 sum to at most 15, far below 100, so the triple builder also
    // finds nothing.
    bench_triple("triple gives up: operands 0 to 5, answers 100 to 200, +",
                 panel("0", "5", "100", "200", "+", "90"), 5);
    bench_evaluator(7);
    return 0;
}
