/*
 * Asks for the PDF's path through a Qt save dialog opened in a loop. The first pass proposes a
 * name made from the title and today's date in the documents folder. Each pass ends with a path
 * that is new or that the user agrees to replace, or with nothing on cancel. A refused replacement
 * reopens the dialog on that same path.
 */
#include "app/pdf_file_dialog.h"

#include "printing/pdf_export.h"
#include "support/message_box.h"
#include "support/modal_dialog.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString documents_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty answer or a folder that is not there falls back to the home folder.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString with_pdf_suffix(const QString& path) {
    // Only a name with no suffix at all gets ".pdf": "练习" becomes "练习.pdf", while "练习.txt" stays
    // as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

} // namespace

std::optional<QString> ask_pdf_path(QWidget* parent, const QString& title) {
    QString proposed =
        QDir(documents_folder()).filePath(proposed_pdf_name(title, QDate::currentDate()));
    for (;;) {
        QFileDialog dialog(parent, QStringLiteral("导出PDF"));
        dialog.setObjectName(QStringLiteral("对话框_导出PDF"));
        // Qt's own dialog speaks the program's language; the question before replacing a file
        // is ours, so that it is asked however the name came in.
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("PDF 文件 (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(QFileInfo(proposed).absolutePath());
        dialog.selectFile(QFileInfo(proposed).fileName());
        // Cancelling, or closing with no file chosen, returns nothing.
        if (!run_modal_dialog(dialog) || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = with_pdf_suffix(dialog.selectedFiles().constFirst());
        if (!QFileInfo::exists(path) ||
            ask_to_confirm(
                QStringLiteral("“%1”已经存在。要替换它吗？").arg(QFileInfo(path).fileName()),
                QStringLiteral("替换")))
            return path;
        // The user kept the file, so the dialog comes back proposing the name they picked.
        proposed = path;
    }
}
