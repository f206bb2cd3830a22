#pragma once

#include <Qt>

// What a sheet's model tells its views and printing beyond Qt's own roles.

// true for a cell its view's item delegate draws itself (a question written in columns): the
// printed page asks the table's delegate to draw it, so that the paper shows what the window does.
inline constexpr int painted_by_delegate_role = Qt::UserRole + 1;

// true for an answer cell whose text the answer action wrote, rather than a pupil.
inline constexpr int from_answers_role = Qt::UserRole + 2;
