// The mend of a font's ToUnicode map, on maps as Qt writes them: which characters change, how a
// range is written out, and the maps it refuses to read.

#include "printing/to_unicode_cmap.h"

#include <QTest>

namespace {

// A ToUnicode map as Qt writes one, around the given sections.
QByteArray qt_map(const QByteArray& sections) {
    // The rows vary only in the sections, so every expected map and every mended map is compared
    // whole, header and trailer included. An empty argument gives a map with its codespace range
    // and no bfchar or bfrange section at all.
    return "/CIDInit /ProcSet findresource begin\n"
           "12 dict begin\n"
           "begincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n"
           "/CMapType 2 def\n"
           "1 begincodespacerange\n"
           "<0000> <FFFF>\n"
           "endcodespacerange\n" +
           sections +
           "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
}

using Outcome = MendedCmap::Outcome;

} // namespace

// Each data slot feeds the test of the same name. The rows are named after the shape of map they
// pin down, so a failing row names that shape.
class ToUnicodeCmapTest : public QObject {
    Q_OBJECT
  private slots:
    void radicals_read_as_their_ideographs_data();
    void radicals_read_as_their_ideographs();
    void maps_it_cannot_read_are_refused_data();
    void maps_it_cannot_read_are_refused();
    void the_table_is_the_unicode_databases_data();
    void the_table_is_the_unicode_databases();
};

// Each row gives the sections placed inside qt_map and the sections expected after the mend. Most
// destinations here are radicals that the mend replaces with their ideographs, as the table test
// at the end fixes them.
void ToUnicodeCmapTest::radicals_read_as_their_ideographs_data() {
    QTest::addColumn<QByteArray>("sections");
    QTest::addColumn<QByteArray>("mended"); // empty: the map stays as it is

    // 小 学 页 日, as Qt wrote them for the title and footer of a sheet.
    QTest::newRow("Qt's array of a range")
        << QByteArray("2 beginbfrange\n<0000> <0000> <0000>\n"
                      "<0001> <0004> [<2F29> <5B66> <2EDA> <2F47> ]\nendbfrange\n")
        << QByteArray("2 beginbfrange\n<0000> <0000> <0000>\n"
                      "<0001> <0004> [<5C0F> <5B66> <9875> <65E5> ]\nendbfrange\n");
    // A bfchar entry maps one code. Only its destination is replaced; the count and the source
    // code stay as written.
    QTest::newRow("one code") << QByteArray("1 beginbfchar\n<0003> <2F08>\nendbfchar\n")
                              << QByteArray("1 beginbfchar\n<0003> <4EBA>\nendbfchar\n");
    // 一丨丶丿乙亅二亠人儿 drawn in that order: ten glyphs whose radicals count up one by one.
    QTest::newRow("a range counting up is written out code by code")
        << QByteArray("1 beginbfrange\n<0010> <0019> <2F00>\nendbfrange\n")
        << QByteArray("1 beginbfrange\n<0010> <0019> [<4E00> <4E28> <4E36> <4E3F> <4E59> <4E85> "
                      "<4E8C> <4EA0> <4EBA> <513F>]\nendbfrange\n");
    // Only the destinations that are radicals change. The first, 0x2EFF, stays as it is, while
    // 0x2F00 and 0x2F01 become 0x4E00 and 0x4E28, so the range is spelled out as an array of
    // three.
    QTest::newRow("a range counting up into the radicals")
        << QByteArray("1 beginbfrange\n<0020> <0022> <2EFF>\nendbfrange\n")
        << QByteArray("1 beginbfrange\n<0020> <0022> [<2EFF> <4E00> <4E28>]\nendbfrange\n");
    // A range whose first and last code agree keeps its range form with a single destination; it
    // does not become a bfchar entry.
    QTest::newRow("a range of one code")
        << QByteArray("1 beginbfrange\n<0005> <0005> <2F47>\nendbfrange\n")
        << QByteArray("1 beginbfrange\n<0005> <0005> <65E5>\nendbfrange\n");
    // 0x2E87's ideograph, 0x20628, lies beyond 0xFFFF. ToUnicode destinations are UTF-16BE, so the
    // destination grows to a surrogate pair of two 16-bit units.
    QTest::newRow("an ideograph beyond 0xFFFF")
        << QByteArray("1 beginbfchar\n<0007> <2E87>\nendbfchar\n")
        << QByteArray("1 beginbfchar\n<0007> <D841DE28>\nendbfchar\n");
    // A destination may hold several characters, here split by a space inside the hex string.
    // Every radical among them is replaced and 0x0041 is kept, and the result comes back as one
    // run of digits without the space.
    QTest::newRow("every radical of a glyph's several characters")
        << QByteArray("1 beginbfchar\n<0007> <2F290041 2F47>\nendbfchar\n")
        << QByteArray("1 beginbfchar\n<0007> <5C0F004165E5>\nendbfchar\n");
    // Lowercase hex digits are read, and a one-byte source code keeps its length. The stroke at
    // 0x31D0 is replaced too, and the new destination is written in uppercase.
    QTest::newRow("a stroke") << QByteArray("1 beginbfchar\n<01> <31d0>\nendbfchar\n")
                              << QByteArray("1 beginbfchar\n<01> <4E00>\nendbfchar\n");
    // Text after % up to the end of its line, and text inside parentheses, hold keywords that are
    // not sections. Both come back byte for byte, and only the real section is mended.
    QTest::newRow("keywords in a comment or a string are no section")
        << QByteArray("% 1 beginbfchar <0001> <2F29> endbfchar\n/Note (1 beginbfchar) def\n"
                      "1 beginbfchar\n<0002> <2F47>\nendbfchar\n")
        << QByteArray("% 1 beginbfchar <0001> <2F29> endbfchar\n/Note (1 beginbfchar) def\n"
                      "1 beginbfchar\n<0002> <65E5>\nendbfchar\n");
    // No destination is a radical, so nothing is rewritten and the outcome is unchanged, not
    // mended.
    QTest::newRow("no radical")
        << QByteArray("2 beginbfrange\n<0000> <0000> <0000>\n"
                      "<0001> <0007> [<0009> <0031> <002F> <0032> <002B> <0033> <003D> ]\n"
                      "endbfrange\n")
        << QByteArray();
    // The font draws ⼩ and 小 apart, and this page drew both.
    QTest::newRow("a radical whose ideograph another glyph reads as")
        << QByteArray("1 beginbfrange\n<0001> <0002> [<2F29> <5C0F>]\nendbfrange\n")
        << QByteArray();
    // 0x2E80 has no equivalent ideograph (see the table test), so the map is left alone rather
    // than refused.
    QTest::newRow("a radical without an equivalent ideograph")
        << QByteArray("1 beginbfchar\n<0001> <2E80>\nendbfchar\n") << QByteArray();
    // A map with no section at all is read without complaint.
    QTest::newRow("no section") << QByteArray() << QByteArray();
}

