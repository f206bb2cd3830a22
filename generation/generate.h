#pragma once

#include "support/conditions.h"

class WorksheetGrid;

// Why a sheet has fewer questions than asked for.
enum class ShortReason {
    none,
    operand_count_unsupported, // only 2 and 3 operands make questions
    no_operator,               // no operator ticked
    too_few_admitted,          // the conditions admit fewer questions than asked for
};

// What a generation did: how many questions were asked for (the question count, held to the
// bound) and how many were placed; when short, why.
struct GenerationResult {
    int asked = 0;
    int placed = 0;
    ShortReason why_short = ShortReason::none;

    bool operator==(const GenerationResult&) const = default;
};

// The generate action: rebuilds the operator list from the ticked boxes, has the pool builder of
// the operand count fill its pool, lays the worksheet out for the question count and writes a
// question drawn at random out of the pool into every question cell, page by page and row by
// row. A question count above largest_question_count counts as that bound. The sheet is laid out
// and filled even when the pool holds fewer questions than asked for; the rest stay empty.
GenerationResult generate_questions(const ConditionsView& conditions, WorksheetGrid& grid);
