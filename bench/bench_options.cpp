// Times the pool builders under each practice option, 100000 questions of two operands (drawn at
// random over 0 to 1000) and of three, under conditions where the option admits plenty; two
// operands each drawn from a range of its own, as a school year's units ask; then the rarest
// combinations a teacher might set on purpose, in questions a second. Each figure stands
// beside its floor from the same run (bench/floors.h): the same draws, the option's rule written
// inline, a text only for what is kept. Prints Markdown tables for bench/README.md.
//
//     bench_options [only the cases whose name holds this text [runs]]

#include "bench/floors.h"
#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "generation/chain_pool.h"
#include "generation/generation_conditions.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
#include "support/conditions.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::median;
using bench::print_side_by_side;
using bench::SideBySide;
using bench::time_side_by_side;
using Options = PracticeOptions;

// From the command line: only the cases whose name holds this text, and how many runs each.
QString only;
// Run count from the command line; a value of zero, including what std::atoi returns for text that
// is not a number, leaves each case with the run count it was given in main.
int runs_asked = 0;

// One case's panel as the program takes it, with the bounds and ticked operators as text. The
// operand count and question count are kept as numbers and turned into text in plain, because
// PlainConditions::of takes no operand count.
struct Panel {
    int operand_count;
    const char* operand_low;
    const char* operand_high;
    const char* answer_low;
    const char* answer_high;
    const char* ticked;
    int question_count;
};

// Builds the plain conditions a case starts from. The ticked text goes through QString::fromUtf8
// because the operator signs × and ÷ are not ASCII in these string literals.
PlainConditions plain(const Panel& p) {
    PlainConditions c =
        PlainConditions::of(p.operand_low, p.operand_high, p.answer_low, p.answer_high,
                            QString::fromUtf8(p.ticked), QString::number(p.question_count));
    c.operand_count = QString::number(p.operand_count);
    return c;
}

// Reads the first character of each entry of operator_list, so it must run after
// rebuild_operator_list has filled that list from the case's ticked text.
QList<QChar> ticked_operators() {
    QList<QChar> operators;
    for (const QString& op : operator_list())
        operators << op.front();
    return operators;
}

// Whether the chain builder lists the candidates whole rather than drawing them: no repeats over
// at most 2^20 candidates.
bool listed_whole(const GenerationConditions& c, int count, int operators) {
    // Repeats allowed or brackets on: the builder draws, so the floor must draw too.
    if (!c.options.no_repeats || c.options.brackets)
        return false;
    // Operand values counted from the larger of the lower bound and 0 up to the upper bound. For
    // example, 0 to 50 gives 51.
    const std::int64_t width = std::int64_t{std::max(c.operand_low, c.operand_high)} -
                               std::max(std::min(c.operand_low, c.operand_high), 0) + 1;
    // The size is operand values to the power of the count, times operators to the power of the
    // count less one. Each step is capped at 2^21, so the product cannot overflow and still lands
    // above the 2^20 limit. For example, triple_small gives 51^3 = 132651, and with two operators
    // 132651 × 4 = 530604.
    std::int64_t size = 1;
    for (int i = 0; i < count; ++i)
        size = std::min<std::int64_t>(size * width, std::int64_t{1} << 21);
    for (int i = 0; i + 1 < count; ++i)
        size = std::min<std::int64_t>(size * operators, std::int64_t{1} << 21);
    // 2^20 is 1048576. 530604 passes, so that case is listed. With 0 to 100, 101^3 = 1030301, and
    // times 4 it exceeds the limit, so that case is drawn.
    return size <= std::int64_t{1} << 20;
}

