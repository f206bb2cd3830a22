#pragma once

#include <QString>

// The value of one question text such as 12+7= or 3+4×2=, read with operand_count 2 or 3. -1
// stands for "no valid value": no operator, a pattern that fits no step, an operand count other
// than 2 or 3, an inexact division, a division with a zero operand, or a result (or a first
// partial result) outside the 32-bit range. -1 is also the genuine value of texts such as 3-4=.
// The text itself is never changed.
int evaluate_expression(const QString& text, int operand_count);

// How many operands a question text has: one more than the operator symbols that stand as
// operators. A "+" or "-" at the start or right after another symbol is an operand's sign, so
// -3-2= has 2 operands and 12÷3×2= has 3. The answer action reads each question with its own
// count rather than with whatever the operand count box shows by then.
int operand_count_of(const QString& text);
