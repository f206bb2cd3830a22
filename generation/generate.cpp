#include "generation/generate.h"

#include "generation/operators.h"
#include "generation/pair_pools.h"
#include "generation/question_draw.h"
#include "generation/question_lists.h"
#include "generation/triple_pool.h"
#include "support/text.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <algorithm>

namespace {

// The builders choose by how many pairs the operand range holds: up to this many, or up to the
// question count, every pair is tried; above both, pairs are drawn at random.
constexpr double pairs_worth_enumerating = 500.0;

// The panel as the builders of one generation see it: the question count held to the bound, so
// that a count pasted into the box and never checked cannot have a builder make billions of
// questions.
class BoundedConditions final : public ConditionsView {
  public:
    BoundedConditions(const ConditionsView& panel, int question_count)
        : panel_(panel), question_count_(int_to_text(question_count)) {}

    QString question_count_text() const override { return question_count_; }
    QString operand_count_text() const override { return panel_.operand_count_text(); }
    QString operand_low_text() const override { return panel_.operand_low_text(); }
    QString operand_high_text() const override { return panel_.operand_high_text(); }
    QString answer_low_text() const override { return panel_.answer_low_text(); }
    QString answer_high_text() const override { return panel_.answer_high_text(); }
    bool plus_ticked() const override { return panel_.plus_ticked(); }
    bool minus_ticked() const override { return panel_.minus_ticked(); }
    bool times_ticked() const override { return panel_.times_ticked(); }
    bool divide_ticked() const override { return panel_.divide_ticked(); }
    bool grading_ticked() const override { return panel_.grading_ticked(); }

  private:
    const ConditionsView& panel_;
    QString question_count_;
};

// P, the ordered pairs of the operand range, in double precision so that a wide range does not
// overflow; a range with high below low squares its negative width, as a count of pairs would.
void build_pair_pool(const ConditionsView& conditions, int question_count) {
    const double width = double(text_to_int(conditions.operand_high_text())) -
                         double(text_to_int(conditions.operand_low_text())) + 1.0;
    const double pairs = width * width;
    if (pairs <= question_count || pairs <= pairs_worth_enumerating)
        build_pair_pool_enumerated(conditions);
    else
        build_pair_pool_sampled(conditions);
}

// The pool this operand count draws from, after its builder has filled it; none for a count
// other than exactly "2" or "3".
QStringList* build_pool(const ConditionsView& conditions, int question_count) {
    const QString operand_count = conditions.operand_count_text();
    if (operand_count == u"2") {
        build_pair_pool(conditions, question_count);
        return &pair_pool();
    }
    if (operand_count == u"3") {
        build_triple_pool(conditions);
        return &triple_pool();
    }
    return nullptr;
}

void format_question_cells(WorksheetGrid& grid, const QuestionPlace& place) {
    const CellRange question = CellRange::cell(place.row, place.question_column);
    grid.set_font_size(question, body_font_size);
    grid.set_read_only(question, true);
    grid.set_alignment(question, alignment_code_centred);
    const CellRange answer = CellRange::cell(place.row, place.answer_column);
    grid.set_font_size(answer, body_font_size);
    grid.set_alignment(answer, alignment_code_centred);
    grid.set_read_only(answer, false);
}

// Every question cell is written and formatted, even when the pool has run dry. Returns how many
// cells received a question.
int fill_question_cells(WorksheetGrid& grid, QStringList* pool, int question_count) {
    GridBatch batch(grid);
    QuestionDraw draw(pool);
    int placed = 0;
    for (int k = 1; k <= question_count; ++k) {
        const QuestionPlace place = question_place(k);
        const QString question = draw.draw_question();
        placed += question.isEmpty() ? 0 : 1;
        grid.set_cell_text(place.row, place.question_column, question);
        format_question_cells(grid, place);
    }
    return placed;
}

ShortReason why_short(const ConditionsView& conditions) {
    const QString operand_count = conditions.operand_count_text();
    if (operand_count != u"2" && operand_count != u"3")
        return ShortReason::operand_count_unsupported;
    if (operator_list().isEmpty())
        return ShortReason::no_operator;
    return ShortReason::too_few_admitted;
}

} // namespace

GenerationResult generate_questions(const ConditionsView& panel, WorksheetGrid& grid) {
    const int question_count =
        std::min(text_to_int(panel.question_count_text()), largest_question_count);
    const BoundedConditions conditions(panel, question_count);
    rebuild_operator_list(conditions);
    QStringList* pool = build_pool(conditions, question_count);
    lay_out_worksheet(grid, question_count);
    const int placed = fill_question_cells(grid, pool, question_count);
    const int asked = std::max(question_count, 0);
    return {asked, placed, placed < asked ? why_short(conditions) : ShortReason::none};
}
