#include "worksheet/answers.h"

#include "evaluation/expression.h"
#include "support/text.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

namespace {

constexpr BgrColour blue = 0xFF0000;
constexpr BgrColour red = 0x0000FF;
constexpr BgrColour white = 0xFFFFFF;

int value_of(const QString& question) {
    return evaluate_expression(question, operand_count_of(question));
}

// Only a whole number and nothing else counts: "12a", "12.5" and a number read modulo 2^32
// would let a wrong answer pass, and an empty cell is wrong even where the value is 0.
bool answered_right(const QString& answer, int value) {
    const std::optional<int> typed = whole_number_value(answer);
    return typed && *typed == value;
}

void answer_or_grade_one(WorksheetGrid& grid, int row, int answer_column, const QString& question,
                         bool grading) {
    const CellRange answer = CellRange::cell(row, answer_column);
    const int value = value_of(question);
    if (grading) {
        const bool right = answered_right(grid.get_cell_text(row, answer_column), value);
        grid.set_back_colour(answer, right ? white : red);
        return;
    }
    grid.set_text_colour(answer, blue);
    grid.set_cell_number(row, answer_column, value);
}

// The questions of one page while questions remain; an empty question cell ends the page.
void answer_or_grade_page(WorksheetGrid& grid, int page, long long remaining, bool grading) {
    for (int place = 0; place < questions_per_page && place < remaining; ++place) {
        const int row = page * page_rows + place / 3 + 2;
        const int question_column = 3 * (place % 3) + 1;
        const QString question = grid.get_cell_text(row, question_column);
        if (question.isEmpty())
            return;
        answer_or_grade_one(grid, row, question_column + 1, question, grading);
    }
}

} // namespace

// Pages beyond the grid's last row hold no questions: a count larger than the sheet ends with
// the sheet.
void answer_or_grade(WorksheetGrid& grid, const ConditionsView& conditions) {
    const bool grading = conditions.grading_ticked();
    GridBatch batch(grid);
    long long remaining = text_to_int(conditions.question_count_text());
    for (int page = 0; remaining > 0 && page * page_rows < grid.row_count(); ++page) {
        answer_or_grade_page(grid, page, remaining, grading);
        remaining -= questions_per_page;
    }
}
