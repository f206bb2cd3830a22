#pragma once

#include "generation/build_progress.h"
#include "generation/generation_conditions.h"
#include "generation/outcome.h"

// Fills triple_pool() with Q random questions a op1 b op2 c = whose value, as the evaluator
// gives it, is at least 0 and within the answer range, and which the practice options admit (see
// build_chain_pool). Leaves the pool empty when no operator is ticked or the operand range lies
// below 0, and stops with what it has after a million attempts in a row without an acceptance,
// or when its progress says stop; says why the pool is short.
ShortReason build_triple_pool(const GenerationConditions& conditions,
                              BuildProgress& progress = uninterrupted_build());
