#pragma once

#include "support/conditions.h"

class WorksheetGrid;

// The generate action: rebuilds the operator list from the ticked boxes, has the pool builder of
// the operand count fill its pool, lays the worksheet out for the question count and writes a
// question drawn at random out of the pool into every question cell, page by page and row by
// row. A question count above largest_question_count counts as that bound.
//
// When fewer questions than asked for could be placed, a message says how many and why the rest
// stay empty; the sheet itself is laid out and filled all the same.
void generate_questions(const ConditionsView& conditions, WorksheetGrid& grid);
