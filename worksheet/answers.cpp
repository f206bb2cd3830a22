#include "worksheet/answers.h"

#include "evaluation/answer.h"
#include "support/text.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <algorithm>

namespace {

// Grades or answers question k; what grading found is counted in result.
void answer_or_grade_one(WorksheetGrid& grid, int k, const QuestionPlace& place,
                         const QString& question, bool grading, Grading& result) {
    const CellRange answer_cell = CellRange::cell(place.row, place.answer_column);
    const RightAnswer answer = right_answer(question);
    if (grading) {
        // Only the answer itself counts: "12a", "12.5" and a number read modulo 2^32 would let a
        // wrong answer pass, and an empty cell is wrong even where the value is 0.
        const bool right =
            answered_right(grid.get_cell_text(place.row, place.answer_column), answer);
        grid.set_back_colour(answer_cell, right ? colour_white : colour_red);
        ++result.graded;
        if (!right)
            result.wrong_numbers.push_back(k);
        const int section = grid.rows().headed() ? grid.rows().section_of(k) : -1;
        if (section >= 0) {
            result.sections.resize(grid.rows().sections().size());
            ++result.sections[std::size_t(section)].graded;
            result.sections[std::size_t(section)].wrong += right ? 0 : 1;
        }
        return;
    }
    grid.set_text_colour(answer_cell, colour_blue);
    grid.set_from_answers(answer_cell, true);
    grid.set_cell_text(place.row, place.answer_column, answer_text(answer));
}

// The questions of one page of a plain sheet up to the count; an empty question cell ends the
// page.
void answer_or_grade_page(WorksheetGrid& grid, int page, int count, bool grading, Grading& result) {
    const SheetLayout& layout = grid.layout();
    const int last = std::min(count, (page + 1) * layout.questions_per_page());
    for (int k = page * layout.questions_per_page() + 1; k <= last; ++k) {
        const QuestionPlace place = layout.place(k);
        const QString& question = grid.get_cell_text(place.row, place.question_column);
        if (question.isEmpty())
            return;
        answer_or_grade_one(grid, k, place, question, grading, result);
    }
}

// Every question of a sheet whose rows are not today's plain ones: a section that came out short
// leaves empty cells, and the sections after it still have questions.
void answer_or_grade_all(WorksheetGrid& grid, bool grading, Grading& result) {
    const SheetRows& rows = grid.rows();
    for (int k = 1; k <= rows.question_count(); ++k) {
        const QuestionPlace place = rows.place(k);
        const QString& question = grid.get_cell_text(place.row, place.question_column);
        if (!question.isEmpty())
            answer_or_grade_one(grid, k, place, question, grading, result);
    }
}

} // namespace

Grading answer_or_grade(WorksheetGrid& grid, const ConditionsView& conditions) {
    return answer_or_grade(grid, text_to_int(conditions.question_count_text()),
                           conditions.grading_ticked());
}

// Pages beyond the grid's last row hold no questions: a count larger than the sheet ends with
// the sheet. A sheet of sections, or of rows of its own height, is answered whole: the panel's
// question count is not its count.
Grading answer_or_grade(WorksheetGrid& grid, int count, bool grading) {
    const SheetLayout& layout = grid.layout();
    GridBatch batch(grid);
    Grading result;
    if (grid.rows().has_sections() || grid.rows().form_tenths() > 0) {
        answer_or_grade_all(grid, grading, result);
        return result;
    }
    for (int page = 0;
         page < layout.pages_for(count) && layout.first_row_of_page(page) < grid.row_count();
         ++page)
        answer_or_grade_page(grid, page, count, grading, result);
    return result;
}

void write_answer(WorksheetGrid& grid, int k, const QString& text, bool from_answers,
                  bool marked_wrong) {
    const QuestionPlace place = grid.place(k);
    const CellRange cell = CellRange::cell(place.row, place.answer_column);
    grid.set_cell_text(place.row, place.answer_column, text);
    grid.set_text_colour(cell, from_answers ? colour_blue : colour_black);
    grid.set_from_answers(cell, from_answers);
    grid.set_back_colour(cell, marked_wrong ? colour_red : colour_white);
}

bool holds_entries(const WorksheetGrid& grid) {
    const WorksheetModel& sheet = grid.sheet();
    for (int k = 1; k <= grid.question_count(); ++k) {
        const QuestionPlace place = grid.place(k);
        if (!sheet.contains(place.row, place.answer_column))
            return false;
        if (!sheet.text(place.row, place.answer_column).isEmpty() &&
            !sheet.format(place.row, place.answer_column).from_answers)
            return true;
    }
    return false;
}

void clear_answers(WorksheetGrid& grid) {
    GridBatch batch(grid);
    for (int k = 1; k <= grid.question_count(); ++k)
        write_answer(grid, k, QString(), false, false);
}

std::optional<int> question_at(const WorksheetGrid& grid, int row, int column) {
    const int k = grid.rows().number_at(row, column);
    return k > 0 ? std::optional<int>(k) : std::nullopt;
}
