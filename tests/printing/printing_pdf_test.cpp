// Printing through the print dialog's seam into PDF files, read back with poppler's tools.
#include "printing_fixture.h"

#include "printing/page_geometry.h"
#include "printing/print_job.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A printer that takes the first pages and refuses the next one, as a jammed printer does.
class RefusingPrinter : public QPrinter {
  public:
    explicit RefusingPrinter(int pages_taken) : QPrinter(HighResolution), left_(pages_taken) {}
    bool newPage() override { return --left_ > 0 && QPrinter::newPage(); }

  private:
    int left_;
};

PageGeometry geometry_with(int PageGeometry::*field, int value) {
    PageGeometry geometry;
    if (field)
        geometry.*field = value;
    return geometry;
}

// The A4 arithmetic: across the 2100 - 2 × 40 = 2020 tenths of a millimetre inside the side margins
// a grid pixel would be 2020 / 720 ≈ 2.806 tenths, and a worksheet page of 40 + 31 × 33 = 1063
// pixels would take 2983 tenths, more than the 2970 - 200 = 2770 the bands leave. So the page is
// scaled to that height, a pixel 2770 / 1063 ≈ 2.606 tenths, and centred: the table is 1876 tenths
// wide and begins 112 tenths from the left edge, 100 tenths from the top.
constexpr double a4_scale = 2770.0 / 1063.0;
constexpr double a4_left = (2100.0 - 720.0 * a4_scale) / 2.0;

} // namespace

class PrintingPdfTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { set_current_page_geometry(PageGeometry{}); }
    void start_up_sheet_prints_title_headings_and_numbers();
    void pages_and_footers_follow_the_row_heights_data();
    void pages_and_footers_follow_the_row_heights();
    void every_worksheet_page_begins_a_printed_page();
    void colours_reach_the_page();
    void long_texts_print_whole_in_their_cells();
    void cancel_prints_nothing();
    void dialog_offers_no_page_range_when_shown();
    void no_printer_is_reported();
    void refused_page_cancels_the_job();
    void long_sheet_shows_progress_and_can_be_stopped();

  private:
    QTemporaryDir dir_;
};

