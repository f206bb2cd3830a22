// The mend of a font's ToUnicode map (mend_to_unicode_cmap), against a reference written here.
//
// Most inputs are maps made from the bytes: bfchar and bfrange sections of one- and two-byte
// codes whose characters are radicals with and without an ideograph, ideographs, and any other
// units, written with the spacing, case, comments and strings a CMap may have. The reference
// reads the Unicode Character Database's EquivalentUnifiedIdeograph.txt itself, mends the map it
// made (a radical becomes its ideograph unless the map already gives that ideograph to a glyph; a
// range that counts up through a change is written out code by code) and writes the very text
// the mend must give, or says that nothing changes. Some maps get one fault the reader must
// refuse: a wrong count, a map that reads another, an odd hex string, a short array, a range
// that ends before it begins or spans more than its last byte, a code of five bytes, a section
// without its end.
//
// An input whose first byte is printable is a map as it stands (the seeds hold Qt's): whatever
// it is, a mended map mends to itself, and a refused one says why.

#include "fuzz/fuzz_text.h"
#include "printing/to_unicode_cmap.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QRegularExpression>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Units = std::u16string;

// The database's table, read here line by line: code point or range, and its ideograph.
std::map<char16_t, char32_t> read_equivalents() {
    QFile file(QStringLiteral("/usr/share/unicode/EquivalentUnifiedIdeograph.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "EquivalentUnifiedIdeograph.txt: %s\n",
                     qPrintable(file.errorString()));
        std::abort();
    }
    static const QRegularExpression line(
        QStringLiteral("^([0-9A-F]{4})(?:\\.\\.([0-9A-F]{4}))?\\s*;\\s*([0-9A-F]{4,6})\\b"));
    std::map<char16_t, char32_t> table;
    for (const QByteArray& text : file.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
        if (!m.hasMatch())
            continue;
        const uint first = m.captured(1).toUInt(nullptr, 16);
        const uint last = m.hasCaptured(2) ? m.captured(2).toUInt(nullptr, 16) : first;
        for (uint c = first; c <= last; ++c)
            table[char16_t(c)] = m.captured(3).toUInt(nullptr, 16);
    }
    return table;
}

const std::map<char16_t, char32_t>& equivalents() {
    static const std::map<char16_t, char32_t> table = read_equivalents();
    return table;
}

