// The text a PDF file of the program's reads back as: the sheet printed by the program's own
// start-up and print path under several locales, read back word for word with poppler; Qt's PDF
// file against its mended copy (the same pages to the pixel, a sound file); and mends that cannot
// be written.

#include "printing/pdf_text_layer.h"
#include "printing_fixture.h"
#include "text_layer_sheet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

struct Run {
    int exit_code = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// The text cut into words where it has blanks, the ideographic space among them, sorted.
QStringList words_of(const QStringList& texts) {
    QStringList words;
    for (const QString& text : texts) {
        QString word;
        for (const QChar c : text + u' ') {
            if (!c.isSpace()) {
                word += c;
            } else if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
        }
    }
    words.sort();
    return words;
}

QStringList words_on_pages(const QString& pdf) {
    QStringList words;
    for (int page = 1; page <= pdf_page_count(pdf); ++page)
        for (const PdfWord& word : pdf_page_words(pdf, page))
            words << word.text;
    return words_of(words);
}

// Every text a sheet of one printed page draws: each cell's, and the footer.
QStringList texts_of_one_page_sheet(LaidOutSheet& sheet) {
    QStringList texts{QStringLiteral("第 1 页 / 共 1 页")};
    const QAbstractItemModel& model = *sheet.grid().model();
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.index(r, c).data().toString();
    return texts;
}

// The characters of the text that are CJK radicals, written as code points.
QStringList radicals_in(const QString& text) {
    QStringList found;
    for (const char32_t c : text.toUcs4())
        if (c >= 0x2E80 && c <= 0x2FDF)
            found << QString::number(c, 16);
    return found;
}

QString all_text(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).output;
}

struct PdfFont {
    QString name;
    bool embedded = false;
};

// pdffonts' table: the name first, then the type (of one or two words) and the encoding, then
// emb, sub, uni and the object's number and generation.
QList<PdfFont> fonts_of(const QString& pdf) {
    QList<PdfFont> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).output.split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 7)
            fonts << PdfFont{fields.front(), fields[fields.size() - 5] == u"yes"};
    }
    return fonts;
}

QStringList font_names(const QList<PdfFont>& fonts) {
    QStringList names;
    for (const PdfFont& font : fonts)
        names << font.name;
    names.sort();
    return names;
}

bool all_embedded(const QList<PdfFont>& fonts) {
    return std::all_of(fonts.begin(), fonts.end(),
                       [](const PdfFont& font) { return font.embedded; });
}

// qpdf finds nothing to say against the file: exit code 0, neither an error nor a warning.
QString qpdf_check(const QString& pdf) {
    const Run check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    return check.exit_code == 0 ? QString() : check.output;
}

// Texts Qt draws into a PDF file of two pages, in the program's CJK face (regular and bold) and in
// a face without Han, with colours between them.
const QStringList drawn_texts = {
    QStringLiteral("小学数学题题库"),   QStringLiteral("一丨丶丿乙亅二亠人儿"),
    QStringLiteral("日期 姓名 得分"),   QStringLiteral("12+34= 46"),
    QStringLiteral("17÷5= 3……2"),       QStringLiteral("第 1 页 / 共 2 页"),
    QStringLiteral("第 2 页 / 共 2 页")};

bool write_qt_pdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setTitle(print_job_name);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont regular(QStringLiteral("Noto Sans CJK SC"));
    regular.setPixelSize(200);
    QFont bold = regular;
    bold.setBold(true);
    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPixelSize(200);
    const QList<QFont> faces = {bold, regular, regular, latin, regular, bold};
    painter.fillRect(QRect(300, 2600, 3000, 300), Qt::blue);
    for (int i = 0; i < 5; ++i) {
        painter.setFont(faces[i]);
        painter.drawText(400, 600 + 400 * i, drawn_texts[i]);
    }
    painter.setFont(bold);
    painter.drawText(400, 6000, drawn_texts[5]);
    writer.newPage();
    painter.fillRect(QRect(300, 300, 1000, 1000), Qt::red);
    painter.drawText(400, 6000, drawn_texts[6]);
    return painter.end();
}

// A device that takes no byte.
class FullDevice : public QIODevice {
  public:
    FullDevice() { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

} // namespace

class PdfTextLayerTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void printed_sheet_reads_back_as_drawn_data();
    void printed_sheet_reads_back_as_drawn();
    void mend_keeps_the_pages_and_the_file_sound();
    void a_mend_not_written_says_why_data();
    void a_mend_not_written_says_why();
    void a_mend_not_written_leaves_the_target_as_it_was();
    void the_title_reads_back_as_given_data();
    void the_title_reads_back_as_given();

