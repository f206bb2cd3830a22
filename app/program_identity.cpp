#include "app/program_identity.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>

namespace {

// The icon the package installs in the hicolor theme; the same drawing is compiled in for a
// program that runs where it was built.
QIcon program_icon() {
    return QIcon::fromTheme(QStringLiteral(MORVANE_APP_ID),
                            QIcon(QStringLiteral(":/icons/" MORVANE_APP_ID ".svg")));
}

bool writes_han(const QString& family) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::SimplifiedChinese) ||
           systems.contains(QFontDatabase::TraditionalChinese) ||
           systems.contains(QFontDatabase::Japanese) || systems.contains(QFontDatabase::Korean);
}

// Chinese characters take the simplified-Chinese forms whatever the locale and the desktop's
// face: for a face that has no Han, fontconfig picks one by the locale (the Japanese face under a
// C locale), and a desktop face that has Han (a Japanese one) would draw it itself. So the
// desktop's faces without Han stay in front, at the desktop's size, and those with Han give way.
void prefer_simplified_chinese(QApplication& application) {
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    families.removeIf(writes_han);
    families.append(QStringLiteral("Noto Sans CJK SC"));
    font.setFamilies(families);
    application.setFont(font);
}

} // namespace

void set_up_program_identity(QApplication& application) {
    // A Wayland desktop finds the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVANE_APP_ID));
    application.setWindowIcon(program_icon());
    prefer_simplified_chinese(application);
}
