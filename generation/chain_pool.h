#pragma once

#include "generation/build_progress.h"
#include "generation/generation_conditions.h"
#include "generation/outcome.h"

#include <QStringList>

// Fills pool with Q questions of count operands (3 to 5), each operand drawn from its range
// (GenerationConditions::operand_range) and each operator from operator_list(), kept when its
// value is at least 0 and within the answer range and the practice options admit it; with the
// operators in equal numbers, each operator has its share of the pool as the first operator of
// its questions (operator_shares.h). Three operands without brackets are valued by
// the evaluator's rules, as they always were; every other form exactly, brackets first, "×" and
// "÷" before "+" and "-", every division exact.
//
// Random candidates are drawn and judged until Q are kept; the builder stops with what it has
// after a million attempts in a row without a keeper, or when its progress says stop. With no
// repeats, a small enough space of candidates is instead listed whole and Q drawn out of what it
// admits, so that the number of distinct questions is exact and nothing is waited for that does
// not exist. Leaves the pool empty when no operator is ticked or the operand range lies below 0;
// says why the pool is short.
ShortReason build_chain_pool(const GenerationConditions& conditions, int count, QStringList& pool,
                             BuildProgress& progress = uninterrupted_build());
