// Printing through a real print spooler: a private cupsd with a cups-pdf queue, started for this
// test by scripts/cups-test-queue.sh and stopped at its end. The program's own print path sends
// the job; the print dialog is answered by the seam with the queue's name.
#include "printing_fixture.h"

#include "app/action_reports.h"
#include "printing/print_job.h"
#include "tests/common/message_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int image_dpi = 200;
// The footer band of an A4 page at image_dpi: from 80 to 20 tenths of a millimetre above the foot.
const QRect footer_band(0, (2970 - 80) * image_dpi / 254, 2100 * image_dpi / 254,
                        60 * image_dpi / 254);
const QRect whole_page(0, 0, 2100 * image_dpi / 254, 2970 * image_dpi / 254);

// A page's picture reduced to where its ink is: dark pixels, and pixels with some ink (even
// light) within one pixel of them, worked out once a page.
struct Ink {
    QSize size;
    std::vector<char> dark;
    std::vector<char> near;
};

Ink ink_of(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = gray.width();
    const int h = gray.height();
    Ink ink{gray.size(), std::vector<char>(std::size_t(w) * h),
            std::vector<char>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            ink.dark[std::size_t(y) * w + x] = line[x] < 96;
            if (line[x] >= 160)
                continue;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                    ink.near[std::size_t(ny) * w + nx] = 1;
        }
    }
    return ink;
}

// The share of the dark pixels in region of either picture with no ink near them in the other:
// the two renderers round and smooth differently, by a pixel or so.
double share_of_unmatched_ink(const Ink& a, const Ink& b, const QRect& region) {
    if (a.size.isEmpty() || a.size != b.size)
        return 1.0;
    const QRect area = region & QRect(QPoint(0, 0), a.size);
    int ink = 0;
    int unmatched = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::size_t at = std::size_t(y) * a.size.width() + x;
            ink += a.dark[at] + b.dark[at];
            unmatched += (a.dark[at] && !b.near[at]) + (b.dark[at] && !a.near[at]);
        }
    return ink == 0 ? 1.0 : double(unmatched) / ink;
}

} // namespace

class PrintSpoolerTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void sheet_reaches_the_queue_as_one_named_job();
    void a_queue_that_refuses_the_job_is_reported();
    void a_stopped_job_never_reaches_the_queue();

  private:
    int run_script(const QStringList& arguments, QString* errors = nullptr);
    QString wait_for_output();
    int jobs_in_queue();

    QTemporaryDir dir_;
    QString queue_ = QStringLiteral("mv%1").arg(getpid());
    bool started_ = false;
};

int PrintSpoolerTest::run_script(const QStringList& arguments, QString* errors) {
    QProcess script;
    script.start(QStringLiteral("bash"),
                 QStringList{QStringLiteral(CUPS_TEST_QUEUE_SCRIPT)} + arguments);
    script.waitForFinished(60000);
    if (errors)
        *errors = QString::fromUtf8(script.readAllStandardError()).trimmed();
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}

void PrintSpoolerTest::initTestCase() {
    if (geteuid() != 0)
        QSKIP("the print spooler test starts its own cupsd, which runs cups-pdf as root: run "
              "it as root (./test does)");
    QString errors;
    // The script stops the spooler itself should this process end without cleaning up.
    started_ = true;
    const int status = run_script({QStringLiteral("start"), dir_.path(), queue_,
                                   QString::number(QCoreApplication::applicationPid())},
                                  &errors);
    QVERIFY2(status != 3,
             qPrintable(QStringLiteral("the spooler's packages are missing: ") + errors));
    QVERIFY2(status == 0, qPrintable(QStringLiteral("cupsd did not start: ") + errors));
    // Before anything in this process asks CUPS for printers.
    qputenv("CUPS_SERVER", QDir(dir_.path()).filePath(QStringLiteral("cups.sock")).toLocal8Bit());
}

void PrintSpoolerTest::cleanupTestCase() {
    if (started_)
        QCOMPARE(run_script({QStringLiteral("stop"), dir_.path(), queue_}), 0);
}

// cups-pdf writes the file once the spooler has run the job through its filters.
QString PrintSpoolerTest::wait_for_output() {
    const QDir out(QDir(dir_.path()).filePath(QStringLiteral("out")));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 90000) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue_});
        lpstat.waitForFinished(10000);
        const QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (lpstat.readAllStandardOutput().trimmed().isEmpty() && !files.isEmpty())
            return out.filePath(files.first());
        QTest::qWait(200);
    }
    return {};
}

