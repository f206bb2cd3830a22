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
