/*
 * Keeps the recently opened files in the program's QSettings as one list, newest first, never
 * longer than most_recent_files. Every change reads the stored list, edits it and writes it back
 * whole through keep.
 */
#include "app/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString recent_key = QStringLiteral("recent_files");

QSettings settings() {
    return QSettings(QStringLiteral("Morvane"), QStringLiteral("Morvane"));
}

void keep(QStringList files) {
    // Trims from the end, so the oldest entries go first.
    while (files.size() > most_recent_files)
        files.removeLast();
    settings().setValue(recent_key, files);
}

} // namespace

QStringList recent_files() {
    QStringList files = settings().value(recent_key).toStringList();
    // Empty entries are dropped before the list is cut to size.
    files.removeAll(QString());
    return files.mid(0, most_recent_files);
}

void remember_recent_file(const QString& path) {
    // Stored absolute, so the same file opened by two relative paths is one entry, moved to the
    // front.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = recent_files();
    files.removeAll(file);
    files.prepend(file);
    keep(files);
}

void forget_recent_file(const QString& path) {
    QStringList files = recent_files();
    files.removeAll(path);
    keep(files);
}
