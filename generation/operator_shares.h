#pragma once

#include "generation/outcome.h"

#include <QStringList>

#include <functional>

// The operators in equal numbers: of Q questions and n operators, each operator's share is Q / n,
// and the first Q mod n operators in the panel's order get one more. An operator that stops short
// of its share leaves the rest of it to the operators still going, shared out among them the same
// way, until the pool is full or every operator has stopped.
//
// fill_to(i, pool_goal) adds questions of operator i (from 0, in the panel's order) to pool, empty
// at the start, until it holds pool_goal questions, or stops short and says why; it is called again
// for an operator that reached its share when the share grows. Returns why the pool holds fewer
// than question_count: cancelled as soon as a fill is, else the reason of a fill that stopped short
// ("too few distinct" before "too few admitted"), or none.
ShortReason
fill_in_equal_shares(const QStringList& pool, int question_count, int operator_count,
                     const std::function<ShortReason(int op, qsizetype pool_goal)>& fill_to);
