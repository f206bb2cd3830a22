#include "app/program_identity.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace {

// The icon the package installs in the hicolor theme; the same drawing is compiled in for a
// program that runs where it was built.
QIcon program_icon() {
    return QIcon::fromTheme(QStringLiteral(MORVANE_APP_ID),
                            QIcon(QStringLiteral(":/icons/" MORVANE_APP_ID ".svg")));
}

// The default face stays; Chinese characters fall back to the simplified-Chinese forms, which
// the fontconfig default for a C locale would otherwise take from the Japanese face.
void prefer_simplified_chinese(QApplication& application) {
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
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
