#include "generation/generate.h"

#include "generation/chain_pool.h"
#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_draw.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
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
ShortReason build_pair_pool(const GenerationConditions& conditions, BuildProgress& progress) {
    const double pairs =
        double(conditions.operand_range(0).size()) * double(conditions.operand_range(1).size());
    if (pairs <= conditions.question_count || pairs <= pairs_worth_enumerating)
        return build_pair_pool_enumerated(conditions);
    return build_pair_pool_sampled(conditions, progress);
}

// The pool the operand count draws from, after its builder has filled it, and why it may be
// short; no pool for a count other than exactly "2", "3", "4" or "5".
struct BuiltPool {
    QStringList* pool;
    ShortReason why_short;
};

BuiltPool build_pool(const GenerationConditions& conditions, BuildProgress& progress) {
    if (conditions.operand_count == u"2")
        return {&pair_pool(), build_pair_pool(conditions, progress)};
    if (conditions.operand_count == u"3")
        return {&triple_pool(), build_triple_pool(conditions, progress)};
    for (const int count : {4, 5}) {
        if (conditions.operand_count == QString::number(count))
            return {&long_pool(), build_chain_pool(conditions, count, long_pool(), progress)};
    }
    return {nullptr, ShortReason::operand_count_unsupported};
}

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
        const QuestionPlace place = grid.layout().place(k);
        const QString question = next_question(k);
        placed += question.isEmpty() ? 0 : 1;
        grid.set_cell_text(place.row, place.question_column, question);
        format_question_cells(grid, place);
    }
    return placed;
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

} // namespace

GenerationResult generate_questions(const ConditionsView& panel, WorksheetGrid& grid,
                                    BuildProgress& progress, const PracticeOptions& options) {
    const GenerationConditions conditions = read_generation_conditions(panel, options);
    rebuild_operator_list(panel);
    const BuiltPool built = build_pool(conditions, progress);
    lay_out_worksheet(grid, conditions.question_count);
    QuestionDraw draw(built.pool);
    const int placed = fill_question_cells(grid, conditions.question_count,
                                           [&draw](int) { return draw.draw_question(); });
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
        const BuiltPool built = build_pool(conditions, this_sheet);
        DrawnSheet next;
        QuestionDraw draw(built.pool);
        int placed = 0;
        for (int k = 1; k <= count; ++k) {
            next.questions << draw.draw_question();
            placed += next.questions.back().isEmpty() ? 0 : 1;
        }
        next.result = result_of(count, placed, built.why_short);
        drawn.push_back(std::move(next));
        if (built.why_short == ShortReason::cancelled)
            break;
    }
    return drawn;
}

int write_sheet(WorksheetGrid& grid, const QStringList& questions) {
    lay_out_worksheet(grid, int(questions.size()));
    return fill_question_cells(grid, int(questions.size()),
                               [&questions](int k) { return questions[k - 1]; });
}