void PrintingPdfTest::start_up_sheet_prints_title_headings_and_numbers() {
    LaidOutSheet sheet(90);
    const QStringList before = sheet.snapshot();
    const QString pdf = dir_.filePath(QStringLiteral("start.pdf"));
    bool dialog_restricted = false;
    {
        DialogAnswers answers([&](QDialog& dialog) {
            auto& print_dialog = static_cast<QPrintDialog&>(dialog);
            dialog_restricted = !print_dialog.testOption(QAbstractPrintDialog::PrintPageRange) &&
                                !print_dialog.testOption(QAbstractPrintDialog::PrintSelection) &&
                                !print_dialog.testOption(QAbstractPrintDialog::PrintToFile);
            return DialogAnswers::print_to(pdf)(dialog);
        });
        print_sheet(sheet.grid());
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    QVERIFY(dialog_restricted);
    QCOMPARE(pdf_title(pdf), QStringLiteral("Morvane1.3"));
    QCOMPARE(pdf_page_count(pdf), 1);

    const QString first = pdf_page_text(pdf, 1);
    QVERIFY(first.contains(QStringLiteral("小学数学题题库")));
    for (const QString& heading :
         {QStringLiteral("序号"), QStringLiteral("题目"), QStringLiteral("答案")})
        QCOMPARE(first.count(heading), 3);
    QVERIFY(contains_spaced(first, QStringLiteral("第 1 页 / 共 1 页")));
    const QList<int> numbers = numbers_on(first);
    for (int k = 1; k <= 90; ++k)
        QVERIFY2(numbers.contains(k), qPrintable(QString::number(k)));
    QCOMPARE(sheet.snapshot(), before);
}

void PrintingPdfTest::pages_and_footers_follow_the_row_heights_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<PageGeometry>("geometry");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<int>("pages");

    const QPageSize::PageSizeId a4 = QPageSize::A4;
    const QPageSize::PageSizeId letter = QPageSize::Letter;
    QTest::newRow("90, A4") << 90 << PageGeometry{} << a4 << 1;
    QTest::newRow("180, A4") << 180 << PageGeometry{} << a4 << 2;
    QTest::newRow("181, A4") << 181 << PageGeometry{} << a4 << 3;
    QTest::newRow("450, A4") << 450 << PageGeometry{} << a4 << 5;
    QTest::newRow("90, Letter") << 90 << PageGeometry{} << letter << 1;
    QTest::newRow("180, Letter") << 180 << PageGeometry{} << letter << 2;
    // A page as narrow as wide margins leave: the table is only as wide as they allow.
    QTest::newRow("180, sides 500")
        << 180 << geometry_with(&PageGeometry::side_margin, 500) << a4 << 2;
    QTest::newRow("180, sides 999")
        << 180 << geometry_with(&PageGeometry::side_margin, 999) << a4 << 2;
    // 2970 - 2 × 999 - 180 = 812 tenths: fitting the 1063-pixel page there would make the table
    // a quarter of its width, so it keeps half and the rows beyond 812 / 1.403 ≈ 578 pixels (the
    // title, the headings and 15 rows) go on to a second page.
    PageGeometry tall_margins;
    tall_margins.top_margin = tall_margins.bottom_margin = 999;
    QTest::newRow("90, top and bottom 999") << 90 << tall_margins << a4 << 2;
    QTest::newRow("180, top and bottom 999") << 180 << tall_margins << a4 << 4;
    // No room left for the table: every row gets a page of its own.
    PageGeometry all_999{999, 999, 999, 999, 999, 999, 999};
    QTest::newRow("90, all 999") << 90 << all_999 << a4 << 32;
}

void PrintingPdfTest::pages_and_footers_follow_the_row_heights() {
    QFETCH(int, questions);
    QFETCH(PageGeometry, geometry);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(int, pages);

    LaidOutSheet sheet(90);
    sheet.generate(questions);
    QVERIFY(!sheet.question(questions).isEmpty());
    set_current_page_geometry(geometry);
    const QString pdf = dir_.filePath(QStringLiteral("pages-%1.pdf").arg(QTest::currentDataTag()));
    {
        DialogAnswers answers([&](QDialog& dialog) {
            DialogAnswers::print_to(pdf)(dialog);
            static_cast<QPrintDialog&>(dialog).printer()->setPageSize(QPageSize(paper));
            return true;
        });
        QCOMPARE(print_sheet(sheet.grid()).outcome, PrintOutcome::printed);
    }

    QCOMPARE(pdf_page_count(pdf), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString footer = QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages);
        QVERIFY2(contains_spaced(pdf_page_text(pdf, page), footer), qPrintable(footer));
    }
}

// Each worksheet page begins a printed page with its title, and is printed whole there.
void PrintingPdfTest::every_worksheet_page_begins_a_printed_page() {
    LaidOutSheet sheet(90);
    sheet.generate(180);
    const QString pdf = dir_.filePath(QStringLiteral("worksheet-pages.pdf"));
    print_to_pdf(sheet.grid(), pdf);
    QCOMPARE(pdf_page_count(pdf), 2);

    for (int page = 1; page <= 2; ++page) {
        const QString text = pdf_page_text(pdf, page);
        QVERIFY(text.trimmed().startsWith(QStringLiteral("小学数学题题库")));
        QCOMPARE(text.count(QStringLiteral("小学数学题题库")), 1);
        QList<int> numbers = numbers_on(text);
        for (int k = 90 * (page - 1) + 1; k <= 90 * page; ++k) {
            QVERIFY2(numbers.removeOne(k), qPrintable(QString::number(k)));
            QVERIFY2(contains_spaced(text, sheet.question(k)), qPrintable(sheet.question(k)));
        }
    }
    // The page the bands leave: the table's lines reach from the band above it to the one below,
    // centred across the paper.
    const QImage page = pdf_page_image(pdf, 1, 100);
    const auto dots = [](double tenths) { return int(std::lround(tenths * 100 / 254.0)); };
    int top = page.height(), bottom = 0, left = page.width(), right = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128 && y < dots(2880)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(std::abs(top - dots(100)) <= 2, qPrintable(QString::number(top)));
    QVERIFY2(std::abs(bottom - dots(100 + 1063 * a4_scale)) <= 2,
             qPrintable(QString::number(bottom)));
    QVERIFY2(std::abs(left - dots(a4_left)) <= 2, qPrintable(QString::number(left)));
    QVERIFY2(std::abs(right - dots(2100 - a4_left)) <= 2, qPrintable(QString::number(right)));
}