// Jobs the queue has had, finished ones included.
int PrintSpoolerTest::jobs_in_queue() {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"),
                 {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue_});
    lpstat.waitForFinished(10000);
    return int(
        QString::fromUtf8(lpstat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

namespace {

// The print dialog answered with the test's queue and A4 paper. A page range and a page set, as
// Qt's dialog would leave them in the printer's CUPS options, must not reach the job.
QPrinter* choose_queue(QDialog& dialog, const QString& queue) {
    QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
    printer->setPrinterName(queue);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->printEngine()->setProperty(
        QPrintEngine::PrintEnginePropertyKey(0xfe00),
        QStringList{QStringLiteral("page-ranges"), QStringLiteral("2-3"),
                    QStringLiteral("page-set"), QStringLiteral("odd")});
    return printer;
}

} // namespace

void PrintSpoolerTest::sheet_reaches_the_queue_as_one_named_job() {
    LaidOutSheet sheet(90);
    sheet.generate(270);
    sheet.answer(270, false);
    {
        DialogAnswers answers([&](QDialog& dialog) {
            QPrinter* printer = choose_queue(dialog, queue_);
            return printer->outputFormat() == QPrinter::NativeFormat && printer->isValid();
        });
        QCOMPARE(print_sheet(sheet.grid()), (PrintResult{PrintOutcome::printed, {}}));
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    }

    const QString pdf = wait_for_output();
    QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no file");
    // cups-pdf names the file after the job's title, without what it takes for an extension
    // (".3"), and adds the job's number.
    const QString name = QFileInfo(pdf).fileName();
    QVERIFY2(QRegularExpression(QStringLiteral("^Morvane1(\\.3)?-job_\\d+\\.pdf$"))
                 .match(name)
                 .hasMatch(),
             qPrintable(name));
    QCOMPARE(QDir(QFileInfo(pdf).path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    // Through PostScript the title keeps the parentheses of its string literal.
    QCOMPARE(pdf_title(pdf), QStringLiteral("(Morvane1.3)"));
    QCOMPARE(pdf_page_count(pdf), 3);
    // Through PostScript and Ghostscript the text loses its map back to characters, so the pages
    // are compared as pictures with the same sheet printed straight to a PDF file, whose footers
    // are read as text.
    const QString direct = dir_.filePath(QStringLiteral("direct.pdf"));
    print_to_pdf(sheet.grid(), direct);
    for (int page = 1; page <= 3; ++page) {
        const QString footer = QStringLiteral("第 %1 页 / 共 3 页").arg(page);
        QVERIFY2(contains_spaced(pdf_page_text(direct, page), footer), qPrintable(footer));
    }
    std::vector<Ink> spooled, printed;
    for (const QImage& picture : pdf_page_images(pdf, image_dpi))
        spooled.push_back(ink_of(picture));
    for (const QImage& picture : pdf_page_images(direct, image_dpi))
        printed.push_back(ink_of(picture));
    QCOMPARE(spooled.size(), std::size_t(3));
    QCOMPARE(printed.size(), std::size_t(3));
    for (std::size_t page = 0; page < 3; ++page) {
        QVERIFY(share_of_unmatched_ink(spooled[page], printed[page], footer_band) < 0.001);
        QVERIFY(share_of_unmatched_ink(spooled[page], printed[page], whole_page) < 0.005);
        // The comparison tells the footers apart: another page's differs.
        QVERIFY(share_of_unmatched_ink(spooled[page], printed[(page + 1) % 3], footer_band) >
                0.004);
    }
}

// A queue that takes no jobs: the job fails with CUPS's reason, the user is told once that it
// did not finish, and nothing is queued.
void PrintSpoolerTest::a_queue_that_refuses_the_job_is_reported() {
    const auto set_accepting = [this](const char* command) {
        QProcess tool;
        tool.start(QString::fromLatin1(command), {queue_});
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    };
    QVERIFY(set_accepting("cupsreject"));
    LaidOutSheet sheet(90);
    sheet.generate(90);
    const int jobs_before = jobs_in_queue();
    PrintResult result;
    {
        DialogAnswers answers(
            [&](QDialog& dialog) { return choose_queue(dialog, queue_) != nullptr; });
        result = print_sheet(sheet.grid());
    }
    QVERIFY(set_accepting("cupsaccept"));
    QCOMPARE(result.outcome, PrintOutcome::failed);
    QVERIFY(!result.reason.isEmpty());
    MessageRecorder messages;
    report_printing(result);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().startsWith(QStringLiteral("打印时出错，打印未完成")),
             qPrintable(messages.texts.first()));
    QCOMPARE(jobs_in_queue(), jobs_before);
}

// Cancel in the progress dialog of a long sheet: the queue never sees the job.
void PrintSpoolerTest::a_stopped_job_never_reaches_the_queue() {
    LaidOutSheet sheet(4500);
    const int jobs_before = jobs_in_queue();
    ProgressStopper stopper(3);
    {
        DialogAnswers answers(
            [&](QDialog& dialog) { return choose_queue(dialog, queue_) != nullptr; });
        QCOMPARE(print_sheet(sheet.grid()), (PrintResult{PrintOutcome::cancelled, {}}));
    }
    QVERIFY(stopper.stopped());
    QCOMPARE(jobs_in_queue(), jobs_before);
}

QTEST_MAIN(PrintSpoolerTest)
#include "print_spooler_test.moc"