// The builder of the operand count (two operands always sampled) beside its floor. The note
// gives the candidates drawn (the floor's, which are the program's draws) and, for the rarest
// conditions, the questions made a second.
void run_case(const char* what, const Panel& panel, const PracticeOptions& options, int runs,
              bool rare) {
    // The operator list is rebuilt before the conditions are read and before ticked_operators,
    // since both depend on it.
    const PlainConditions p = plain(panel);
    rebuild_operator_list(p);
    const GenerationConditions c = read_generation_conditions(p, options);
    const QList<QChar> operators = ticked_operators();
    const int count = panel.operand_count;
    // Pairs never take the listed path here; the pair builder is always the sampling one.
    const bool listed = count > 2 && listed_whole(c, count, int(operators.size()));
    // The attempt count is filled only by the sampling floors; chain_list leaves it at 0.
    long long attempts = 0;
    QStringList floor_pool;
    const SideBySide pair = time_side_by_side(
        runs,
        [&] {
            // The builder is chosen by operand count: two goes to the sampled pair pool, three to
            // the triple pool, and four or more to the chain builder writing long_pool.
            if (count == 2) {
                build_pair_pool_sampled(c);
                return pair_pool().size();
            }
            if (count == 3) {
                build_triple_pool(c);
                return triple_pool().size();
            }
            build_chain_pool(c, count, long_pool());
            return long_pool().size();
        },
        [&] {
            // The floor follows the same choice, listing whole exactly when listed_whole says the
            // program would.
            if (count == 2)
                floors::pair_sample_options(c, operators, floor_pool, &attempts);
            else if (listed)
                floors::chain_list(c, count, operators, floor_pool);
            else
                floors::chain_sample(c, count, operators, floor_pool, &attempts);
            return floor_pool.size();
        });
    QString note;
    // A listed space has no draws to report. Otherwise the ratio is attempts per question kept;
    // for example, 400000 attempts for 100000 entries reads "one in 4.0 kept".
    if (listed)
        note = QStringLiteral("space listed whole");
    else if (attempts > 0)
        note = QStringLiteral("%1 attempts, one in %2 kept")
                   .arg(attempts)
                   .arg(double(attempts) / double(std::max<qsizetype>(pair.entries, 1)), 0, 'f', 1);
    // The figures come from the medians. Nanoseconds an attempt is ms × 1e6 / attempts. Questions
    // a second is entries × 1000 / ms; for example, 500 questions in 25 ms gives 20000 a second.
    if (rare) {
        const double ms = median(pair.program);
        note += QStringLiteral("; %1 ns an attempt; %2 questions a second (floor %3)")
                    .arg(ms * 1e6 / double(attempts), 0, 'f', 1)
                    .arg(double(pair.entries) * 1000.0 / ms, 0, 'f', 0)
                    .arg(double(pair.floor_entries) * 1000.0 / median(pair.floor), 0, 'f', 0);
    }
    print_side_by_side(what, pair, note);
    // The last runs of both began from the same seed: a floor that made other questions would
    // not be this task's floor.
    const QStringList& program_pool = count == 2   ? pair_pool()
                                      : count == 3 ? triple_pool()
                                                   : long_pool();
    if (program_pool != floor_pool)
        std::printf("| (the floor made other questions) | | | | | |\n");
}

// Each case in a process of its own, so that it starts from the same heap.
void bench_case(const char* what, const Panel& panel, const PracticeOptions& options, int runs,
                bool rare = false) {
    // The name filter is applied before a process is started, so skipped cases cost nothing.
    if (!QString::fromUtf8(what).contains(only))
        return;
    // A positive run count from the command line overrides the count each case carries.
    bench::in_own_process(
        [&] { run_case(what, panel, options, runs_asked > 0 ? runs_asked : runs, rare); });
}

