/*
 * Fills the three-operand pool by calling the shared chain sampler with three operands.
 */
#include "generation/triple_pool.h"

#include "generation/chain_pool.h"
#include "generation/question_lists.h"

ShortReason build_triple_pool(const GenerationConditions& conditions, BuildProgress& progress) {
    return build_chain_pool(conditions, 3, triple_pool(), progress);
}
