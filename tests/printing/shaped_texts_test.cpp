// The cells' texts shaped once for a job and drawn again from the shapes stand where Qt's own
// drawing of the text in the cell puts them, to the pixel, for every alignment a cell has, the
// second time as the first.

#include "printing/shaped_texts.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QImage blank_page() {
    QImage page(270, 150, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    return page;
}

// Cells wide enough for every text, at whole and at fractional places.
const QList<QRectF> cells = {QRectF(10.5, 10, 240, 40), QRectF(30, 80.25, 220.5, 60)};

} // namespace

class ShapedTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void texts_stand_where_qt_draws_them_data();
    void texts_stand_where_qt_draws_them();
};

void ShapedTextsTest::texts_stand_where_qt_draws_them_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("flags");
    const int centred = Qt::AlignCenter;
    QTest::newRow("a question, centred") << "12+34=" << 18 << false << centred;
    QTest::newRow("a remainder, centred") << "17÷5=3……2" << 26 << false << centred;
    QTest::newRow("the title, bold") << "小学数学题题库" << 26 << true << centred;
    QTest::newRow("left") << "序号" << 18 << false << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right") << "99" << 34 << false << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("top") << "3+（　）=7" << 20 << false << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("bottom") << "Anna Li" << 22 << true << int(Qt::AlignLeft | Qt::AlignBottom);
}

void ShapedTextsTest::texts_stand_where_qt_draws_them() {
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(int, flags);
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);

    QImage by_qt = blank_page();
    {
        QPainter painter(&by_qt);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        for (const QRectF& cell : cells)
            painter.drawText(cell, flags, text);
    }
    QImage shaped = blank_page();
    {
        QPainter painter(&shaped);
        painter.setPen(Qt::blue);
        ShapedTexts texts(&shaped);
        for (const QRectF& cell : cells)
            texts.draw(painter, cell, flags, text, font);
        QCOMPARE(texts.width(text, font), QFontMetricsF(font, &shaped).horizontalAdvance(text));
    }
    QVERIFY(by_qt != blank_page());
    QCOMPARE(shaped, by_qt);
}

QTEST_MAIN(ShapedTextsTest)
#include "shaped_texts_test.moc"
