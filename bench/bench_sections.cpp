// Times a sheet of ten sections of 10000 questions each, ten units of the school year, made by the
// generate action of sections, beside its floor from the same run: the same ten units drawn one by
// one as plain sheets of 10000 by the plain generate action, each into its grid, and their times
// summed. Both start from the same seed. Prints a Markdown table for bench/README.md.
//
//     bench_sections [runs, default 5]

#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "document/units.h"
#include "generation/generate.h"
#include "worksheet/grid.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Ten units whose questions are drawn, from the first year to the fourth.
const char* const units[] = {"两位数加一位数",    "两位数减一位数",    "100以内的进位加法",
                             "100以内的退位减法", "100以内的连加连减", "三位数加减三位数",
                             "两步混合运算",      "多位数乘一位数",    "两位数乘两位数",
                             "四则混合运算"};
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
    return 0;
}
