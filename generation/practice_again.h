#pragma once

#include "generation/practice_options.h"
#include "support/conditions.h"

#include <QString>
#include <QStringList>

// New questions of the kind of one a pupil answered wrong (错题重练): the same operators in the
// same places and the same brackets, each operand with as many digits as the wrong question's (the
// blank's number counted by its value), under the conditions and further conditions its sheet was
// made with. At most count of them, each different from it and from the others; fewer where the
// conditions give no more.
QStringList questions_like(const QString& wrong, const PlainConditions& conditions,
                           const PracticeOptions& options, int count);
