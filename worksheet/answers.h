#pragma once

#include "support/conditions.h"

class WorksheetGrid;

// The answer action, over the questions the grid shows, page by page and row by row, up to the
// question count or, on each page, up to its first empty question cell. Each question is valued
// with the number of operands its own text has, whatever the operand count box says by now.
//
// Answer mode writes every value into its answer cell in blue. Grading mode (the grading box
// ticked) paints red every answer cell that does not hold the value as a whole number and
// nothing else (whole_number_value), and white again every answer cell that is right now.
// Answer mode leaves the red marks where they are.
void answer_or_grade(WorksheetGrid& grid, const ConditionsView& conditions);
