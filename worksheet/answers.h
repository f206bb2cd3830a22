#pragma once

#include "support/conditions.h"

#include <QString>

#include <optional>
#include <vector>

class WorksheetGrid;

// What grading found: how many questions it graded (those with a question), the numbers of those
// answered wrong, in order, and each section's count of both on a sheet with headings.
struct Grading {
    struct Section {
        int graded = 0;
        int wrong = 0;
    };
    int graded = 0;
    std::vector<int> wrong_numbers;
    std::vector<Section> sections;

    int right() const { return graded - int(wrong_numbers.size()); }
};

// The answer action, over the questions the grid shows, page by page and row by row, up to the
// question count or, on each page, up to its first empty question cell. Each question's answer
// is read from its own text (right_answer): its number of operands, brackets, blank or remainder,
// whatever the operand count box or the practice options say by now.
//
// Answer mode writes every answer into its answer cell in blue ("3……2" for a remainder). Grading
// mode (the grading box ticked) paints red every answer cell that does not hold the answer and
// nothing else (answered_right), and white again every answer cell that is right now. Answer mode
// leaves the red marks where they are. A sheet of sections is answered and graded whole, whatever
// the question count, and a section that came out short does not end the others.
Grading answer_or_grade(WorksheetGrid& grid, const ConditionsView& conditions);

// The same over the first count questions, without a panel.
Grading answer_or_grade(WorksheetGrid& grid, int count, bool grading);

// Writes the answer cell of question k as the answer action (blue) or a pupil (black) left it,
// painted red where grading marked it wrong.
void write_answer(WorksheetGrid& grid, int k, const QString& text, bool from_answers,
                  bool marked_wrong);

// Whether an answer cell holds what a pupil typed.
bool holds_entries(const WorksheetGrid& grid);

// Every answer cell emptied and every mark taken away: the questions alone, a clean copy.
void clear_answers(WorksheetGrid& grid);

// The number of the question whose question or answer cell is (row, column), if any.
std::optional<int> question_at(const WorksheetGrid& grid, int row, int column);
