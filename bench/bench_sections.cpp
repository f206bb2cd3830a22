// Times a sheet of ten sections of 10000 questions each, ten units of the school year, made by the
// generate action of sections, beside its floor from the same run: the same ten units drawn one by
// one as plain sheets of 10000 by the plain generate action, each into its grid, and their times
// summed. Then the fill of a sheet out of a small listed space, every question once a round
// ("题目不够时重复使用"): 100000 questions out of the 66 sums within 10, beside the listing of the
// 66 and a copy of 100000 of them. Both start from the same seed. Prints a Markdown table for
// bench/README.md.
//
//     bench_sections [runs, default 5]

#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "document/units.h"
#include "generation/generate.h"
#include "generation/generation_conditions.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_draw.h"
#include "generation/question_lists.h"
#include "worksheet/grid.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Ten units from the first year to the fourth, small and large.
const char* const units[] = {
    "10以内的加法", "20以内的退位减法", "两位数加一位数", "100以内的进位加法",  "100以内的连加连减",
    "表内乘法",     "有余数的除法",     "两步混合运算",   "除数是一位数的除法", "四则混合运算"};
constexpr int section_questions = 10000;

SheetSections ten_sections() {
    SheetSections sheet;
    for (const char* name : units) {
        const SchoolUnit& unit = *find_school_unit(QString::fromUtf8(name));
        sheet.sections.push_back({unit.conditions, unit.options, section_questions, unit.name});
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const SheetSections sheet = ten_sections();
    WorksheetGrid grid;
    WorksheetGrid plain;
    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bench::in_own_process([&] {
        const bench::SideBySide pair = bench::time_side_by_side(
            runs,
            [&] {
                qsizetype made = 0;
                for (const GenerationResult& result : generate_sections(sheet, grid).results)
                    made += result.placed;
                return made;
            },
            [&] {
                qsizetype made = 0;
                for (const Section& section : sheet.sections) {
                    PlainConditions panel = section.conditions;
                    panel.question_count = QString::number(section.count);
                    made += generate_questions(panel, plain, uninterrupted_build(), section.options)
                                .placed;
                }
                return made;
            });
        bench::print_side_by_side("10 sections of 10000 (ten units) against 10 plain sheets", pair);
    });
    bench::in_own_process([&] {
        PlainConditions panel = PlainConditions::of("0", "10", "0", "10", "+", "100000");
        rebuild_operator_list(panel);
        const GenerationConditions conditions = read_generation_conditions(panel);
        QStringList sheet;
        const bench::SideBySide pair = bench::time_side_by_side(
            runs,
            [&] {
                build_pair_pool_enumerated(conditions);
                sheet = draw_in_rounds(pair_pool(), conditions.question_count);
                return sheet.size();
            },
            [&] {
                build_pair_pool_enumerated(conditions);
                const QStringList& pool = pair_pool();
                QStringList copied;
                copied.reserve(conditions.question_count);
                for (int k = 0; k < conditions.question_count; ++k)
                    copied << pool[k % pool.size()];
                return copied.size();
            });
        bench::print_side_by_side("100000 in rounds out of the 66 sums within 10", pair);
    });
    return 0;
}
