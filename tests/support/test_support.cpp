// Tests of the text, number and random services that every reader of a box or a question relies
// on: their edge rules decide what a question text reads as.

#include "support/random.h"
#include "support/text.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <climits>
#include <optional>

namespace {
// A character outside the 16-bit plane: two units, which no search may split.
const QString face = QString::fromUcs4(U"\U0001F600");
// This is the low half alone. Searches that start before the pair step over it whole and never
// match it, but a search told to start on it (start 3 in "a" + face + "b") does match it.
const QString low_half = QString(face.at(1));
} // namespace

// Search positions are 1-based, and -1 means not found. Random rows use fixed seeds, so their
// draws repeat from run to run.
class TestSupport : public QObject {
    Q_OBJECT

  private slots:
    void integer_value_of_text_data();
    void integer_value_of_text();
    void whole_number_data();
    void whole_number();
    void tidied_box_text_data();
    void tidied_box_text();
    void decimal_text_of_integer_data();
    void decimal_text_of_integer();
    void text_of_real_data();
    void text_of_real();
    void left_and_right_parts_data();
    void left_and_right_parts();
    void first_position_data();
    void first_position();
    void last_position_data();
    void last_position();
    void random_bounds_data();
    void random_bounds();
    void random_draw_advances_once();
    void random_seeding_repeats_and_clock_differs();
};

// text_to_int skips leading blanks, takes one optional sign, reads ASCII and full-width digits,
// and stops at the first other character. Text with nothing readable gives 0, and values past the
// int range wrap modulo 2^32 rather than clamping.
void TestSupport::integer_value_of_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("letters") << QString("abc") << 0;
    QTest::newRow("leading space") << QString(" 12") << 12;
    QTest::newRow("every blank") << QString("\t\n\v\f\r 9") << 9;
    QTest::newRow("trailing letter") << QString("12a") << 12;
    QTest::newRow("stops at a space") << QString("12 34") << 12;
    QTest::newRow("decimal point") << QString("3.7") << 3;
    QTest::newRow("minus") << QString("-5") << -5;
    QTest::newRow("plus") << QString("+7") << 7;
    QTest::newRow("exponent") << QString("1e3") << 1;
    QTest::newRow("sign then space") << QString("- 5") << 0;
    QTest::newRow("two signs") << QString("--5") << 0;
    QTest::newRow("sign alone") << QString("-") << 0;
    QTest::newRow("full-width digits") << QString("１２") << 12;
    QTest::newRow("full-width minus") << QString("－１２") << -12;
    QTest::newRow("full-width plus") << QString("＋７") << 7;
    QTest::newRow("mixed widths") << QString("１2３") << 123;
    QTest::newRow("ideographic space") << QString("　12") << 12;
    QTest::newRow("ideographic space ends digits") << QString("1　2") << 1;
    QTest::newRow("full-width letter") << QString("ａ1") << 0;
    QTest::newRow("other script digit") << QString("٣") << 0;
    QTest::newRow("superscript digit") << QString("²") << 0;
    QTest::newRow("times sign") << QString("×3") << 0;
    QTest::newRow("largest") << QString("2147483647") << INT_MAX;
    // 2147483648 is 2^31 and wraps to INT_MIN; -2147483649 wraps up to INT_MAX.
    QTest::newRow("one past largest wraps") << QString("2147483648") << INT_MIN;
    QTest::newRow("smallest") << QString("-2147483648") << INT_MIN;
    QTest::newRow("one below smallest wraps") << QString("-2147483649") << INT_MAX;
    QTest::newRow("2^32 wraps to 0") << QString("4294967296") << 0;
    QTest::newRow("2^32 + 1") << QString("4294967297") << 1;
    // -4294967295 is -(2^32 - 1), which wraps to 1.
    QTest::newRow("minus 2^32 - 1") << QString("-4294967295") << 1;
    // 99999999999 - 23 × 4294967296 = 1215752191, which lies below 2^31 and so stays positive.
    QTest::newRow("eleven digits") << QString("99999999999") << 1215752191;
    QTest::newRow("leading zeros") << QString("0007") << 7;
}