Units as_units(char32_t c) {
    if (c < 0x10000)
        return Units(1, char16_t(c));
    return {char16_t(0xD800 + ((c - 0x10000) >> 10)), char16_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

QByteArray upper_hex(const Units& units) {
    QByteArray hex = "<";
    for (const char16_t u : units)
        hex += QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

enum class Kind { single, counting, array };

struct Entry {
    Kind kind = Kind::single;
    QByteArray low;          // a single's code, a range's first
    QByteArray high;         // a range's last code
    std::vector<Units> read; // a single's or counting range's first characters; an array's all
    std::vector<QByteArray> written; // each of read as the map writes it
    int codes = 1;
    QByteArray gap; // between its tokens

    Units value(int k) const {
        if (kind == Kind::array)
            return read[k];
        Units units = read[0];
        units.back() = char16_t(units.back() + k);
        return units;
    }
};

struct Section {
    bool ranges = false;
    std::vector<Entry> entries;
    QByteArray before; // a comment or a string before its count, if any
    QByteArray gap;    // between the count and the keyword
};

enum class Fault {
    none,
    wrong_count,
    reads_another,
    odd_hex,
    short_array,
    backwards_range,
    uneven_range,
    long_code,
    no_end,
    count
};

// The map made from the bytes, in the spacing the bytes chose.
class MapMaker {
  public:
    explicit MapMaker(FuzzedDataProvider& bytes) : bytes_(bytes) {}

    std::vector<Section> sections() {
        std::vector<Section> made(bytes_.ConsumeIntegralInRange(0, 3));
        for (Section& section : made) {
            section.ranges = bytes_.ConsumeBool();
            section.before = filler();
            section.gap = space();
            const int entries = bytes_.ConsumeIntegralInRange(0, 6);
            for (int i = 0; i < entries; ++i)
                section.entries.push_back(section.ranges ? range() : single());
        }
        return made;
    }

  private:
    QByteArray space() {
        static const char* const spaces[] = {" ", "\n", "\r\n", "\t", "  "};
        return spaces[bytes_.ConsumeIntegralInRange(0, 4)];
    }

    QByteArray filler() {
        switch (bytes_.ConsumeIntegralInRange(0, 3)) {
        case 1:
            return "% 1 beginbfchar <0001> <2F29> endbfchar\n";
        case 2:
            return "/Note (a (nested) beginbfrange \\) endbfrange) def\n";
        default:
            return {};
        }
    }

    QByteArray code(int length, int last_byte) {
        QByteArray code;
        for (int i = 0; i + 1 < length; ++i)
            code += char(bytes_.ConsumeIntegral<std::uint8_t>());
        return code + char(last_byte);
    }

    char16_t unit() {
        const auto& table = equivalents();
        const auto entry = [&] {
            auto it = table.begin();
            std::advance(it, bytes_.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1));
            return it;
        };
        switch (bytes_.ConsumeIntegralInRange(0, 4)) {
        case 0:
        case 1: // a radical that has its ideograph
            return entry()->first;
        case 2: { // an ideograph of the table, where the BMP holds it
            const char32_t ideograph = entry()->second;
            return ideograph < 0x10000 ? char16_t(ideograph) : u'小';
        }
        case 3: // anywhere in the two radical blocks
            return char16_t(bytes_.ConsumeIntegralInRange(0x2E80, 0x2FDF));
        default:
            return bytes_.ConsumeIntegral<char16_t>();
        }
    }

    // One to three units, the last with room to count up through a range's codes.
    Units characters(int codes) {
        Units units;
        const int length = bytes_.ConsumeIntegralInRange(1, 3);
        for (int i = 0; i < length; ++i)
            units += unit();
        if (units.back() > 0xFFFF - (codes - 1))
            units.back() = char16_t(0xFFFF - (codes - 1));
        return units;
    }

    // The hex string of the units, in either case, perhaps with a blank inside.
    QByteArray written(const Units& units) {
        QByteArray hex;
        for (const char16_t u : units)
            hex += QByteArray::number(u, 16).rightJustified(4, '0');
        if (bytes_.ConsumeBool())
            hex = hex.toUpper();
        if (bytes_.ConsumeBool())
            hex.insert(2, ' ');
        return '<' + hex + '>';
    }

    void add_characters(Entry& entry, int codes) {
        entry.read.push_back(characters(codes));
        entry.written.push_back(written(entry.read.back()));
    }

    Entry single() {
        Entry entry;
        entry.low =
            code(bytes_.ConsumeIntegralInRange(1, 2), bytes_.ConsumeIntegral<std::uint8_t>());
        entry.gap = space();
        add_characters(entry, 1);
        return entry;
    }

    Entry range() {
        Entry entry;
        entry.kind = bytes_.ConsumeBool() ? Kind::counting : Kind::array;
        entry.codes = bytes_.ConsumeIntegralInRange(1, 12);
        const int first = bytes_.ConsumeIntegralInRange(0, 256 - entry.codes);
        entry.low = code(bytes_.ConsumeIntegralInRange(1, 2), first);
        entry.high = entry.low;
        entry.high.back() = char(first + entry.codes - 1);
        entry.gap = space();
        if (entry.kind == Kind::counting)
            add_characters(entry, entry.codes);
        for (int i = 0; entry.kind == Kind::array && i < entry.codes; ++i)
            add_characters(entry, 1);
        return entry;
    }

    FuzzedDataProvider& bytes_;
};

QByteArray code_hex(const QByteArray& code) {
    return '<' + code.toHex() + '>';
}

// The reference's mend of one glyph's characters.
Units mended(const Units& characters, const std::set<Units>& readings) {
    Units out;
    for (const char16_t u : characters) {
        const auto found = equivalents().find(u);
        const Units ideograph = found == equivalents().end() ? Units() : as_units(found->second);
        out += ideograph.empty() || readings.contains(ideograph) ? Units(1, u) : ideograph;
    }
    return out;
}

// An entry's characters as the bytes wrote them, or, given the map's readings, as the mend must
// write them: a string that changes in upper-case hex, a range that counts up through a change
// as an array.
QByteArray characters_text(const Entry& entry, const std::set<Units>* readings) {
    if (entry.kind == Kind::counting) {
        bool changed = false;
        QList<QByteArray> strings;
        for (int k = 0; readings && k < entry.codes; ++k) {
            const Units value = entry.value(k);
            const Units new_value = mended(value, *readings);
            changed = changed || new_value != value;
            strings << upper_hex(new_value);
        }
        if (!changed)
            return entry.written[0];
        return entry.codes == 1 ? strings[0] : '[' + strings.join(' ') + ']';
    }
    QList<QByteArray> strings;
    for (std::size_t i = 0; i < entry.read.size(); ++i) {
        const Units new_value = readings ? mended(entry.read[i], *readings) : entry.read[i];
        strings << (new_value != entry.read[i] ? upper_hex(new_value) : entry.written[i]);
    }
    return entry.kind == Kind::single ? strings[0] : "[ " + strings.join(' ') + " ]";
}

// Whether the fault can be put into the map: into the last section, at its first entry.
bool fits(Fault fault, const std::vector<Section>& sections) {
    if (fault == Fault::none || fault == Fault::reads_another)
        return true;
    if (sections.empty())
        return false;
    if (fault == Fault::wrong_count || fault == Fault::no_end)
        return true;
    if (sections.back().entries.empty())
        return false;
    const Entry& entry = sections.back().entries.front();
    switch (fault) {
    case Fault::short_array:
        return entry.kind == Kind::array;
    case Fault::backwards_range:
        return entry.kind != Kind::single && entry.codes > 1;
    case Fault::uneven_range:
        return entry.kind != Kind::single;
    default:
        return true;
    }
}

QByteArray entry_text(const Entry& entry, const std::set<Units>* readings, Fault fault) {
    QByteArray low = code_hex(entry.low);
    QByteArray high = code_hex(entry.high);
    QByteArray characters = characters_text(entry, readings);
    switch (fault) {
    case Fault::long_code:
        low = "<0102030405>";
        break;
    case Fault::backwards_range:
        std::swap(low, high);
        break;
    case Fault::uneven_range:
        high = code_hex('\1' + entry.high);
        break;
    case Fault::odd_hex:
        characters = "<2F2>";
        break;
    case Fault::short_array:
        characters = characters.first(characters.lastIndexOf('<')) + ']';
        break;
    default:
        break;
    }
    QByteArray text = low + entry.gap;
    if (entry.kind != Kind::single)
        text += high + entry.gap;
    return text + characters + '\n';
}

QByteArray map_text(const std::vector<Section>& sections, const std::set<Units>* readings,
                    Fault fault) {
    QByteArray text = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    if (fault == Fault::reads_another)
        text += "/Adobe-Identity-UCS usecmap\n";
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        const Fault here = s + 1 == sections.size() ? fault : Fault::none;
        const std::size_t count = section.entries.size() + (here == Fault::wrong_count ? 1 : 0);
        text += section.before + QByteArray::number(qulonglong(count)) + section.gap +
                (section.ranges ? "beginbfrange\n" : "beginbfchar\n");
        for (std::size_t e = 0; e < section.entries.size(); ++e)
            text += entry_text(section.entries[e], readings, e == 0 ? here : Fault::none);
        if (here != Fault::no_end)
            text += section.ranges ? "endbfrange\n" : "endbfchar\n";
    }
    return text + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void check_made_map(FuzzedDataProvider& bytes) {
    const std::vector<Section> sections = MapMaker(bytes).sections();
    const auto chosen = Fault(bytes.ConsumeIntegralInRange(0, int(Fault::count) - 1));
    const Fault fault = bytes.ConsumeBool() && fits(chosen, sections) ? chosen : Fault::none;
    const QByteArray map = map_text(sections, nullptr, fault);
    const QString shown = QString::fromLatin1(map);
    const MendedCmap mend = mend_to_unicode_cmap(map);
    if (fault != Fault::none) {
        FUZZ_CHECK(mend.outcome == MendedCmap::Outcome::unreadable && !mend.reason.isEmpty(), shown,
                   QStringLiteral("fault %1 not refused").arg(int(fault)));
        return;
    }
    FUZZ_CHECK(mend.outcome != MendedCmap::Outcome::unreadable, shown, mend.reason);
    std::set<Units> readings;
    for (const Section& section : sections)
        for (const Entry& entry : section.entries)
            for (int k = 0; k < entry.codes; ++k)
                readings.insert(entry.value(k));
    const QByteArray expected = map_text(sections, &readings, Fault::none);
    if (expected == map) {
        FUZZ_CHECK(mend.outcome == MendedCmap::Outcome::unchanged, shown,
                   QString::fromLatin1(mend.text));
        return;
    }
    FUZZ_CHECK(mend.outcome == MendedCmap::Outcome::mended && mend.text == expected, shown,
               QStringLiteral("mended:\n%1\nexpected:\n%2")
                   .arg(QString::fromLatin1(mend.text), QString::fromLatin1(expected)));
}

// Any text at all: what is mended stays mended, and what is refused says why.
void check_map_as_it_stands(const QByteArray& map) {
    const MendedCmap mend = mend_to_unicode_cmap(map);
    const QString shown = QString::fromLatin1(map);
    switch (mend.outcome) {
    case MendedCmap::Outcome::unchanged:
        FUZZ_CHECK(mend.text.isEmpty() && mend.reason.isEmpty(), shown, mend.reason);
        break;
    case MendedCmap::Outcome::mended:
        FUZZ_CHECK(mend_to_unicode_cmap(mend.text).outcome == MendedCmap::Outcome::unchanged, shown,
                   QString::fromLatin1(mend.text));
        break;
    case MendedCmap::Outcome::unreadable:
        FUZZ_CHECK(!mend.reason.isEmpty() && mend.text.isEmpty(), shown, mend.reason);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] >= 0x20) {
        check_map_as_it_stands(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        return 0;
    }
    FuzzedDataProvider bytes(data, size);
    check_made_map(bytes);
    return 0;
}
