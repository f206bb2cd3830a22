#include "printing/pdf_export.h"

#include "printing/pdf_text_layer.h"
#include "printing/print_document.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// Qt's printers draw at this resolution too, so the export is the printout.
constexpr int export_dpi = 1200;

// Why the file at path cannot be written, as far as the folder tells; else the system's words.
QString why_not_written(const QString& path, const QString& system_reason) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("“%1”不是文件夹").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("没有写入文件夹“%1”的权限")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("“%1”是一个文件夹").arg(file.fileName());
    if (file.exists() && !file.isWritable())
        return QStringLiteral("文件“%1”是只读的").arg(file.fileName());
    return system_reason;
}

PrintResult failed_with(const QString& path, const QString& system_reason) {
    return {PrintOutcome::failed, why_not_written(path, system_reason)};
}

} // namespace

PrintResult export_pdf(PrintDocument& document, const QString& path, const QPageLayout& paper,
                       QWidget* parent) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed_with(path, file.errorString());
    if (!document.prepare())
        return {PrintOutcome::cancelled, {}};
    // Qt's file is drawn apart and mended into ours (printing/pdf_text_layer.h).
    QTemporaryDir folder;
    if (!folder.isValid())
        return {PrintOutcome::failed, folder.errorString()};
    const QString drawn = folder.filePath(QStringLiteral("drawn.pdf"));
    PrintResult drawing;
    {
        QPdfWriter writer(drawn);
        writer.setResolution(export_dpi);
        writer.setPageLayout(paper);
        writer.setPageMargins(QMarginsF());
        writer.setTitle(document.title());
        writer.setCreator(print_job_name);
        QPainter painter;
        // Our own file, not the target: the target's folder has nothing to say of it.
        if (!painter.begin(&writer))
            return {PrintOutcome::failed, QStringLiteral("无法写入临时文件“%1”").arg(drawn)};
        drawing = draw_document(document, writer, painter, QStringLiteral("导出PDF"), parent);
        painter.end();
    }
    if (drawing.outcome != PrintOutcome::printed) {
        file.cancelWriting();
        return drawing;
    }
    const PdfMend mend = write_mended_pdf(drawn, file, document.title());
    if (!mend.written) {
        file.cancelWriting();
        return {PrintOutcome::failed, mend.reason};
    }
    if (!file.commit())
        return failed_with(path, file.errorString());
    return drawing;
}