void TestSupport::integer_value_of_text() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(text_to_int(text), value);
    // A piece cut out of a longer text reads the same as the text on its own.
    const QString framed = QStringLiteral("[") + text + QStringLiteral("]");
    // mid(1, text.size()) is exactly the original text inside the brackets.
    QCOMPARE(text_to_int(QStringView(framed).mid(1, text.size())), value);
}

// Unlike text_to_int, whole_number_value needs the whole text to be one integer. Blanks may
// surround it (ASCII and ideographic ones, but not the no-break space), and one sign may lead.
// Anything else, including a value outside the int range, gives no value rather than a wrapped
// one.
void TestSupport::whole_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("value");
    const std::optional<int> none;

    QTest::newRow("digits") << QString("17") << std::optional(17);
    QTest::newRow("spaces around") << QString(" 17 ") << std::optional(17);
    QTest::newRow("every blank around") << QString("\t\n\v 17\f\r ") << std::optional(17);
    QTest::newRow("ideographic spaces around") << QString("　17　") << std::optional(17);
    QTest::newRow("plus") << QString("+17") << std::optional(17);
    QTest::newRow("leading zero") << QString("017") << std::optional(17);
    QTest::newRow("full-width digits") << QString("１７") << std::optional(17);
    QTest::newRow("full-width plus") << QString("＋１７") << std::optional(17);
    QTest::newRow("mixed widths") << QString("1７") << std::optional(17);
    QTest::newRow("minus") << QString("-17") << std::optional(-17);
    QTest::newRow("full-width minus") << QString("－１７") << std::optional(-17);
    QTest::newRow("zero") << QString("0") << std::optional(0);
    QTest::newRow("minus zero") << QString("-0") << std::optional(0);
    // A hundred thousand leading zeros must neither overflow nor be refused, since they add
    // nothing to the value.
    QTest::newRow("a hundred thousand leading zeros")
        << QString(100000, u'0') + "5" << std::optional(5);
    QTest::newRow("largest") << QString("2147483647") << std::optional(INT_MAX);
    QTest::newRow("smallest") << QString("-2147483648") << std::optional(INT_MIN);
    QTest::newRow("one past largest") << QString("2147483648") << none;
    QTest::newRow("one below smallest") << QString("-2147483649") << none;
    QTest::newRow("2^32 + 17, no wrapping") << QString("4294967313") << none;
    QTest::newRow("2^64 + 17, no wrapping") << QString("18446744073709551633") << none;
    // A long run of digits is refused as too large; it is not wrapped.
    QTest::newRow("a hundred thousand digits") << QString(100000, u'9') << none;
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("blanks only") << QString(" \t　") << none;
    QTest::newRow("sign alone") << QString("-") << none;
    QTest::newRow("sign then space") << QString("- 17") << none;
    QTest::newRow("two signs") << QString("+-17") << none;
    QTest::newRow("sign behind") << QString("17-") << none;
    QTest::newRow("decimal point") << QString("17.9") << none;
    QTest::newRow("decimal point, zero fraction") << QString("17.0") << none;
    QTest::newRow("space inside") << QString("17 5") << none;
    QTest::newRow("letters behind") << QString("17abc") << none;
    QTest::newRow("one letter behind") << QString("12a") << none;
    QTest::newRow("letter before") << QString("a12") << none;
    QTest::newRow("exponent") << QString("1e3") << none;
    QTest::newRow("thousands separator") << QString("1,000") << none;
    QTest::newRow("full-width letter behind") << QString("１７ａ") << none;
    // U+00A0 is not among the blanks that are trimmed, so it counts as a trailing character.
    QTest::newRow("no-break space is no blank") << QString("17\u00A0") << none;
    QTest::newRow("NUL behind") << QString("17") + QChar(0) << none;
    QTest::newRow("other script digit") << QString("٣") << none;
    QTest::newRow("superscript digit") << QString("²") << none;
}