void PrintingPdfTest::colours_reach_the_page() {
    // A generated sheet, answered in blue; then question 5's answer rubbed out and the sheet
    // graded, which paints that one cell red.
    LaidOutSheet sheet(90);
    sheet.generate(90);
    sheet.answer(90, false);
    sheet.grid().set_cell_text(3, 5, QString());
    sheet.answer(90, true);
    const QString pdf = dir_.filePath(QStringLiteral("colours.pdf"));
    print_to_pdf(sheet.grid(), pdf);

    constexpr int dpi = 100;
    const QImage page = pdf_page_image(pdf, 1, dpi);
    QVERIFY(!page.isNull());
    // A cell's rectangle on the paper: the table centred, 100 tenths down.
    const auto cell_rect = [](int left, int top, int width, int height) {
        const auto dots = [](double tenths) { return tenths * dpi / 254.0; };
        return QRectF(dots(a4_left + left * a4_scale), dots(100 + top * a4_scale),
                      dots(width * a4_scale), dots(height * a4_scale))
            .toAlignedRect()
            .adjusted(3, 3, -3, -3);
    };
    const auto pixels_where = [&](const QRect& rect, auto test) {
        int found = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                found += test(page.pixelColor(x, y)) ? 1 : 0;
        return found;
    };
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; };

    // Question 5 is in grid row 3 (top 106), its answer in column 5 (left 430).
    const QRect wrong = cell_rect(430, 106, 50, 33);
    QCOMPARE(pixels_where(wrong, red), wrong.width() * wrong.height());
    // Question 1's answer, in grid row 2 (top 73) and column 2 (left 190), is written in blue.
    QVERIFY(pixels_where(cell_rect(190, 73, 50, 33), blue) > 10);
    QCOMPARE(pixels_where(cell_rect(190, 73, 50, 33), red), 0);
    QCOMPARE(pixels_where(cell_rect(40, 73, 150, 33), blue), 0);
    QCOMPARE(pixels_where(cell_rect(280, 106, 150, 33), red), 0);
}

// A question of five operands with brackets and a blank and a remainder answer, each too wide
// for its column at the sheet's size, print whole inside their own cells. pdftotext places each
// word by its glyphs' full boxes, so a text cut off at its cell, or run into the next one, would
// show a box that crosses the cell's border.
void PrintingPdfTest::long_texts_print_whole_in_their_cells() {
    LaidOutSheet sheet(90);
    sheet.set_question(2, QStringLiteral("(1234+（　）)×56-789÷3=99999"));
    sheet.set_answer(2, QStringLiteral("12……3"));
    sheet.grid().set_font_size(CellRange::cell(2, 5), 18);
    sheet.grid().set_alignment(CellRange::cell(2, 5), alignment_code_centred);
    const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
    print_to_pdf(sheet.grid(), pdf);

    // In points: the margin the centred table leaves, then the scaled grid pixels.
    const auto points = [](double grid_pixels) {
        return (a4_left + grid_pixels * a4_scale) * 72 / 254;
    };
    // Question 2 is in grid row 2 (from 73 to 106 down the table, which begins 100 tenths down):
    // its question in column 4 (from 280 to 430), its answer in column 5 (from 430 to 480).
    const double top = (100 + 73 * a4_scale) * 72 / 254;
    const double bottom = (100 + 106 * a4_scale) * 72 / 254;
    QRectF question, answer;
    for (const PdfWord& word : pdf_page_words(pdf, 1)) {
        if (word.box.center().y() < top || word.box.center().y() > bottom ||
            word.box.center().x() < points(280) || word.box.center().x() > points(480))
            continue;
        (word.text.contains(u'…') ? answer : question) |= word.box;
    }
    QVERIFY(!question.isEmpty() && !answer.isEmpty());
    const auto inside = [](const QRectF& box, double left, double right) {
        return box.left() > left + 1 && box.right() < right - 1;
    };
    QVERIFY2(inside(question, points(280), points(430)),
             qPrintable(QStringLiteral("%1 to %2").arg(question.left()).arg(question.right())));
    QVERIFY2(inside(answer, points(430), points(480)),
             qPrintable(QStringLiteral("%1 to %2").arg(answer.left()).arg(answer.right())));
}

