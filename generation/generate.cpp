#include "generation/generate.h"

#include "generation/chain_pool.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_draw.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
#include "support/random.h"
#include "worksheet/column_form.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <algorithm>

namespace {

// The builders choose by how many pairs the operand range holds: up to this many, or up to the
// question count, every pair is tried; above both, pairs are drawn at random.
constexpr double pairs_worth_enumerating = 500.0;

// P, the ordered pairs of the two operands' ranges, in double precision so that wide ranges do
// not overflow; the panel's range with high below low squares its negative width, as a count of
// pairs would.
bool pairs_are_listed(const GenerationConditions& conditions) {
    const double pairs =
        double(conditions.operand_range(0).size()) * double(conditions.operand_range(1).size());
    return pairs <= conditions.question_count || pairs <= pairs_worth_enumerating;
}

// The pool the operand count draws from, after its builder has filled it, and why it may be
// short; no pool for a count other than exactly "2", "3", "4" or "5". A listed pool holds every
// question the conditions admit, once.
struct BuiltPool {
    QStringList* pool;
    ShortReason why_short;
    bool listed = false;
};

BuiltPool build_pool(const GenerationConditions& conditions, BuildProgress& progress) {
    if (conditions.operand_count == u"2") {
        if (pairs_are_listed(conditions))
            return {&pair_pool(), build_pair_pool_enumerated(conditions), true};
        return {&pair_pool(), build_pair_pool_sampled(conditions, progress)};
    }
    if (conditions.operand_count == u"3")
        return {&triple_pool(), build_triple_pool(conditions, progress)};
    for (const int count : {4, 5}) {
        if (conditions.operand_count == QString::number(count))
            return {&long_pool(), build_chain_pool(conditions, count, long_pool(), progress)};
    }
    return {nullptr, ShortReason::operand_count_unsupported};
}

// The questions of a sheet, one at a time: taken out of the pool at random, or, where the options
// ask for it and a listed pool holds fewer different questions than the sheet, every one of them a
// round, round after round.
class SheetDraw {
  public:
    SheetDraw(const BuiltPool& built, int count, const PracticeOptions& options)
        : draw_(built.pool) {
        if (built.listed && options.reuse_when_short && !options.no_repeats &&
            built.pool != nullptr && !built.pool->isEmpty() && built.pool->size() < count)
            rounds_ = draw_in_rounds(*built.pool, count);
    }

    QString next() {
        if (rounds_.isEmpty())
            return draw_.draw_question();
        return next_ < rounds_.size() ? rounds_[next_++] : QString();
    }

  private:
    QuestionDraw draw_;
    QStringList rounds_;
    qsizetype next_ = 0;
};

void format_question_cells(WorksheetGrid& grid, const QuestionPlace& place) {
    const int body_size = grid.layout().body_font_size();
    const CellRange question = CellRange::cell(place.row, place.question_column);
    grid.set_font_size(question, body_size);
    grid.set_read_only(question, true);
    grid.set_alignment(question, alignment_code_centred);
    const CellRange answer = CellRange::cell(place.row, place.answer_column);
    grid.set_font_size(answer, body_size);
    grid.set_alignment(answer, alignment_code_centred);
    grid.set_read_only(answer, false);
}

// Every question cell is written and formatted, even when there is no question for it. Returns
// how many cells received a question.
template <typename NextQuestion>
int fill_question_cells(WorksheetGrid& grid, int question_count, NextQuestion next_question) {
    GridBatch batch(grid);
    int placed = 0;
    for (int k = 1; k <= question_count; ++k) {
        const QuestionPlace place = grid.place(k);
        const QString question = next_question(k);
        placed += question.isEmpty() ? 0 : 1;
        grid.set_cell_text(place.row, place.question_column, question);
        format_question_cells(grid, place);
        if (grid.rows().in_columns(k))
            write_in_columns(grid, place);
    }
    return placed;
}

// Lays the grid out for the questions, in its layout, and writes them in as a generation does.
int write_questions(WorksheetGrid& grid, const QStringList& questions) {
    return fill_question_cells(grid, int(questions.size()),
                               [&questions](int k) { return questions[k - 1]; });
}

GenerationResult result_of(int question_count, int placed, ShortReason why_short) {
    const int asked = std::max(question_count, 0);
    if (placed >= asked)
        return {asked, placed, ShortReason::none};
    return {asked, placed,
            why_short == ShortReason::none ? ShortReason::too_few_admitted : why_short};
}

// The progress of one sheet among several, told as the progress of them all.
class SheetOfSeveral final : public BuildProgress {
  public:
    SheetOfSeveral(BuildProgress& whole, int made_before, int asked_in_all)
        : whole_(whole), made_before_(made_before), asked_in_all_(asked_in_all) {}
    bool go_on(int made, int) override { return whole_.go_on(made_before_ + made, asked_in_all_); }

