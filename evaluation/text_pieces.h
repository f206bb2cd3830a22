#pragma once

#include <QStringView>

// The two small text routines the evaluator cuts question texts with. They hand out pieces of
// the text they were given, so they never copy.

// The text behind the last occurrence of marker; the empty text when marker does not occur.
QStringView text_after(QStringView text, QStringView marker);

// Occurrences counted from the start without overlap; 0 for an empty text or an empty marker.
int count_occurrences(QStringView text, QStringView marker);
