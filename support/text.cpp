/*
 * Reads and writes decimal integers and searches texts by positions counted from 1. text_to_int
 * and whole_number_value pass each unit through narrowed, so full-width digits, signs and the
 * ideographic space read as ASCII. tidied_integer_text reads raw units. Both searches step by
 * whole characters with char_width, so a match begins only at a character's start. They compare
 * with matches_at, which folds only the ASCII letters when ignore_case is set. write_int_text
 * gives the same digits as int_to_text without building a string.
 */
#include "support/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Full-width forms U+FF01..U+FF5E map onto ASCII; the ideographic space becomes a space.
char16_t narrowed(QChar c) {
    // The offset 0xFEE0 moves a full-width form onto its ASCII form: U+FF11 minus 0xFEE0 gives
    // U+0031, the digit 1.
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return static_cast<char16_t>(u - 0xFEE0);
    if (u == 0x3000)
        return u' ';
    return u;
}

// Only the six ASCII white-space units count as blank. Callers that pass narrowed units also get
// the ideographic space; tidied_integer_text passes raw units and does not.
bool is_blank(char16_t u) {
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

char16_t ascii_lower(char16_t u) {
    return (u >= u'A' && u <= u'Z') ? u + (u'a' - u'A') : u;
}

// A marker that would run past end fails, so the shortened end in find_last bounds whole matches
// and not only their first positions.
bool matches_at(QStringView text, qsizetype at, qsizetype end, QStringView marker,
                bool ignore_case) {
    if (at + marker.size() > end)
        return false;
    for (qsizetype k = 0; k < marker.size(); ++k) {
        char16_t a = text[at + k].unicode();
        char16_t b = marker[k].unicode();
        if (ignore_case) {
            a = ascii_lower(a);
            b = ascii_lower(b);
        }
        if (a != b)
            return false;
    }
    return true;
}

// Width of the character at i: a surrogate pair is one character of two units.
qsizetype char_width(QStringView text, qsizetype i) {
    // A high surrogate at the very end, or one not followed by a low surrogate, counts as one
    // unit.
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                              : 1;
}

} // namespace

// Unsigned arithmetic wraps modulo 2^32: "4294967297" gives 1, and "-1" gives 0u - 1, read back as
// -1. Reading stops at the first non-digit, so "12ab" gives 12 and "  -" gives 0.
int text_to_int(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && is_blank(narrowed(text[i])))
        ++i;
    bool negative = false;
    if (i < n && (narrowed(text[i]) == u'+' || narrowed(text[i]) == u'-'))
        negative = narrowed(text[i++]) == u'-';
    std::uint32_t value = 0;
    for (; i < n; ++i) {
        const char16_t u = narrowed(text[i]);
        if (u < u'0' || u > u'9')
            break;
        value = value * 10u + static_cast<std::uint32_t>(u - u'0');
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// Blanks are trimmed at both ends, so " 42 " gives 42, while "4 2", "+" and "" give nothing.
std::optional<int> whole_number_value(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_blank(narrowed(text[begin])))
        ++begin;
    while (end > begin && is_blank(narrowed(text[end - 1])))
        --end;
    bool negative = false;
    if (begin < end && (narrowed(text[begin]) == u'+' || narrowed(text[begin]) == u'-'))
        negative = narrowed(text[begin++]) == u'-';
    if (begin == end)
        return std::nullopt;
    // Past 2^31 no further digit brings a magnitude back into range, so it stops growing there
    // and a text of any length cannot overflow.
    constexpr std::int64_t beyond = (std::int64_t{1} << 31) + 1;
    std::int64_t magnitude = 0;
    for (; begin < end; ++begin) {
        const char16_t u = narrowed(text[begin]);
        if (u < u'0' || u > u'9')
            return std::nullopt;
        // The cap sits one above 2^31, so "-2147483648" keeps its exact magnitude and is accepted.
        // "2147483648", and any longer number of either sign, falls outside the int range.
        magnitude = std::min(magnitude * 10 + (u - u'0'), beyond);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Clamps where whole_number_value rejects: "99999999999" gives "2147483647", and "-0042x" gives
// "-42". "abc" and "-0" give the empty text.
QString tidied_integer_text(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && is_blank(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Growing past 2^31 cannot change the clamped result, so the value stops there.
    constexpr std::int64_t ceiling = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), ceiling);
    if (negative)
        value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max());
    return value == 0 ? QString() : QString::number(value);
}

QString int_to_text(int value) {
    return QString::number(value);
}

// No terminator is written. -2147483648 has the magnitude 2147483648 as uint32: ten digits plus
// the sign make 11 units, the buffer's minimum. The do-while writes "0" for zero.
qsizetype write_int_text(int value, char16_t* out) {
    // Through the unsigned magnitude, so that the smallest int has a magnitude too.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char16_t reversed[10];
    qsizetype digits = 0;
    do {
        reversed[digits++] = static_cast<char16_t>(u'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    qsizetype n = 0;
    if (value < 0)
        out[n++] = u'-';
    while (digits > 0)
        out[n++] = reversed[--digits];
    return n;
}

QString real_to_text(double value) {
    // At most 13 significant digits with trailing zeros dropped, so 0.1 + 0.2 prints as 0.3.
    return QString::asprintf("%.13g", value);
}

// QStringView::left would give the whole view for a negative n, so n <= 0 is mapped to the empty
// view first.
QStringView left_part(QStringView text, int n) {
    return n <= 0 ? QStringView() : text.left(n);
}

QStringView right_part(QStringView text, int n) {
    return n <= 0 ? QStringView() : text.right(n);
}

// Start 3 begins the search at index 2. An empty marker gives 1 whatever the start, but only after
// the start is found inside the text, so an empty text gives -1.
int find_first(QStringView text, QStringView marker, int start, bool ignore_case) {
    const qsizetype end = text.size();
    const qsizetype from = start <= 1 ? 0 : start - 1;
    if (from >= end)
        return -1;
    if (marker.isEmpty())
        return 1;
    for (qsizetype i = from; i < end; i += char_width(text, i)) {
        if (matches_at(text, i, end, marker, ignore_case))
            return static_cast<int>(i + 1);
    }
    return -1;
}

// With start s, a match must lie wholly within the first s - 1 units. In "abab" with start 4 only
// "aba" is searched, so "ab" is found at 1 and not at 3.
int find_last(QStringView text, QStringView marker, std::optional<int> start, bool ignore_case) {
    qsizetype end = text.size();
    if (start) {
        if (*start <= 1)
            return -1;
        end = std::min<qsizetype>(end, *start - 1);
    }
    if (end <= 0)
        return -1;
    if (marker.isEmpty())
        return 1;
    int found = -1;
    // The scan runs forward and keeps the latest hit, so each candidate position is one that
    // char_width reaches from the text's start.
    for (qsizetype i = 0; i < end; i += char_width(text, i)) {
        if (matches_at(text, i, end, marker, ignore_case))
            found = static_cast<int>(i + 1);
    }
    return found;
}
