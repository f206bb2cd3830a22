/*
 * Works the value out in two combined steps, the second taking the first's result as an operand.
 */
#include "evaluation/triple_value.h"

#include "evaluation/arithmetic.h"

namespace {

bool is_product(QChar symbol) {
    return symbol == u'×' || symbol == u'÷';
}

} // namespace

int triple_value(int a, QChar op1, int b, QChar op2, int c) {
    // The right pair goes first when both operators are "+", or when only op2 is × or ÷: 2+3×4
    // takes 3×4=12, then 2+12=14.
    const bool right_pair_first =
        (op1 == u'+' && op2 == u'+') || (!is_product(op1) && is_product(op2));
    const WideValue partial = right_pair_first ? combined(op2, b, c) : combined(op1, a, b);
    if (!partial || !fits_32_bits(*partial))
        return -1;
    return value_of(right_pair_first ? combined(op1, a, *partial) : combined(op2, *partial, c));
}
