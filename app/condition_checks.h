#pragma once

#include "support/conditions.h"

#include <QString>

class QLineEdit;

// Rewrites the box's text as tidied_integer_text gives it, when that differs.
void tidy_integer_box(QLineEdit& box);

// Below 1 or above largest_question_count: a message, then "90".
void check_question_count(QLineEdit& box);

// Outside 2 to 5: a message, then "2".
void check_operand_count(QLineEdit& box);