  private:
    BuildProgress& whole_;
    int made_before_;
    int asked_in_all_;
};

// The questions made, in a random order, the empty places of short sections after them.
void shuffle_made(QStringList& questions) {
    const auto empties = std::stable_partition(questions.begin(), questions.end(),
                                               [](const QString& q) { return !q.isEmpty(); });
    const int made = int(empties - questions.begin());
    for (int left = made; left > 1; --left)
        questions.swapItemsAt(left - 1, random_between(1, left) - 1);
}

// Builds the pool of conditions and draws count questions out of it, appended to questions.
GenerationResult draw_into(QStringList& questions, const GenerationConditions& conditions,
                           int count, BuildProgress& progress) {
    const BuiltPool built = build_pool(conditions, progress);
    SheetDraw draw(built, count, conditions.options);
    int placed = 0;
    for (int k = 1; k <= count; ++k) {
        questions << draw.next();
        placed += questions.back().isEmpty() ? 0 : 1;
    }
    return result_of(count, placed, built.why_short);
}

// The questions of every section drawn in turn, with the operators of each; progress counts
// from made_before of asked_in_all. A cancel leaves the sections after it empty.
DrawnSections draw_sections(const SheetSections& sheet, int made_before, int asked_in_all,
                            BuildProgress& progress) {
    DrawnSections drawn;
    bool cancelled = false;
    for (const Section& section : sheet.sections) {
        const int count = std::max(section.count, 0);
        QStringList& questions = drawn.by_section.emplace_back();
        if (cancelled) {
            drawn.results.push_back(result_of(count, 0, ShortReason::cancelled));
            for (int k = 0; k < count; ++k)
                questions << QString();
        } else {
            PlainConditions panel = section.conditions;
            panel.question_count = QString::number(count);
            const GenerationConditions conditions =
                read_generation_conditions(panel, section.options);
            rebuild_operator_list(panel);
            SheetOfSeveral this_section(progress, made_before, asked_in_all);
            drawn.results.push_back(draw_into(questions, conditions, count, this_section));
            cancelled = drawn.results.back().why_short == ShortReason::cancelled;
            made_before += count;
        }
        drawn.questions << questions;
    }
    if (sheet.shuffled)
        shuffle_made(drawn.questions);
    return drawn;
}

} // namespace

GenerationResult generate_questions(const ConditionsView& panel, WorksheetGrid& grid,
                                    BuildProgress& progress, const PracticeOptions& options) {
    const GenerationConditions conditions = read_generation_conditions(panel, options);
    rebuild_operator_list(panel);
    if (written_in_columns(panel, options)) {
        // The rows are as tall as the tallest form: the questions come first.
        QStringList questions;
        const GenerationResult result =
            draw_into(questions, conditions, std::max(conditions.question_count, 0), progress);
        write_sheet(grid, questions, rows_of_plain_sheet(grid.layout(), questions, true));
        return result;
    }
    const BuiltPool built = build_pool(conditions, progress);
    lay_out_worksheet(grid, conditions.question_count);
    SheetDraw draw(built, conditions.question_count, options);
    const int placed =
        fill_question_cells(grid, conditions.question_count, [&draw](int) { return draw.next(); });
    return result_of(conditions.question_count, placed, built.why_short);
}