void PrintingPdfTest::cancel_prints_nothing() {
    LaidOutSheet sheet(90);
    DialogAnswers answers([](QDialog&) { return false; });
    QCOMPARE(print_sheet(sheet.grid()).outcome, PrintOutcome::cancelled);
    QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
}

// Qt's dialog offers CUPS's page range and page set whenever it is shown; the sheet's dialog
// takes them away again.
void PrintingPdfTest::dialog_offers_no_page_range_when_shown() {
    LaidOutSheet sheet(90);
    QStringList shown;
    int found = 0;
    DialogAnswers answers([&](QDialog& dialog) {
        dialog.show();
        for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"}) {
            if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name))) {
                ++found;
                // The options pane may be folded away; what counts is whether it would show.
                if (!widget->isHidden())
                    shown << QLatin1String(name);
            }
        }
        dialog.hide();
        return false;
    });
    print_sheet(sheet.grid());
    QCOMPARE(found, 3);
    QCOMPARE(shown, QStringList());
}

// A file that cannot be opened is a printer that cannot be had.
void PrintingPdfTest::no_printer_is_reported() {
    LaidOutSheet sheet(90);
    const QString pdf = dir_.filePath(QStringLiteral("no-such-folder/sheet.pdf"));
    QCOMPARE(print_to_pdf(sheet.grid(), pdf), (PrintResult{PrintOutcome::no_printer, {}}));
    QVERIFY(!QFileInfo::exists(pdf));
}

void PrintingPdfTest::refused_page_cancels_the_job() {
    LaidOutSheet sheet(450);
    RefusingPrinter printer(2);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = dir_.filePath(QStringLiteral("refused.pdf"));
    printer.setOutputFileName(pdf);

    TableDocument document = document_of(sheet.grid());
    QCOMPARE(print_job(document, printer), (PrintResult{PrintOutcome::cancelled, {}}));
    // The job was not finished: it leaves no file behind.
    QVERIFY(!QFileInfo::exists(pdf));
}

// A sheet of 50 pages and more shows a progress dialog; Cancel there stops the job, which then
// leaves nothing behind.
void PrintingPdfTest::long_sheet_shows_progress_and_can_be_stopped() {
    LaidOutSheet sheet(4500);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = dir_.filePath(QStringLiteral("stopped.pdf"));
    printer.setOutputFileName(pdf);

    ProgressStopper stopper(5);
    TableDocument document = document_of(sheet.grid());
    QCOMPARE(print_job(document, printer), (PrintResult{PrintOutcome::cancelled, {}}));
    QVERIFY(stopper.pages_done() >= 5);
    QVERIFY(stopper.pages_done() < stopper.pages_in_all());
    // 50 worksheet pages, each a printed page.
    QCOMPARE(stopper.pages_in_all(), 50);
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(PrintingPdfTest)
#include "printing_pdf_test.moc"
