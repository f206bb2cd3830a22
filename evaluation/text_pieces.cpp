/*
 * Cuts question texts by marker, using the 1-based positions that find_first and find_last return.
 */
#include "evaluation/text_pieces.h"

#include "support/text.h"

QStringView text_after(QStringView text, QStringView marker) {
    const int position = find_last(text, marker);
    if (position < 0)
        return {};
    // behind counts the units up to the marker's end: in "3+4+5" the last "+" is at 4, so behind
    // is 4, and the one unit left is "5".
    const int behind = position - 1 + static_cast<int>(marker.size());
    return right_part(text, static_cast<int>(text.size()) - behind);
}

int count_occurrences(QStringView text, QStringView marker) {
    if (text.isEmpty() || marker.isEmpty())
        return 0;
    int count = 0;
    const int step = static_cast<int>(marker.size());
    for (int at = find_first(text, marker); at > 0; at = find_first(text, marker, at + step))
        ++count;
    return count;
}
