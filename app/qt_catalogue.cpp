#include "app/qt_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool load_qt_catalogue(QCoreApplication& application) {
    return load_qt_catalogue(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool load_qt_catalogue(QCoreApplication& application, const QString& folder) {
    auto* catalogue = new QTranslator(&application);
    // The program speaks Chinese whatever the desktop's language is, so its dialogs do too.
    if (!catalogue->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}
