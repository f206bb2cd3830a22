#pragma once

#include <QString>

class QCoreApplication;

// Qt's own Chinese catalogue (qtbase_zh_CN), so that the standard dialogs and buttons Qt draws
// for the program speak Chinese: "确定", "取消", the print dialog's labels. Returns whether it was
// found; without it those texts stay in English and the program runs on.
bool load_qt_catalogue(QCoreApplication& application);

// The same from the given folder instead of Qt's translations folder.
bool load_qt_catalogue(QCoreApplication& application, const QString& folder);
