#pragma once

#include "generation/practice_options.h"
#include "support/conditions.h"

#include <QString>
#include <QStringList>

#include <vector>

// The units of the school year a teacher thinks in ("二年级下 · 有余数的除法"), each a set of
// conditions ready to choose: the panel's operand count, ranges and operators, and the further
// conditions (those it does not name at their defaults). One table, read by the window's menu and
// the dialog of sections alike.
struct SchoolUnit {
    QString term;
    QString name;
    // The panel's boxes and operators; the question count and the grading box are left out.
    PlainConditions conditions;
    PracticeOptions options;
};

// The terms in the order of the school year, "一年级上" to "四年级下".
QStringList school_terms();

// Every unit, term by term in that order, each term's units in the order they are taught.
const std::vector<SchoolUnit>& school_units();

// The unit of that name, or nothing.
const SchoolUnit* find_school_unit(const QString& name);
