#pragma once

// The ToUnicode map of a font in a PDF file: a CMap that tells, for each glyph code the pages
// draw, which characters it stands for. Search, copying and screen readers read the text through
// it.
//
// Qt writes, for each glyph, the lowest code point its font maps to that glyph. A CJK font that
// draws a radical and its unified ideograph with one glyph (⼩ U+2F29 and 小 U+5C0F, ⽇ and 日,
// ⻚ and 页) then names the radical, and "小学" is found nowhere in the sheet. The mend names the
// ideograph instead, from the Unicode Character Database's table of equivalent ideographs.

#include <QByteArray>
#include <QString>

struct MendedCmap {
    enum class Outcome {
        unchanged,  // no glyph reads as a radical that stands for an ideograph
        mended,     // text holds the map with the ideographs in place of the radicals
        unreadable, // not a map this reader knows; reason says where
    };
    Outcome outcome = Outcome::unchanged;
    QByteArray text;
    QString reason;
};

// The map with every radical or stroke that has an equivalent unified ideograph written as that
// ideograph, in every character a glyph stands for, and nothing else changed: a range of codes
// whose characters change is written out code by code. A radical stays where the map already
// gives its ideograph to another glyph: the font then draws the two apart, and this glyph was the
// radical.
//
// Reads the bfchar and bfrange sections of a CMap and nothing more: source codes of one to four
// bytes, a range over the last byte only, characters in UTF-16 (whole units, and a range's last
// unit not running past 0xFFFF), each section as long as its count says. A map that reads further
// maps (usecmap) or breaks one of these is unreadable.
MendedCmap mend_to_unicode_cmap(const QByteArray& cmap);

// The unified ideograph that a CJK radical or stroke stands for, as the Unicode Character
// Database's EquivalentUnifiedIdeograph.txt gives it; 0 for any other code point.
char32_t equivalent_ideograph(char32_t radical);
