#pragma once

#include "generation/practice_options.h"
#include "support/conditions.h"

#include <QString>

// The conditions of one generation, read from the panel once when it starts: nothing can change
// them while it runs, and a builder that read a box at every attempt would read a long pasted
// text millions of times. The ticked operators are in operator_list().
struct GenerationConditions {
    int question_count = 0; // held to largest_question_count
    QString operand_count;  // only exactly "2" to "5" make questions
    int operand_low = 0;
    int operand_high = 0;
    int answer_low = 0;
    int answer_high = 0;
    PracticeOptions options;
};

GenerationConditions read_generation_conditions(const ConditionsView& panel,
                                                const PracticeOptions& options = {});
