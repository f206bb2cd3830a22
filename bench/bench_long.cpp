// Times the builder of four- and five-operand questions, 100000 of them, with "+" and with all
// four operators, the practice options at their defaults (and once with brackets), beside its
// floor from the same run (bench/floors.h): the same draws, the operands then the operators,
// judged by integer arithmetic (× and ÷ first, left to right, every division exact), a text only
// for what is kept. Prints a Markdown table for bench/README.md.
//
//     bench_long [runs, default 9]

#include "bench/floors.h"
#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "generation/chain_pool.h"
#include "generation/generation_conditions.h"
#include "generation/operators.h"
#include "generation/question_lists.h"
#include "support/conditions.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::print_side_by_side;
using bench::SideBySide;
using bench::time_side_by_side;

QList<QChar> ticked_operators() {
    QList<QChar> operators;
    for (const QString& op : operator_list())
        operators << op.front();
    return operators;
}

void run_case(const char* what, int count, const QString& ticked, const PracticeOptions& options,
              int runs) {
    PlainConditions p = PlainConditions::of("0", "20", "0", "50", ticked, "100000");
    p.operand_count = QString::number(count);
    rebuild_operator_list(p);
    const GenerationConditions c = read_generation_conditions(p, options);
    const QList<QChar> operators = ticked_operators();
    long long attempts = 0;
    QStringList floor_pool;
    const SideBySide pair = time_side_by_side(
        runs,
        [&] {
            build_chain_pool(c, count, long_pool());
            return long_pool().size();
        },
        [&] {
            floors::chain_sample(c, count, operators, floor_pool, &attempts);
            return floor_pool.size();
        });
    print_side_by_side(
        what, pair,
        QStringLiteral("%1 attempts, one in %2 kept; %3 ns an attempt")
            .arg(attempts)
            .arg(double(attempts) / double(std::max<qsizetype>(pair.entries, 1)), 0, 'f', 1)
            .arg(bench::median(pair.program) * 1e6 / double(attempts), 0, 'f', 1));
    // The last runs of both began from the same seed.
    if (long_pool() != floor_pool)
        std::printf("| (the floor made other questions) | | | | | |\n");
}

// Each case in a process of its own, so that it starts from the same heap.
void bench_long(const char* what, int count, const QString& ticked, const PracticeOptions& options,
                int runs) {
    bench::in_own_process([&] { run_case(what, count, ticked, options, runs); });
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    PracticeOptions brackets;
    brackets.brackets = true;
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bench_long("4 operands, +", 4, "+", {}, runs);
    bench_long("4 operands, all four", 4, "+-×÷", {}, runs);
    bench_long("5 operands, +", 5, "+", {}, runs);
    bench_long("5 operands, all four", 5, "+-×÷", {}, runs);
    bench_long("4 operands, all four, brackets", 4, "+-×÷", brackets, runs);
    bench_long("5 operands, all four, brackets", 5, "+-×÷", brackets, runs);
    return 0;
}
