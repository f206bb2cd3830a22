#pragma once

// What the generation tells whoever started it: the builders say why their pool may be short, the
// generate action how many questions it placed. The generation shows nothing itself.

// Why a pool, and so the sheet, holds fewer questions than asked for.
enum class ShortReason {
    none,
    operand_count_unsupported, // only 2 to 5 operands make questions
    no_operator,               // no operator ticked
    no_drawable_operand,       // random operands are drawn from 0 up, and the range is below 0
    too_few_admitted,          // the conditions admit fewer questions than asked for
    too_few_distinct,          // they admit fewer different questions, and repeats are not wanted
    cancelled,                 // the user stopped a long generation
};

// How many questions were asked for (the question count, held to the bound, 0 for a count below
// 1) and how many were placed; when short, why.
struct GenerationResult {
    int asked = 0;
    int placed = 0;
    ShortReason why_short = ShortReason::none;

    bool operator==(const GenerationResult&) const = default;
};
