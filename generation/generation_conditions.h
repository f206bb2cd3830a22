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

    // The numbers operand i (from 0, counted from the left as written) is drawn from or listed
    // over: the panel's range as it stands, which the enumeration of pairs takes as it is and a
    // random draw as random_between does; under "分别设定" the operand's row, or the panel's range
    // where the row was never set, with its ends as a random draw takes them.
    OperandRange operand_range(int i) const;
};

GenerationConditions read_generation_conditions(const ConditionsView& panel,
                                                const PracticeOptions& options = {});
