#pragma once

#include "generation/build_progress.h"
#include "generation/outcome.h"
#include "generation/practice_options.h"
#include "support/conditions.h"

#include <QStringList>

#include <vector>

class WorksheetGrid;

// The generate action: rebuilds the operator list from the ticked boxes, has the pool builder of
// the operand count fill its pool, lays the worksheet out for the question count and writes a
// question drawn at random out of the pool into every question cell, page by page and row by
// row. A question count above largest_question_count counts as that bound. The sheet is laid out
// and filled even when the pool holds fewer questions than asked for; the rest stay empty. The
// conditions are read once, when the generation starts; a long build reports to progress, which
// can stop it, and the sheet then holds what was made. The practice options narrow the questions
// further; at their defaults the sheet is the one the conditions alone make.
GenerationResult generate_questions(const ConditionsView& conditions, WorksheetGrid& grid,
                                    BuildProgress& progress = uninterrupted_build(),
                                    const PracticeOptions& options = {});

// The questions of one sheet, in the order of their numbers (an empty text where the pool ran
// dry), and how the drawing went.
struct DrawnSheet {
    QStringList questions;
    GenerationResult result;
};

// Sheets for printing several at once: each drawn anew, from a pool of its own, under the
// conditions and options a generation would use now. progress hears of them all together; when the
// user stops them there, fewer sheets come back than asked for, or the last is short as cancelled.
std::vector<DrawnSheet> draw_sheets(const ConditionsView& conditions,
                                    const PracticeOptions& options, int sheets,
                                    BuildProgress& progress = uninterrupted_build());

// Lays the grid out for the questions, in its layout, and writes them in as a generation does.
// Returns how many cells received a question.
int write_sheet(WorksheetGrid& grid, const QStringList& questions);