  private:
    QTemporaryDir dir_;
    QString qt_pdf_;
};

void PdfTextLayerTest::initTestCase() {
    QVERIFY(dir_.isValid());
    qt_pdf_ = dir_.filePath(QStringLiteral("qt.pdf"));
    QVERIFY(write_qt_pdf(qt_pdf_));
}

void PdfTextLayerTest::printed_sheet_reads_back_as_drawn_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("way");          // print or export
    QTest::addColumn<QString>("desktop_face"); // empty: Qt's own default

    for (const QString& way : {QStringLiteral("print"), QStringLiteral("export")}) {
        QTest::addRow("%s, C", qPrintable(way)) << QStringLiteral("C") << way << QString();
        QTest::addRow("%s, zh_CN.UTF-8", qPrintable(way))
            << QStringLiteral("zh_CN.UTF-8") << way << QString();
        QTest::addRow("%s, ja_JP.UTF-8, a Japanese face", qPrintable(way))
            << QStringLiteral("ja_JP.UTF-8") << way << QStringLiteral("Noto Sans CJK JP");
    }
}

// The program's faces and its print or export to a PDF file, in a process of their own under
// the locale: every word drawn reads back, and nothing else; no radical; Han in the
// simplified-Chinese face, every face embedded.
void PdfTextLayerTest::printed_sheet_reads_back_as_drawn() {
    QFETCH(QString, lang);
    QFETCH(QString, way);
    QFETCH(QString, desktop_face);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    const QString pdf = dir_.filePath(QStringLiteral("sheet-%1.pdf").arg(QTest::currentDataTag()));
    QStringList arguments{pdf, way};
    if (!desktop_face.isEmpty())
        arguments << desktop_face;
    const Run probe = run(QStringLiteral(TEXT_LAYER_PROBE), arguments, environment);
    QVERIFY2(probe.exit_code == 0, qPrintable(probe.output));

    LaidOutSheet sheet(90);
    write_text_layer_sheet(sheet);
    QCOMPARE(pdf_page_count(pdf), 1);
    QCOMPARE(words_on_pages(pdf), words_of(texts_of_one_page_sheet(sheet)));
    QCOMPARE(radicals_in(all_text(pdf)), QStringList());
    const QList<PdfFont> fonts = fonts_of(pdf);
    QCOMPARE(font_names(fonts).filter(QStringLiteral("CJK")),
             (QStringList{QStringLiteral("NotoSansCJKsc-Bold"),
                          QStringLiteral("NotoSansCJKsc-Regular")}));
    QVERIFY(all_embedded(fonts));
    QCOMPARE(qpdf_check(pdf), QString());
}

// What Qt wrote against its mended copy: the radicals that were there are gone, every word reads
// as drawn, and the pages, fonts, title and soundness of the file are what they were.
void PdfTextLayerTest::mend_keeps_the_pages_and_the_file_sound() {
    QVERIFY(!radicals_in(all_text(qt_pdf_)).isEmpty());
    const QString mended = dir_.filePath(QStringLiteral("mended.pdf"));
    const PdfMend mend = save_mended_pdf(qt_pdf_, mended, print_job_name);
    QVERIFY2(mend.written, qPrintable(mend.reason));

    QCOMPARE(words_on_pages(mended), words_of(drawn_texts));
    QCOMPARE(radicals_in(all_text(mended)), QStringList());
    QCOMPARE(qpdf_check(mended), QString());
    QCOMPARE(pdf_title(mended), print_job_name);
    QCOMPARE(pdf_page_count(mended), 2);
    for (int page = 1; page <= 2; ++page) {
        const QImage before = pdf_page_image(qt_pdf_, page, 150);
        QVERIFY(!before.isNull());
        QVERIFY2(pdf_page_image(mended, page, 150) == before, qPrintable(QString::number(page)));
    }
    const QList<PdfFont> fonts = fonts_of(mended);
    QCOMPARE(font_names(fonts), font_names(fonts_of(qt_pdf_)));
    QCOMPARE(fonts.size(), 3);
    QVERIFY(all_embedded(fonts));
}

