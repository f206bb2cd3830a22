#pragma once

#include "generation/build_progress.h"
#include "generation/generation_conditions.h"
#include "generation/outcome.h"

// The two builders of pair_pool(), over the operators of operator_list(). Each empties the pool,
// then appends the accepted questions a op b = in the order of acceptance. A question is accepted
// when its result is a whole number within the answer range; "×" and "÷" need non-zero operands
// and "÷" an exact quotient, or under the division option a remainder (the quotient then lies in
// the answer range). The practice options narrow this further (carrying, borrowing, the result
// as a partial result), show a question with a blank, and keep repeats out; a and b are drawn
// from the operands' ranges (GenerationConditions::operand_range), and with the operators in
// equal numbers each operator has its share of the pool (operator_shares.h). Each says why its
// pool holds fewer than the question count, if it does.

// Every accepted pair of the operands' ranges once per operator: by operator, then a, then b;
// with the operators in equal numbers, each one's share of them taken at random.
ShortReason build_pair_pool_enumerated(const GenerationConditions& conditions);

// Random pairs (larger first for "-" and "÷" where both come from one range) until, for operator
// i of n, the whole pool holds at least Q / (n - i + 1) questions, or with the operators in equal
// numbers until each has its share; an operator that finds nothing for a million attempts in a
// row is given up, and the others go on. Reports its progress, and stops when told to.
ShortReason build_pair_pool_sampled(const GenerationConditions& conditions,
                                    BuildProgress& progress = uninterrupted_build());
