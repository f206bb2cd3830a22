// The program's icon and its name on the desktop: the icon theme's icon when one is installed,
// the same drawing compiled into the program when none is.

#include "app/program_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString app_id = QStringLiteral(MORVANE_APP_ID);

QImage window_icon_at(int size) {
    return QApplication::windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class ProgramIdentityTest : public QObject {
    Q_OBJECT
  private slots:
    void compiled_in_icon_where_no_theme_has_it();
    void installed_icon_comes_first();
    void desktop_entry_is_named_by_the_app_id();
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

QTEST_MAIN(ProgramIdentityTest)
#include "program_identity_test.moc"