void TestSupport::whole_number() {
    QFETCH(QString, text);
    QFETCH(std::optional<int>, value);
    QCOMPARE(whole_number_value(text), value);
    // Digits framing a piece cut out of a longer text are not part of it.
    const QString framed = QStringLiteral("7") + text + QStringLiteral("7");
    // A reader that ran past the view would meet a 7 and read a larger number, so a wrong bound
    // shows up as a wrong value.
    QCOMPARE(whole_number_value(QStringView(framed).mid(1, text.size())), value);
}

// The tidying of the integer boxes, as a rule on texts; the window test drives it by hand.
void TestSupport::tidied_box_text_data() {
    // The tidied text keeps ASCII digits only, drops a plus and leading blanks, and shows zero as
    // empty. A value past the 32-bit range is clamped to INT_MAX or INT_MIN, where text_to_int
    // would wrap it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tidied");
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    // Reading stops at the first character that cannot continue the number, so "1-2" keeps "1".
    QTest::newRow("stops at the second minus") << "1-2"
                                               << "1";
    QTest::newRow("plus sign dropped") << "+5"
                                       << "5";
    QTest::newRow("leading space") << " 12"
                                   << "12";
    QTest::newRow("leading tab and line feed") << "\t\n12"
                                               << "12";
    QTest::newRow("negative kept") << "-4"
                                   << "-4";
    QTest::newRow("negative with zeros") << "-004"
                                         << "-4";
    // Zero tidies to the empty text however it is written, with or without a sign or extra zeros.
    QTest::newRow("zero is empty") << "0"
                                   << "";
    QTest::newRow("zeros are empty") << "00"
                                     << "";
    QTest::newRow("minus zero is empty") << "-0"
                                         << "";
    QTest::newRow("lone minus is empty") << "-"
                                         << "";
    QTest::newRow("double minus is empty") << "--3"
                                           << "";
    QTest::newRow("sign then space is empty") << "- 5"
                                              << "";
    QTest::newRow("letters are empty") << "abc"
                                       << "";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("trailing letters cut") << "12abc"
                                          << "12";
    // Full-width digits, which text_to_int and whole_number_value both read, are not read here and
    // leave nothing.
    QTest::newRow("full-width digits are not digits here") << "１２"
                                                           << "";
    QTest::newRow("largest 32-bit") << "2147483647"
                                    << "2147483647";
    // From one past the limit upward, even beyond 64 bits, the text clamps to the nearer end of
    // the int range.
    QTest::newRow("just above 32 bits") << "2147483648"
                                        << "2147483647";
    QTest::newRow("far above 32 bits") << "99999999999"
                                       << "2147483647";
    QTest::newRow("beyond 64 bits") << "123456789012345678901234567890"
                                    << "2147483647";
    QTest::newRow("smallest 32-bit") << "-2147483648"
                                     << "-2147483648";
    QTest::newRow("below 32 bits") << "-2147483649"
                                   << "-2147483648";
    QTest::newRow("far below 64 bits") << "-123456789012345678901234567890"
                                       << "-2147483648";
}

void TestSupport::tidied_box_text() {
    QFETCH(QString, text);
    QFETCH(QString, tidied);
    QCOMPARE(tidied_integer_text(text), tidied);
}

void TestSupport::decimal_text_of_integer_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << QString("0");
    QTest::newRow("one digit") << 7 << QString("7");
    QTest::newRow("round") << 100 << QString("100");
    QTest::newRow("negative") << -5 << QString("-5");
    QTest::newRow("largest") << INT_MAX << QString("2147483647");
    QTest::newRow("smallest") << INT_MIN << QString("-2147483648");
}

void TestSupport::decimal_text_of_integer() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(int_to_text(value), text);

    // write_int_text writes into a buffer supplied by the caller and returns the count of units it
    // wrote. Eleven units is enough for INT_MIN's sign and ten digits, and the text must match
    // int_to_text.
    char16_t buffer[11];
    const qsizetype n = write_int_text(value, buffer);
    QCOMPARE(QStringView(buffer, n).toString(), text);
}