void PdfTextLayerTest::a_mend_not_written_says_why_data() {
    QTest::addColumn<QByteArray>("pdf"); // empty: no file at all
    QTest::addColumn<bool>("device_full");
    QTest::addColumn<QString>("reason");

    QFile qt_file(qt_pdf_);
    QVERIFY(qt_file.open(QIODevice::ReadOnly));
    const QByteArray qt_pdf = qt_file.readAll();
    // The file as qpdf writes it for editing, streams uncompressed and a ToUnicode map told to
    // read another, in as many bytes, so that every offset still holds.
    const QString editable = dir_.filePath(QStringLiteral("editable.pdf"));
    QCOMPARE(
        run(QStringLiteral("qpdf"), {QStringLiteral("--qdf"),
                                     QStringLiteral("--object-streams=disable"), qt_pdf_, editable})
            .exit_code,
        0);
    QFile editable_file(editable);
    QVERIFY(editable_file.open(QIODevice::ReadOnly));
    QByteArray other_map = editable_file.readAll();
    const qsizetype end = other_map.indexOf("endcmap");
    QVERIFY(end > 0);
    other_map.replace(end, 7, "usecmap");

    const QString unreadable = QStringLiteral("无法读取 PDF 文件：");
    QTest::newRow("no file") << QByteArray() << false << unreadable;
    QTest::newRow("not a PDF file") << QByteArray("小学数学题题库\n") << false << unreadable;
    QTest::newRow("cut short") << qt_pdf.first(qt_pdf.size() / 2) << false << unreadable;
    QTest::newRow("a map that reads another")
        << other_map << false << QStringLiteral("无法读取 PDF 中字体的字符对照表（对象 ");
    QTest::newRow("a device that takes nothing")
        << qt_pdf << true << QStringLiteral("无法写入 PDF 文件：No space left on device");
}

void PdfTextLayerTest::a_mend_not_written_says_why() {
    QFETCH(QByteArray, pdf);
    QFETCH(bool, device_full);
    QFETCH(QString, reason);

    const QString path = dir_.filePath(QStringLiteral("input-%1.pdf").arg(QTest::currentDataTag()));
    if (!pdf.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FullDevice full;
    const PdfMend mend =
        write_mended_pdf(path, device_full ? static_cast<QIODevice&>(full) : buffer, QString());
    QVERIFY(!mend.written);
    QVERIFY2(mend.reason.startsWith(reason), qPrintable(mend.reason));
}

// A mend not written leaves no file where there was none, and an earlier file as it was, with
// nothing beside it.
void PdfTextLayerTest::a_mend_not_written_leaves_the_target_as_it_was() {
    QTemporaryDir folder;
    const QString absent = folder.filePath(QStringLiteral("absent.pdf"));
    const QString earlier = folder.filePath(QStringLiteral("earlier.pdf"));
    QVERIFY(QFile::copy(qt_pdf_, earlier));
    const QString broken = dir_.filePath(QStringLiteral("broken.pdf"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    QVERIFY(!save_mended_pdf(broken, absent, print_job_name).written);
    QVERIFY(!save_mended_pdf(broken, earlier, print_job_name).written);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("earlier.pdf")});
    QFile earlier_file(earlier), qt_file(qt_pdf_);
    QVERIFY(earlier_file.open(QIODevice::ReadOnly) && qt_file.open(QIODevice::ReadOnly));
    QVERIFY(earlier_file.readAll() == qt_file.readAll());
}

void PdfTextLayerTest::the_title_reads_back_as_given_data() {
    QTest::addColumn<QString>("title");
    // 不 is U+4E0D and 复 U+590D: a byte 0x0D in a string of Qt's reads back as 0x0A.
    QTest::newRow("不") << QStringLiteral("20以内不进位加法");
    QTest::newRow("复") << QStringLiteral("复习");
    QTest::newRow("0x0D in either byte") << QStringLiteral("മ－ര"); // U+0D2E, U+FF0D, U+0D30
    QTest::newRow("a string's own marks") << QStringLiteral("(小)\\学)(");
    QTest::newRow("beyond 16 bits") << QStringLiteral("𠮟责𝟘");
    QTest::newRow("Latin") << QStringLiteral("Morvane1.3");
    QTest::newRow("none") << QString();
}

// Whatever Qt wrote as the title, the mended file carries the title given, character for character.
void PdfTextLayerTest::the_title_reads_back_as_given() {
    QFETCH(QString, title);
    const QString drawn = dir_.filePath(QStringLiteral("titled.pdf"));
    {
        QPdfWriter writer(drawn);
        writer.setTitle(title);
        QPainter painter(&writer);
        painter.drawText(400, 600, QStringLiteral("复习"));
    }
    const QString mended = dir_.filePath(QStringLiteral("titled-mended.pdf"));
    const PdfMend mend = save_mended_pdf(drawn, mended, title);
    QVERIFY2(mend.written, qPrintable(mend.reason));
    QCOMPARE(pdf_title(mended), title);
    QCOMPARE(qpdf_check(mended), QString());
}

QTEST_MAIN(PdfTextLayerTest)
#include "pdf_text_layer_test.moc"
