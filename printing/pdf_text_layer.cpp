#include "printing/pdf_text_layer.h"

#include "printing/to_unicode_cmap.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// Thrown where the mend cannot go on; its message is the reason the user reads.
class MendFailed : public std::runtime_error {
  public:
    explicit MendFailed(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// The writer's output, handed on to a Qt device as it comes.
class DevicePipeline final : public Pipeline {
  public:
    explicit DevicePipeline(QIODevice& device) : Pipeline("QIODevice", nullptr), device_(device) {}

    void write(unsigned char const* data, size_t length) override {
        const auto size = static_cast<qint64>(length);
        if (device_.write(reinterpret_cast<const char*>(data), size) != size)
            throw MendFailed(QStringLiteral("无法写入 PDF 文件：%1").arg(device_.errorString()));
    }
    void finish() override {}

  private:
    QIODevice& device_;
};

// qpdf mends what damage it can and warns; a file of Qt's that needs it was cut short or spoilt.
void refuse_warnings(QPDF& pdf) {
    if (!pdf.anyWarnings())
        return;
    throw MendFailed(QStringLiteral("PDF 文件已损坏：%1")
                         .arg(QString::fromStdString(pdf.getWarnings().front().what())));
}

void mend_map(QPDFObjectHandle map) {
    const std::shared_ptr<Buffer> data = map.getStreamData(qpdf_dl_generalized);
    const MendedCmap mend = mend_to_unicode_cmap(
        QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())));
    if (mend.outcome == MendedCmap::Outcome::unreadable)
        throw MendFailed(
            QStringLiteral("无法读取 PDF 中字体的字符对照表（对象 %1）：%2")
                .arg(QString::fromStdString(map.getObjGen().unparse(' ')), mend.reason));
    if (mend.outcome == MendedCmap::Outcome::mended)
        map.replaceStreamData(mend.text.toStdString(), QPDFObjectHandle::newNull(),
                              QPDFObjectHandle::newNull());
}

// Every font's map, wherever the font is used (pages, patterns, forms), mended once even where
// fonts share it.
void mend_every_map(QPDF& pdf) {
    std::set<QPDFObjGen> mended;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isDictionary() || !object.hasKey("/ToUnicode"))
            continue;
        QPDFObjectHandle map = object.getKey("/ToUnicode");
        if (map.isStream() && mended.insert(map.getObjGen()).second)
            mend_map(map);
    }
}

// Qt writes the title as UTF-16 in a literal string and leaves a byte 0x0D unescaped, which a
// reader takes for an end of line and reads as 0x0A: 不 (U+4E0D) came back as 上 (U+4E0A). qpdf
// writes the string so that it reads back as given.
void write_title(QPDF& pdf, const QString& title) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
}

} // namespace

PdfMend write_mended_pdf(const QString& pdf_path, QIODevice& out, const QString& title) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        pdf.processFile(QFile::encodeName(pdf_path).constData());
        refuse_warnings(pdf);
        mend_every_map(pdf);
        write_title(pdf, title);
        DevicePipeline device(out);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&device);
        writer.write();
        refuse_warnings(pdf);
    } catch (const MendFailed& failure) {
        return {false, QString::fromStdString(failure.what())};
    } catch (const std::bad_alloc&) {
        throw; // the program's own account of a lack of memory
    } catch (const std::exception& failure) {
        return {
            false,
            QStringLiteral("无法读取 PDF 文件：%1").arg(QString::fromStdString(failure.what()))};
    }
    return {true, {}};
}

PdfMend save_mended_pdf(const QString& pdf_path, const QString& target_path, const QString& title) {
    QSaveFile file(target_path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    PdfMend mend = write_mended_pdf(pdf_path, file, title);
    if (mend.written && !file.commit())
        return {false, file.errorString()};
    return mend;
}