std::vector<DrawnSheet> draw_sheets(const ConditionsView& panel, const PracticeOptions& options,
                                    int sheets, BuildProgress& progress) {
    const GenerationConditions conditions = read_generation_conditions(panel, options);
    rebuild_operator_list(panel);
    const int count = std::max(conditions.question_count, 0);
    std::vector<DrawnSheet> drawn;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        const int made_before = sheet * count;
        if (!progress.go_on(made_before, sheets * count))
            break;
        SheetOfSeveral this_sheet(progress, made_before, sheets * count);
        DrawnSheet next;
        next.result = draw_into(next.questions, conditions, count, this_sheet);
        drawn.push_back(std::move(next));
        if (drawn.back().result.why_short == ShortReason::cancelled)
            break;
    }
    return drawn;
}

int write_sheet(WorksheetGrid& grid, const QStringList& questions) {
    lay_out_worksheet(grid, int(questions.size()));
    return write_questions(grid, questions);
}

bool DrawnSections::cancelled() const {
    return std::any_of(results.begin(), results.end(), [](const GenerationResult& result) {
        return result.why_short == ShortReason::cancelled;
    });
}

std::vector<SectionHeading> section_headings(const SheetSections& sheet) {
    std::vector<SectionHeading> headings;
    for (const Section& section : sheet.sections)
        headings.push_back(
            {section_heading_text(int(headings.size()), section.title, section.count),
             section.count});
    return headings;
}

SheetRows rows_of_sections(const SheetLayout& layout, const SheetSections& sheet,
                           const QStringList& questions) {
    std::vector<SectionHeading> headings = section_headings(sheet);
    const auto in_columns = [](const Section& section) {
        return written_in_columns(section.conditions, section.options);
    };
    const bool any_in_columns =
        std::any_of(sheet.sections.begin(), sheet.sections.end(), in_columns);
    const int tallest_of_all =
        any_in_columns && sheet.shuffled ? tallest_form_tenths(questions, 0, questions.size()) : 0;
    qsizetype first = 0;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (in_columns(sheet.sections[i]))
            headings[i].form_tenths =
                sheet.shuffled ? tallest_of_all
                               : tallest_form_tenths(questions, first, headings[i].count);
        first += headings[i].count;
    }
    return SheetRows(layout, headings, !sheet.shuffled);
}

bool written_in_columns(const ConditionsView& conditions, const PracticeOptions& options) {
    return options.writing == PracticeOptions::Writing::columns &&
           conditions.operand_count_text() == u"2";
}

PracticeOptions as_written(const ConditionsView& conditions, PracticeOptions options) {
    if (!written_in_columns(conditions, options))
        options.writing = PracticeOptions::Writing::across;
    return options;
}

SheetRows rows_of_plain_sheet(const SheetLayout& layout, const QStringList& questions,
                              bool in_columns) {
    return SheetRows(layout, int(questions.size()),
                     in_columns ? tallest_form_tenths(questions, 0, questions.size()) : 0);
}

int write_sheet(WorksheetGrid& grid, const QStringList& questions, const SheetSections& sheet) {
    return write_sheet(grid, questions, rows_of_sections(grid.layout(), sheet, questions));
}

int write_sheet(WorksheetGrid& grid, const QStringList& questions, const SheetRows& rows) {
    lay_out_worksheet(grid, rows);
    return write_questions(grid, questions);
}

DrawnSections generate_sections(const SheetSections& sheet, WorksheetGrid& grid,
                                BuildProgress& progress) {
    DrawnSections drawn = draw_sections(sheet, 0, sheet.question_count(), progress);
    write_sheet(grid, drawn.questions, sheet);
    return drawn;
}

std::vector<DrawnSections> draw_section_sheets(const SheetSections& sheet, int sheets,
                                               BuildProgress& progress) {
    const int count = sheet.question_count();
    std::vector<DrawnSections> drawn;
    for (int i = 0; i < sheets; ++i) {
        if (!progress.go_on(i * count, sheets * count))
            break;
        drawn.push_back(draw_sections(sheet, i * count, sheets * count, progress));
        if (drawn.back().cancelled())
            break;
    }
    return drawn;
}
