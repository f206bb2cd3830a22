#pragma once

#include <QChar>

// The value evaluate_expression gives the three-operand question a op1 b op2 c = written in
// decimal, for operands of 0 and more, worked out from the numbers without writing the text: the
// three-operand pool judges millions of candidates and writes a text only for those it keeps.
//
// It follows the evaluator's table: the product or quotient is done first, else the left pair,
// and a+b+c as a + (b+c); a division with a zero operand or a remainder has no value, and
// neither has a result, or a first partial result, outside the 32-bit range. No value is -1.
int triple_value(int a, QChar op1, int b, QChar op2, int c);
