#pragma once

// The sheet the printing benchmarks print: generated and answered, so that every question cell
// holds a question and every answer its value in blue, and every tenth answer is marked wrong.

#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QString>

inline void fill_answered_sheet(WorksheetGrid& grid, int count) {
    lay_out_worksheet(grid, count);
    GridBatch batch(grid);
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        const CellRange answer = CellRange::cell(place.row, place.answer_column);
        grid.set_cell_text(place.row, place.question_column,
                           QStringLiteral("%1+%2=").arg(k % 11).arg(k % 9));
        grid.set_font_size(CellRange::cell(place.row, place.question_column), body_font_size);
        grid.set_text_colour(answer, colour_blue);
        grid.set_cell_number(place.row, place.answer_column, k % 11 + k % 9);
        if (k % 10 == 0)
            grid.set_back_colour(answer, colour_red);
    }
}
