/*
 * Turns the panel's texts into numbers once, when a generation starts, holding the question count
 * to its bound, and answers which range each operand draws from, either the panel's own or, under
 * per-operand ranges, that operand's row.
 */
#include "generation/generation_conditions.h"

#include "support/text.h"

#include <algorithm>

// A count pasted into the box and never checked cannot have a builder make billions of questions.
GenerationConditions read_generation_conditions(const ConditionsView& panel,
                                                const PracticeOptions& options) {
    GenerationConditions conditions;
    conditions.question_count =
        std::min(text_to_int(panel.question_count_text()), largest_question_count);
    conditions.operand_count = panel.operand_count_text();
    conditions.operand_low = text_to_int(panel.operand_low_text());
    conditions.operand_high = text_to_int(panel.operand_high_text());
    conditions.answer_low = text_to_int(panel.answer_low_text());
    conditions.answer_high = text_to_int(panel.answer_high_text());
    conditions.options = options;
    return conditions;
}

OperandRange GenerationConditions::operand_range(int i) const {
    const OperandRange panel{operand_low, operand_high};
    // The panel's range is returned as written, without drawn(), so a high below low reaches the
    // enumeration unchanged.
    if (!options.ranges_per_operand)
        return panel;
    // A row never set falls back to the panel's range, which then passes through drawn() like any
    // set row.
    return options.operand_ranges[static_cast<std::size_t>(i)].value_or(panel).drawn();
}
