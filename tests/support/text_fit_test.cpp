// The fitting of a text across the sheet (the title, a section heading) into its cell: a text
// that fits keeps its size, one a little too wide is made smaller on one line, one far too wide
// takes two lines; each as large as its cell allows and never wider or taller than the cell.

#include "support/text_fit.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

// The title row of the sheet: 720 pixels across and 40 high, the title bold at 26 pixels.
constexpr double row_width = 720.0;
constexpr double row_height = 40.0;
constexpr double margin = 3.0;

QFont title_font() {
    QFont font;
    font.setPixelSize(26);
    font.setBold(true);
    return font;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void a_text_across_the_sheet_fits_its_cell_data();
    void a_text_across_the_sheet_fits_its_cell();
};

void TextFitTest::a_text_across_the_sheet_fits_its_cell_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("least_scale");
    QTest::addColumn<double>("most_scale");
    const QString ideographs = QStringLiteral("小学数学口算练习");
    QTest::newRow("today's title") << QStringLiteral("小学数学题题库") << 1 << 1.0 << 1.0;
    QTest::newRow("empty") << QString() << 1 << 1.0 << 1.0;
    QTest::newRow("a little too wide") << ideographs.repeated(5) << 1 << 0.6 << 0.99;
    QTest::newRow("far too wide") << ideographs.repeated(8) << 2 << 0.3 << 0.6;
    QTest::newRow("200 characters") << ideographs.repeated(25) << 2 << 0.05 << 0.6;
    QTest::newRow("words") << QStringLiteral("Mental arithmetic, ").repeated(8) << 2 << 0.3 << 0.6;
    // Digits have no place to break: one line, however small, rather than a cut.
    QTest::newRow("nowhere to break")
        << QStringLiteral("1234567890").repeated(12) << 1 << 0.05 << 0.6;
}

// Every line fits inside the margins at its scale and the lines fit the row's height; the text is
// all there; and the scale is the largest that fits, or the largest two lines may take.
void TextFitTest::a_text_across_the_sheet_fits_its_cell() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(double, least_scale);
    QFETCH(double, most_scale);
    const QFont font = title_font();
    const QFontMetricsF metrics(font);
    const FittedLines fitted = fit_lines(font, text, row_width, row_height, margin, nullptr);

    QCOMPARE(fitted.lines.size(), lines);
    QVERIFY2(fitted.scale >= least_scale && fitted.scale <= most_scale,
             qPrintable(QString::number(fitted.scale)));
    QCOMPARE(fitted.lines.join(QString()).remove(u' '), QString(text).remove(u' '));
    double widest = 0.0;
    for (const QString& line : fitted.lines)
        widest = std::max(widest, metrics.horizontalAdvance(line) * fitted.scale);
    const double room = row_width - 2.0 * margin;
    const double tall = metrics.height() * fitted.scale * double(lines);
    QVERIFY2(widest <= (fitted.scale == 1.0 ? row_width - 2.0 : room),
             qPrintable(QStringLiteral("%1 wide in %2").arg(widest).arg(room)));
    QVERIFY2(tall <= row_height, qPrintable(QStringLiteral("%1 tall").arg(tall)));
    if (fitted.scale < 1.0) {
        const bool as_large_as_may_be = widest >= 0.95 * room || tall >= 0.95 * row_height ||
                                        (lines == 2 && fitted.scale == FittedLines::wrap_share);
        QVERIFY2(
            as_large_as_may_be,
            qPrintable(
                QStringLiteral("%1 wide, %2 tall at %3").arg(widest).arg(tall).arg(fitted.scale)));
    }
    // Two lines share the text about evenly: neither is wider than the other by more than the
    // widest piece that could move across the break.
    if (lines == 2) {
        const double first = metrics.horizontalAdvance(fitted.lines[0]);
        const double second = metrics.horizontalAdvance(fitted.lines[1]);
        QVERIFY2(std::abs(first - second) <=
                     metrics.horizontalAdvance(QStringLiteral("arithmetic, ")),
                 qPrintable(QStringLiteral("%1 and %2").arg(first).arg(second)));
    }
}

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
