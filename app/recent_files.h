#pragma once

#include <QString>
#include <QStringList>

// The sheet files last opened or saved, newest first, at most most_recent_files of them, kept in
// the user's settings (QSettings, organisation and application "Morvane").
inline constexpr int most_recent_files = 8;

QStringList recent_files();
void remember_recent_file(const QString& path);
void forget_recent_file(const QString& path);