// Starts from default options and applies one setter, so each case differs from the defaults only
// in the fields its lambda sets. The lambdas capture nothing, which lets them convert to the
// function pointer.
Options with(void (*set)(Options&)) {
    Options options;
    set(options);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // The first argument filters cases by name and the second sets the runs; either may be absent.
    if (argc > 1)
        only = QString::fromUtf8(argv[1]);
    if (argc > 2)
        runs_asked = std::atoi(argv[2]);
    using Carrying = Options::Carrying;
    using Borrowing = Options::Borrowing;
    using Division = Options::Division;
    using PartialResults = Options::PartialResults;
    using Form = Options::Form;
    // The common question count for the broad cases. The rare cases below use smaller counts of
    // their own.
    constexpr int q = 100000;
    // Answers 0 to 2000 hold every sum of two operands from 0 to 1000, so the answer range does
    // not thin the pair draws.
    const Panel plus_minus{2, "0", "1000", "0", "2000", "+-", q};
    const Panel divide{2, "0", "1000", "0", "2000", "÷", q};
    const Panel all_four{2, "0", "1000", "0", "2000", "+-×÷", q};
    // Three operands 0 to 100 with + and - is too large to list whole (see listed_whole), so its
    // no-repeats case draws.
    const Panel triple{3, "0", "100", "0", "200", "+-", q};
    const Panel triple_four{3, "0", "20", "0", "100", "+-×÷", q};
    // Three operands 0 to 50 with + and - comes to 530604 candidates, under 2^20, so its
    // no-repeats case lists the space whole.
    const Panel triple_small{3, "0", "50", "0", "100", "+-", q};

    std::printf("Two operands, sampled, Q 100000, operands 0 to 1000, answers 0 to 2000\n\n");
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bench_case("every + carries, + -", plus_minus,
               with([](Options& o) { o.carrying = Carrying::every_step; }), 9);
    bench_case("no + carries, + -", plus_minus,
               with([](Options& o) { o.carrying = Carrying::no_step; }), 9);
    bench_case("every - borrows, + -", plus_minus,
               with([](Options& o) { o.borrowing = Borrowing::every_step; }), 9);
    bench_case("no - borrows, + -", plus_minus,
               with([](Options& o) { o.borrowing = Borrowing::no_step; }), 9);
    // Exact division is the default, so this case passes plain default options.
    bench_case("division exact (the default), ÷", divide, Options{}, 7);
    bench_case("division with a remainder, ÷", divide,
               with([](Options& o) { o.division = Division::remainder; }), 9);
    bench_case("division either, ÷", divide,
               with([](Options& o) { o.division = Division::either; }), 9);
    bench_case("partial results not below 0, all four", all_four,
               with([](Options& o) { o.partial_results = PartialResults::not_below_zero; }), 7);
    bench_case("partial results in the answer range, all four", all_four,
               with([](Options& o) { o.partial_results = PartialResults::in_answer_range; }), 7);
    bench_case("form: blank, all four", all_four, with([](Options& o) { o.form = Form::blank; }),
               7);
    bench_case("form: either, all four", all_four, with([](Options& o) { o.form = Form::either; }),
               7);
    // Even with no repeats, two operands are sampled here, since listing is considered only for
    // three operands or more.
    bench_case("no repeats, + -", plus_minus, with([](Options& o) { o.no_repeats = true; }), 9);

    std::printf("\nThree operands, Q 100000\n\n");
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bench_case("defaults, operands 0 to 100, answers 0 to 200, + -", triple, Options{}, 9);
    bench_case("every + carries, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.carrying = Carrying::every_step; }), 9);
    bench_case("no + carries, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.carrying = Carrying::no_step; }), 9);
    bench_case("every - borrows, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.borrowing = Borrowing::every_step; }), 9);
    bench_case("no - borrows, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.borrowing = Borrowing::no_step; }), 9);
    bench_case("partial results not below 0, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.partial_results = PartialResults::not_below_zero; }), 9);
    bench_case("partial results in the answer range, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.partial_results = PartialResults::in_answer_range; }), 9);
    bench_case("form: blank, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.form = Form::blank; }), 9);
    bench_case("form: either, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.form = Form::either; }), 9);
    bench_case("no repeats, 0 to 100, 0 to 200, + - (drawn)", triple,
               with([](Options& o) { o.no_repeats = true; }), 9);
    bench_case("no repeats, 0 to 50, 0 to 100, + - (530,604 candidates)", triple_small,
               with([](Options& o) { o.no_repeats = true; }), 7);
    // Brackets rule out listing whole, so this case always takes the sampling floor.
    bench_case("brackets, 0 to 100, 0 to 200, + -", triple,
               with([](Options& o) { o.brackets = true; }), 9);
    bench_case("defaults, operands 0 to 20, answers 0 to 100, all four", triple_four, Options{}, 9);
    bench_case("brackets, 0 to 20, 0 to 100, all four", triple_four,
               with([](Options& o) { o.brackets = true; }), 9);

    std::printf("\nTwo operands, each from a range of its own, sampled, Q 100000\n\n");
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // Each operand gets its own range: the first 10 to 99 and the second 1 to 9, with every
    // addition step carrying.
    bench_case("两位数加一位数（进位）: 10 to 99 + 1 to 9, every + carries, answers 0 to 200",
               Panel{2, "0", "20", "0", "200", "+", q}, with([](Options& o) {
                   o.ranges_per_operand = true;
                   o.operand_ranges = {OperandRange{10, 99}, OperandRange{1, 9}};
                   o.carrying = Carrying::every_step;
               }),
               9);
    bench_case("除数是一位数的有余数除法: 10 to 99 ÷ 1 to 9, answers 0 to 99",
               Panel{2, "0", "20", "0", "99", "÷", q}, with([](Options& o) {
                   o.ranges_per_operand = true;
                   o.operand_ranges = {OperandRange{10, 99}, OperandRange{1, 9}};
                   o.division = Division::remainder;
               }),
               9);

    std::printf("\nThe rarest combinations\n\n");
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // The last argument marks a case as rare, which adds the per-attempt and questions-a-second
    // figures to its note. These cases use few runs and small question counts.
    bench_case("three operands, only ÷, 0 to 1000, answers 0 to 20, partial results in range, "
               "Q 500",
               Panel{3, "0", "1000", "0", "20", "÷", 500},
               with([](Options& o) { o.partial_results = PartialResults::in_answer_range; }), 3,
               true);
    bench_case("three operands, every + carries, 0 to 20, answers 0 to 20, +, Q 10000",
               Panel{3, "0", "20", "0", "20", "+", 10000},
               with([](Options& o) { o.carrying = Carrying::every_step; }), 5, true);
    // The answer range is only 100 to 101, so very few draws are kept.
    bench_case("÷ with a remainder, 0 to 1000, quotient 100 to 101, Q 2000",
               Panel{2, "0", "1000", "100", "101", "÷", 2000},
               with([](Options& o) { o.division = Division::remainder; }), 5, true);
    // Five operands go to the chain builder and its floor.
    bench_case("five operands, × ÷, 1 to 100, answers 0 to 100, Q 1000",
               Panel{5, "1", "100", "0", "100", "×÷", 1000}, Options{}, 5, true);
    return 0;
}