// Both outcomes must carry an empty reason; a non-empty reason is printed as the failure message.
void ToUnicodeCmapTest::radicals_read_as_their_ideographs() {
    QFETCH(QByteArray, sections);
    QFETCH(QByteArray, mended);

    // Both the input and the expectation are wrapped by qt_map, so the check on mend.text also
    // covers the header and trailer, which must pass through unchanged.
    const MendedCmap mend = mend_to_unicode_cmap(qt_map(sections));
    QVERIFY2(mend.reason.isEmpty(), qPrintable(mend.reason));
    // An empty expectation stands for a map the mend must leave alone. mend.text is not checked in
    // that case.
    if (mended.isEmpty()) {
        QCOMPARE(mend.outcome, Outcome::unchanged);
        return;
    }
    // Mending the output a second time checks that the output is itself readable and leaves
    // nothing to replace.
    QCOMPARE(mend.outcome, Outcome::mended);
    QCOMPARE(mend.text, qt_map(mended));
    // What is mended stays mended.
    QCOMPARE(mend_to_unicode_cmap(mend.text).outcome, Outcome::unchanged);
}

// Each row breaks one rule of the map's syntax. Every such map is refused whole; none is mended in
// part or passed as unchanged.
void ToUnicodeCmapTest::maps_it_cannot_read_are_refused_data() {
    QTest::addColumn<QByteArray>("sections");

    // A usecmap reference is refused even when the map has no section.
    QTest::newRow("a map that reads another") << QByteArray("/Adobe-Identity-UCS usecmap\n");
    // The count before a section must equal its entries: here two are announced and one is given.
    QTest::newRow("a count that is not the entries'")
        << QByteArray("2 beginbfchar\n<0001> <2F29>\nendbfchar\n");
    // The count must be present and be bare digits; a leading plus is refused.
    QTest::newRow("no count") << QByteArray("beginbfchar\n<0001> <2F29>\nendbfchar\n");
    QTest::newRow("a count with a sign")
        << QByteArray("+1 beginbfchar\n<0001> <2F29>\nendbfchar\n");
    // A hex string must have an even number of digits, and nothing but hex digits; either case is
    // read, as the stroke row shows.
    QTest::newRow("an odd number of hex digits")
        << QByteArray("1 beginbfchar\n<0001> <2F2>\nendbfchar\n");
    QTest::newRow("other than hex digits")
        << QByteArray("1 beginbfchar\n<0001> <2G29>\nendbfchar\n");
    // A destination must be whole 16-bit units, so a single byte is refused, and so is an empty
    // destination.
    QTest::newRow("characters of an odd number of bytes")
        << QByteArray("1 beginbfchar\n<0001> <41>\nendbfchar\n");
    QTest::newRow("no characters") << QByteArray("1 beginbfchar\n<0001> <>\nendbfchar\n");
    // A five-byte source code is refused, while one- and two-byte codes are read.
    QTest::newRow("a code of five bytes")
        << QByteArray("1 beginbfchar\n<0102030405> <2F29>\nendbfchar\n");
    // Entries and array items must be hex strings; a name such as /space or /x is refused.
    QTest::newRow("an entry that is not a hex string")
        << QByteArray("1 beginbfchar\n<0001> /space\nendbfchar\n");
    // A range may differ only in its last byte: <0001> to <0101> also changes the byte before it.
    QTest::newRow("a range over more than the last byte")
        << QByteArray("1 beginbfrange\n<0001> <0101> <2F29>\nendbfrange\n");
    QTest::newRow("a range between codes of two lengths")
        << QByteArray("1 beginbfrange\n<01> <0002> <2F29>\nendbfrange\n");
    QTest::newRow("a range that ends before it begins")
        << QByteArray("1 beginbfrange\n<0005> <0001> <2F29>\nendbfrange\n");
    // An array needs one destination for each code of its range; here the range has three codes
    // and the array two entries.
    QTest::newRow("an array shorter than its range")
        << QByteArray("1 beginbfrange\n<0001> <0003> [<2F29> <5B66>]\nendbfrange\n");
    QTest::newRow("an array holding a name")
        << QByteArray("1 beginbfrange\n<0001> <0002> [<2F29> /x]\nendbfrange\n");
    // A base destination that counts up must stay within 16 bits: 0xFFFE and 0xFFFF, then 0x10000
    // for the third code.
    QTest::newRow("a range counting past 0xFFFF")
        << QByteArray("1 beginbfrange\n<0001> <0003> <FFFE>\nendbfrange\n");
    // Section keywords must pair up, and every section, string and hex string must be closed
    // before the map ends.
    QTest::newRow("an end without its beginning") << QByteArray("endbfchar\n");
    QTest::newRow("a section without its end") << QByteArray("1 beginbfchar\n<0001> <2F29>\n");
    QTest::newRow("a string without its end") << QByteArray("/Note (1 beginbfchar\n");
    QTest::newRow("a hex string without its end") << QByteArray("1 beginbfchar\n<0001> <2F29\n");
}