// The rows follow %.13g formatting: at most 13 significant digits, trailing zeros and a bare point
// dropped, and exponent form once the whole part needs more than 13 digits.
void TestSupport::text_of_real_data() {
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 6.0 << QString("6");
    QTest::newRow("three point zero") << 3.0 << QString("3");
    QTest::newRow("negative half") << -0.5 << QString("-0.5");
    QTest::newRow("negative two and a half") << -2.5 << QString("-2.5");
    QTest::newRow("tenth") << 0.1 << QString("0.1");
    QTest::newRow("zero") << 0.0 << QString("0");
    QTest::newRow("large whole") << 100000.0 << QString("100000");
    QTest::newRow("largest int") << 2147483647.0 << QString("2147483647");
    QTest::newRow("thirteen digits") << 1234567890123.0 << QString("1234567890123");
    QTest::newRow("fourteen digits drop the fraction")
        << 1234567890123.4 << QString("1234567890123");
    // 0.1234567890123|6 rounds up on its 14th digit to 0.1234567890124.
    QTest::newRow("rounded to 13 digits") << 0.12345678901236 << QString("0.1234567890124");
    // Rounding 1.99999999999996 to 13 digits gives 2.000000000000, which drops to "2".
    QTest::newRow("rounding up to a whole") << 1.99999999999996 << QString("2");
    // 12345678901234 has 14 digits, one more than the precision, so it is written in exponent form
    // with 13 significant digits.
    QTest::newRow("fourteen-digit whole takes the exponent")
        << 12345678901234.0 << QString("1.234567890123e+13");
}

void TestSupport::text_of_real() {
    QFETCH(double, real);
    QFETCH(QString, text);
    QCOMPARE(real_to_text(real), text);
}

// left_part takes the first n units and right_part the last n. An n at or below 0 gives empty, and
// an n past the length gives the whole text.
void TestSupport::left_and_right_parts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    const QString q("12+7=");
    QTest::newRow("zero") << q << 0 << QString() << QString();
    QTest::newRow("negative") << q << -3 << QString() << QString();
    QTest::newRow("some") << q << 2 << QString("12") << QString("7=");
    QTest::newRow("whole length") << q << 5 << q << q;
    QTest::newRow("beyond the length") << q << 10 << q << q;
    QTest::newRow("empty text") << QString() << 3 << QString() << QString();
    // × is one UTF-16 unit, so n counts it as one.
    QTest::newRow("keeps the times sign whole")
        << QString("5×3=") << 2 << QString("5×") << QString("3=");
}

void TestSupport::left_and_right_parts() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(left_part(QStringView(text), n).toString(), left);
    QCOMPARE(right_part(QStringView(text), n).toString(), right);
}

