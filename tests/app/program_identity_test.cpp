// The program's icon and its name on the desktop: the icon theme's icon when one is installed,
// the same drawing compiled into the program when none is; the faces its texts are drawn in.

#include "app/program_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {
const QString app_id = QStringLiteral(MORVANE_APP_ID);

QImage window_icon_at(int size) {
    return QApplication::windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The family of the face that draws the text in the application's font, as Qt lays it out.
QString face_drawing(const QString& text) {
    QTextLayout layout(text, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 ? runs.front().rawFont().familyName() : QStringLiteral("several");
}
} // namespace

class ProgramIdentityTest : public QObject {
    Q_OBJECT
  private slots:
    void compiled_in_icon_where_no_theme_has_it();
    void installed_icon_comes_first();
    void desktop_entry_is_named_by_the_app_id();
    void han_takes_the_simplified_chinese_face_data();
    void han_takes_the_simplified_chinese_face();
};

void ProgramIdentityTest::compiled_in_icon_where_no_theme_has_it() {
    QIcon::setThemeSearchPaths({});
    set_up_program_identity(*qApp);
    const QImage icon = window_icon_at(32);
    QCOMPARE(icon.size(), QSize(32, 32));
    // The red sum in the middle of the sheet, as the SVG draws it.
    const QColor sum = icon.pixelColor(10, 17);
    QVERIFY2(sum.red() > 150 && sum.green() < 90 && sum.alpha() == 255,
             qPrintable(sum.name(QColor::HexArgb)));
    const QImage drawing = QIcon(QStringLiteral(":/icons/%1.svg").arg(app_id))
                               .pixmap(32)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon, drawing);
}

// A theme with the program's icon in it, as the package installs it, wins over the drawing.
void ProgramIdentityTest::installed_icon_comes_first() {
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QDir hicolor(themes.path());
    QVERIFY(hicolor.mkpath(QStringLiteral("hicolor/32x32/apps")));
    hicolor.cd(QStringLiteral("hicolor"));
    QFile index(hicolor.filePath(QStringLiteral("index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
                "[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    QImage green(32, 32, QImage::Format_ARGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(hicolor.filePath(QStringLiteral("32x32/apps/%1.png").arg(app_id))));

    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    set_up_program_identity(*qApp);
    QCOMPARE(window_icon_at(32), green);
}

void ProgramIdentityTest::desktop_entry_is_named_by_the_app_id() {
    set_up_program_identity(*qApp);
    QCOMPARE(QGuiApplication::desktopFileName(), app_id);
}

void ProgramIdentityTest::han_takes_the_simplified_chinese_face_data() {
    QTest::addColumn<QString>("desktop_face");
    QTest::addColumn<QString>("latin_face");

    // Qt's own default, a name fontconfig stands behind, not a face: the CJK face draws it all.
    QTest::newRow("Sans Serif") << QStringLiteral("Sans Serif")
                                << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("a face without Han")
        << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("a Japanese desktop's face")
        << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("Noto Sans CJK SC");
}

// Whatever the desktop's face, Han is drawn in the simplified-Chinese one at the desktop's size.
void ProgramIdentityTest::han_takes_the_simplified_chinese_face() {
    QFETCH(QString, desktop_face);
    QFETCH(QString, latin_face);

    QApplication::setFont(QFont(desktop_face, 13));
    set_up_program_identity(*qApp);
    QCOMPARE(QApplication::font().pointSize(), 13);
    QCOMPARE(face_drawing(QStringLiteral("小学数学题题库")), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(face_drawing(QStringLiteral("12+34=")), latin_face);
}

QTEST_MAIN(ProgramIdentityTest)
#include "program_identity_test.moc"
