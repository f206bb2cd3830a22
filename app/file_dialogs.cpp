/*
 * Asks where to save or open a file through Qt's own dialogs, starting in the documents folder or
 * beside the current file. Both kinds of save go through ask_save_path. It adds the suffix to a
 * bare name and asks before replacing an existing file, reopening the dialog on the same name when
 * the user declines. proposed_file_name builds the name the save dialog starts from.
 */
#include "app/file_dialogs.h"

#include "support/message_box.h"
#include "support/modal_dialog.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString sheet_filter = QStringLiteral("Morvane 练习卷 (*.morvane)");

QString documents_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty or missing documents location falls back to the home folder.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString with_suffix(const QString& path, const QString& suffix) {
    // Only a name with no suffix at all is extended: "卷" becomes "卷.pdf", while "卷.txt" stays as
    // typed.
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

// What a save dialog asks for: its caption and name, the files it shows, the suffix it adds.
struct SaveAsk {
    QString caption;
    QString object_name;
    QString filter;
    QString suffix;
};

// Qt's own dialog speaks the program's language; the question before replacing a file is ours, so
// that it is asked however the name came in.
std::optional<QString> ask_save_path(QWidget* parent, const SaveAsk& ask, QString proposed) {
    for (;;) {
        QFileDialog dialog(parent, ask.caption);
        dialog.setObjectName(ask.object_name);
        // Qt's overwrite question is turned off so that only the question below is asked,
        // including for a name whose suffix this code added.
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(ask.filter);
        dialog.setDefaultSuffix(ask.suffix);
        dialog.setDirectory(QFileInfo(proposed).absolutePath());
        dialog.selectFile(QFileInfo(proposed).fileName());
        if (!run_modal_dialog(dialog) || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = with_suffix(dialog.selectedFiles().constFirst(), ask.suffix);
        if (!QFileInfo::exists(path) ||
            ask_to_confirm(
                QStringLiteral("“%1”已经存在。要替换它吗？").arg(QFileInfo(path).fileName()),
                QStringLiteral("替换")))
            return path;
        // The user declined to replace the file, so the loop reopens the dialog in that file's
        // folder with its name selected.
        proposed = path;
    }
}

} // namespace

QString proposed_file_name(const QString& title, const QDate& date, const QString& suffix) {
    QString stem = title.simplified();
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    // Each slash, backslash, colon, star, question mark, quote, angle bracket, bar or control code
    // becomes "_". simplified has already trimmed and collapsed whitespace, so "a / b" gives "a _
    // b".
    for (QChar& c : stem)
        if (unsafe.contains(c) || c.unicode() < 0x20)
            c = u'_';
    const QString day = date.toString(Qt::ISODate);
    // An empty or all-whitespace title leaves only the date before the suffix.
    return (stem.isEmpty() ? day : stem + u'_' + day) + u'.' + suffix;
}

std::optional<QString> ask_pdf_path(QWidget* parent, const QString& title) {
    const QString suffix = QStringLiteral("pdf");
    return ask_save_path(
        parent,
        {QStringLiteral("导出PDF"), QStringLiteral("对话框_导出PDF"),
         QStringLiteral("PDF 文件 (*.pdf)"), suffix},
        QDir(documents_folder()).filePath(proposed_file_name(title, QDate::currentDate(), suffix)));
}

std::optional<QString> ask_sheet_save_path(QWidget* parent, const QString& title,
                                           const QString& current) {
    const QString suffix = QStringLiteral("morvane");
    const QString proposed =
        !current.isEmpty() ? current
                           : QDir(documents_folder())
                                 .filePath(proposed_file_name(title, QDate::currentDate(), suffix));
    return ask_save_path(
        parent, {QStringLiteral("另存为"), QStringLiteral("对话框_另存为"), sheet_filter, suffix},
        proposed);
}

std::optional<QString> ask_sheet_open_path(QWidget* parent, const QString& current) {
    QFileDialog dialog(parent, QStringLiteral("打开"));
    dialog.setObjectName(QStringLiteral("对话框_打开"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets only a file that exists be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(sheet_filter);
    dialog.setDirectory(current.isEmpty() ? documents_folder() : QFileInfo(current).absolutePath());
    if (!run_modal_dialog(dialog) || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