// A start below 1 counts as 1, and a start past the length finds nothing. ignore_case folds the
// ASCII letters A to Z only.
void TestSupport::first_position_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("ignore_case");
    QTest::addColumn<int>("position");

    QTest::newRow("times sign") << QString("5×3=") << QString("×") << 1 << false << 2;
    QTest::newRow("absent minus") << QString("5×3=") << QString("-") << 1 << false << -1;
    QTest::newRow("divide is not times") << QString("5×3=") << QString("÷") << 1 << false << -1;
    QTest::newRow("two units") << QString("5×3=") << QString("3=") << 1 << false << 3;
    QTest::newRow("start below one") << QString("3-4-5=") << QString("-") << -7 << false << 2;
    QTest::newRow("start zero") << QString("3-4-5=") << QString("-") << 0 << false << 2;
    QTest::newRow("start on a match") << QString("3-4-5=") << QString("-") << 2 << false << 2;
    QTest::newRow("start past a match") << QString("3-4-5=") << QString("-") << 3 << false << 4;
    QTest::newRow("start past the last") << QString("3-4-5=") << QString("-") << 5 << false << -1;
    // Start 6 is the last unit of a six-unit text and is still searched.
    QTest::newRow("start on the last unit") << QString("3-4-5=") << QString("=") << 6 << false << 6;
    QTest::newRow("start beyond the length")
        << QString("3-4-5=") << QString("=") << 7 << false << -1;
    QTest::newRow("marker longer than the rest")
        << QString("3-4") << QString("4=") << 1 << false << -1;
    // In "aaa" the first "aa" that starts at or after start wins, even though a second one
    // overlaps it.
    QTest::newRow("overlapping text") << QString("aaa") << QString("aa") << 1 << false << 1;
    QTest::newRow("empty marker, empty text") << QString() << QString() << 1 << false << -1;
    // An empty marker gives 1 whenever the text is non-empty and start lies within it, even at
    // start 3. Past the end, or in an empty text, it gives -1.
    QTest::newRow("empty marker") << QString("abc") << QString() << 1 << false << 1;
    QTest::newRow("empty marker, start inside") << QString("abc") << QString() << 3 << false << 1;
    QTest::newRow("empty marker, start beyond") << QString("abc") << QString() << 4 << false << -1;
    QTest::newRow("case differs") << QString("ABC") << QString("b") << 1 << false << -1;
    QTest::newRow("ignore case") << QString("ABC") << QString("b") << 1 << true << 2;
    QTest::newRow("ignore case, lower in text")
        << QString("xyz") << QString("YZ") << 1 << true << 2;
    QTest::newRow("ignore case keeps times and divide apart")
        << QString("5×3=") << QString("÷") << 1 << true << -1;
    QTest::newRow("ignore case folds only A to Z")
        << QString("a[") << QString("{") << 1 << true << -1;
    QTest::newRow("ignore case leaves accented letters")
        << QString("ÀB") << QString("à") << 1 << true << -1;
    QTest::newRow("never inside a pair")
        << QString("a") + face + "b" << low_half << 1 << false << -1;
    QTest::newRow("a pair found whole") << QString("a") + face + "b" << face << 1 << false << 2;
    // The pair counts as two units, so the "b" after it is at position 3.
    QTest::newRow("after a pair") << face + "b" << QString("b") << 1 << false << 3;
    QTest::newRow("boundaries count from the start")
        << QString("a") + face + "b" << low_half << 3 << false << 3;
}

void TestSupport::first_position() {
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(int, start);
    QFETCH(bool, ignore_case);
    QFETCH(int, position);
    QCOMPARE(find_first(QStringView(text), QStringView(marker), start, ignore_case), position);
}

// A given start ends the region searched: the match must lie wholly within the first start - 1
// units. With no start, the whole text is searched, and a start past the length also searches the
// whole text. In "3-4-5=", start 4 keeps "3-4" and finds 2.
void TestSupport::last_position_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<std::optional<int>>("start");
    QTest::addColumn<bool>("ignore_case");
    QTest::addColumn<int>("position");

    const std::optional<int> whole;
    const QString q("3-4-5=");
    QTest::newRow("whole text") << q << QString("-") << whole << false << 4;
    QTest::newRow("start 4 keeps 3-4") << q << QString("-") << std::optional(4) << false << 2;
    QTest::newRow("start 5 keeps 3-4-") << q << QString("-") << std::optional(5) << false << 4;
    QTest::newRow("start 2 keeps 3") << q << QString("-") << std::optional(2) << false << -1;
    QTest::newRow("start 1") << q << QString("-") << std::optional(1) << false << -1;
    QTest::newRow("start below one") << q << QString("-") << std::optional(-3) << false << -1;
    QTest::newRow("start beyond the length")
        << q << QString("-") << std::optional(100) << false << 4;
    QTest::newRow("occurrence must fit the region")
        << QString("5×3=") << QString("3=") << std::optional(4) << false << -1;
    QTest::newRow("occurrence fits the region")
        << QString("5×3=") << QString("3=") << std::optional(5) << false << 3;
    // In "aaaa" the last "aa" starts at 3.
    QTest::newRow("overlapping text") << QString("aaaa") << QString("aa") << whole << false << 3;
    QTest::newRow("second times sign") << QString("12×3×4") << QString("×") << whole << false << 5;
    QTest::newRow("absent") << QString("12×3×4") << QString("÷") << whole << false << -1;
    QTest::newRow("empty marker, empty text") << QString() << QString() << whole << false << -1;
    QTest::newRow("empty marker") << QString("abc") << QString() << whole << false << 1;
    // An empty marker gives 1 when the region holds at least one unit. Start 1 leaves an empty
    // region, so the result is -1.
    QTest::newRow("empty marker, start 1")
        << QString("abc") << QString() << std::optional(1) << false << -1;
    QTest::newRow("empty marker, start 2")
        << QString("abc") << QString() << std::optional(2) << false << 1;
    QTest::newRow("case differs") << QString("aXbx") << QString("X") << whole << false << 2;
    // With ignore_case, the later lowercase x at 4 is the last match.
    QTest::newRow("ignore case") << QString("aXbx") << QString("X") << whole << true << 4;
    QTest::newRow("never inside a pair") << face + face << low_half << whole << false << -1;
}