// A refusal must come with a non-empty reason and an empty text.
void ToUnicodeCmapTest::maps_it_cannot_read_are_refused() {
    QFETCH(QByteArray, sections);

    const MendedCmap mend = mend_to_unicode_cmap(qt_map(sections));
    QCOMPARE(mend.outcome, Outcome::unreadable);
    QVERIFY(!mend.reason.isEmpty());
    QVERIFY(mend.text.isEmpty());
}

// equivalent_ideograph is tested on its own: at both ends of the Kangxi radicals, inside a range
// of its source file and at that file's last line. Code points that are already ideographs, plain
// letters, or past the radicals give 0.
void ToUnicodeCmapTest::the_table_is_the_unicode_databases_data() {
    QTest::addColumn<uint>("code_point");
    QTest::addColumn<uint>("ideograph"); // 0: none

    QTest::newRow("⼩ KANGXI RADICAL SMALL") << 0x2F29u << 0x5C0Fu;
    QTest::newRow("⽇ KANGXI RADICAL SUN") << 0x2F47u << 0x65E5u;
    QTest::newRow("⻚ CJK RADICAL C-SIMPLIFIED LEAF") << 0x2EDAu << 0x9875u;
    QTest::newRow("⼀ the first Kangxi radical") << 0x2F00u << 0x4E00u;
    QTest::newRow("⿕ the last Kangxi radical") << 0x2FD5u << 0x9FA0u;
    QTest::newRow("⺍ inside a range of the file") << 0x2E8Du << 0x5C0Fu;
    QTest::newRow("⺇ an ideograph beyond 0xFFFF") << 0x2E87u << 0x20628u;
    QTest::newRow("㇡ the file's last line") << 0x31E1u << 0x2010Eu;
    QTest::newRow("⺀ a radical without an equivalent") << 0x2E80u << 0u;
    QTest::newRow("小 itself") << 0x5C0Fu << 0u;
    QTest::newRow("A") << 0x41u << 0u;
    QTest::newRow("beyond the Kangxi radicals") << 0x2FD6u << 0u;
}

void ToUnicodeCmapTest::the_table_is_the_unicode_databases() {
    QFETCH(uint, code_point);
    QFETCH(uint, ideograph);
    // The result is cast to uint because QCOMPARE needs both sides to be of one type.
    QCOMPARE(uint(equivalent_ideograph(code_point)), ideograph);
}

// No application object is created; these tests work only on byte arrays and code points.
QTEST_APPLESS_MAIN(ToUnicodeCmapTest)
#include "to_unicode_cmap_test.moc"
