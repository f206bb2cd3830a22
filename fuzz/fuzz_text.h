#pragma once

// What the fuzz targets share: a text made from the fuzzer's bytes, and the report of a broken
// property, which ends the run as a finding.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The units the program's readings treat specially, or that lie just beside those.
inline constexpr std::array<char16_t, 36> special_units = {
    u'０',  u'１', u'２', u'３', u'４', u'５', u'６', u'７', u'８',
    u'９',  u'＋', u'－', u'　', u'！', u'～', u'ａ', u'．', u'，',
    0xFF00, // just below the full-width forms
    0xFF5F, // just above them
    u'×',   u'÷',  u'=',  u'\0',
    0x00A0, // no-break space
    0x2003, // em space
    0x200F, // right-to-left mark
    0xFEFF, // byte order mark
    u'٣',   u'²',  u'⁺',
    0xD83D, // a high surrogate
    0xDE00, // a low surrogate
    u'\t',  u'\v', u'\r'};

// A byte below 0x80 is that ASCII character, so that a seed file reads as the text it makes.
// From 0xE0 a byte and the two after it make any unit; the other high bytes pick a special unit.
inline QString fuzz_text(const std::uint8_t* data, std::size_t size) {
    QString text;
    text.reserve(static_cast<qsizetype>(size));
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0x80) {
            text += QChar(b);
        } else if (b >= 0xE0 && i + 2 < size) {
            text += QChar(static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]));
            i += 2;
        } else {
            text += QChar(special_units[(b - 0x80u) % special_units.size()]);
        }
    }
    return text;
}

// The text with every unit outside printable ASCII written as \uXXXX, for a report.
inline QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return out;
}

// The text with full-width forms read as ordinary characters and the ideographic space as a
// space, as the references of the readings need it; written here, not taken from the program.
inline std::u16string narrowed(const QString& text) {
    std::u16string out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out += u >= 0xFF01 && u <= 0xFF5E ? char16_t(u - 0xFEE0) : u == 0x3000 ? u' ' : u;
    }
    return out;
}

[[noreturn]] inline void property_broken(const char* property, const QString& text,
                                         const QString& detail) {
    std::fprintf(stderr, "\nProperty broken: %s\nText: \"%s\"\n%s\n", property,
                 escaped(text).toUtf8().constData(), detail.toUtf8().constData());
    std::abort();
}

// Checks a property of the target's text; detail says what was found.
#define FUZZ_CHECK(condition, text, detail)                                                        \
    ((condition) ? void(0) : property_broken(#condition, (text), (detail)))