void TestSupport::last_position() {
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(std::optional<int>, start);
    QFETCH(bool, ignore_case);
    QFETCH(int, position);
    QCOMPARE(find_last(QStringView(text), QStringView(marker), start, ignore_case), position);
}

// random_between swaps bounds given in reverse and never returns below 0. A negative low is raised
// to 0, so -5..-1 gives only 0, and INT_MIN..INT_MAX gives 0..INT_MAX.
void TestSupport::random_bounds_data() {
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");

    QTest::newRow("equal bounds") << 3 << 3 << 3 << 3;
    QTest::newRow("negative low to zero") << -2 << 0 << 0 << 0;
    QTest::newRow("both negative") << -5 << -1 << 0 << 0;
    QTest::newRow("negative low") << -5 << 5 << 0 << 5;
    QTest::newRow("swapped") << 5 << 1 << 1 << 5;
    QTest::newRow("swapped with a negative") << 4 << -3 << 0 << 4;
    QTest::newRow("two values") << 0 << 1 << 0 << 1;
    // The span here is three, so INT_MAX itself must turn up among the draws.
    QTest::newRow("top of the range") << INT_MAX - 2 << INT_MAX << INT_MAX - 2 << INT_MAX;
    QTest::newRow("whole range") << INT_MIN << INT_MAX << 0 << INT_MAX;
}

void TestSupport::random_bounds() {
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, least);
    QFETCH(int, most);
    // A fixed seed makes the 2000 draws the same on every run, so once the spread check passes it
    // cannot fail by chance.
    seed_random(20240601);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random_between(lo, hi);
        QVERIFY2(v >= least && v <= most, qPrintable(QString::number(v)));
        seen.insert(v);
    }
    // The span is computed in qint64 because the whole-range row's INT_MAX - 0 + 1 overflows int.
    const qint64 span = qint64(most) - least + 1;
    // Small ranges must reach every value; wide ones must at least spread.
    if (span <= 6)
        QCOMPARE(seen.size(), qsizetype(span));
    else
        QVERIFY(seen.size() > 1900);
}

// Each draw moves the generator on by exactly one step, whatever its range. After seed 7, a draw
// over 5..2000000 in place of the first one over 0..100 leaves the next two draws unchanged.
void TestSupport::random_draw_advances_once() {
    seed_random(7);
    random_between(0, 100);
    const int second = random_between(0, 100);
    const int third = random_between(0, 100);

    // A draw over another range in between consumes exactly one step as well.
    seed_random(7);
    random_between(5, 2000000);
    QCOMPARE(random_between(0, 100), second);
    QCOMPARE(random_between(0, 100), third);
}

// The same seed must give the same eight draws. The 5 ms pause lets the clock move between the two
// seedings, whose draws must then differ.
void TestSupport::random_seeding_repeats_and_clock_differs() {
    const auto draws = [] {
        QList<int> out;
        for (int i = 0; i < 8; ++i)
            out.append(random_between(0, 1000000));
        return out;
    };
    seed_random(99);
    const QList<int> first = draws();
    seed_random(99);
    QCOMPARE(draws(), first);

    seed_random_from_clock();
    const QList<int> run_one = draws();
    QThread::msleep(5);
    seed_random_from_clock();
    QVERIFY(draws() != run_one);
}

// No GUI is needed: these services run under a core application only.
QTEST_GUILESS_MAIN(TestSupport)
#include "test_support.moc"
