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

// The A4 arithmetic: the 720-pixel table spans 2100 - 2 × 40 = 2020 tenths of a millimetre, so a
// grid pixel is 2020 / 720 ≈ 2.806 tenths; the table band is 2970 - 200 = 2770 tenths ≈ 987.3
// grid pixels, room for the 40-pixel title and 28 rows of 33 (964), that is 29 rows.
constexpr double a4_scale = 2020.0 / 720.0;

} // namespace

class PrintingPdfTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { set_current_page_geometry(PageGeometry{}); }
    void start_up_sheet_prints_title_headings_and_numbers();
    void pages_and_footers_follow_the_row_heights_data();
    void pages_and_footers_follow_the_row_heights();
    void rows_stay_whole_and_worksheet_pages_run_on();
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
        print_grid(sheet.grid());
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    QVERIFY(dialog_restricted);
    QCOMPARE(pdf_title(pdf), QStringLiteral("Morvane1.3"));
    QCOMPARE(pdf_page_count(pdf), 2);

    const QString first = pdf_page_text(pdf, 1);
    QVERIFY(first.contains(QStringLiteral("小学数学题题库")));
    for (const QString& heading :
         {QStringLiteral("序号"), QStringLiteral("题目"), QStringLiteral("答案")})
        QCOMPARE(first.count(heading), 3);
    QList<int> numbers = numbers_on(first) + numbers_on(pdf_page_text(pdf, 2));
    for (int k = 1; k <= 90; ++k)
        QVERIFY2(numbers.contains(k), qPrintable(QString::number(k)));
    QCOMPARE(sheet.snapshot(), before);
}

void PrintingPdfTest::pages_and_footers_follow_the_row_heights_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<PageGeometry>("geometry");
    QTest::addColumn<int>("pages");

    QTest::newRow("90, 29 rows a page") << 90 << PageGeometry{} << 2;
    QTest::newRow("180") << 180 << PageGeometry{} << 3;
    QTest::newRow("450") << 450 << PageGeometry{} << 6;
    // 2970 - 2 × 999 - 180 = 812 tenths ≈ 289.4 pixels: the title and 7 rows, then 8 rows a page.
    PageGeometry tall_margins;
    tall_margins.top_margin = tall_margins.bottom_margin = 999;
    QTest::newRow("90, top and bottom 999") << 90 << tall_margins << 4;
    // 2100 - 2 × 500 = 1100 tenths for 720 pixels: 2770 tenths ≈ 1813 pixels, 54 rows.
    QTest::newRow("180, sides 500") << 180 << geometry_with(&PageGeometry::side_margin, 500) << 2;
    // 102 tenths for the width: the whole two-page sheet fits on one page.
    QTest::newRow("180, sides 999") << 180 << geometry_with(&PageGeometry::side_margin, 999) << 1;
    // No room left for the table: every row gets a page of its own.
    PageGeometry all_999{999, 999, 999, 999, 999, 999, 999};
    QTest::newRow("90, all 999") << 90 << all_999 << 32;
}

void PrintingPdfTest::pages_and_footers_follow_the_row_heights() {
    QFETCH(int, questions);
    QFETCH(PageGeometry, geometry);
    QFETCH(int, pages);

    LaidOutSheet sheet(90);
    sheet.generate(questions);
    QVERIFY(!sheet.question(questions).isEmpty());
    set_current_page_geometry(geometry);
    const QString pdf = dir_.filePath(QStringLiteral("pages-%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(print_to_pdf(sheet.grid(), pdf).outcome, PrintOutcome::printed);

    QCOMPARE(pdf_page_count(pdf), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString footer = QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages);
        QVERIFY2(contains_spaced(pdf_page_text(pdf, page), footer), qPrintable(footer));
    }
}

void PrintingPdfTest::rows_stay_whole_and_worksheet_pages_run_on() {
    LaidOutSheet sheet(90);
    sheet.generate(180);
    const QString pdf = dir_.filePath(QStringLiteral("whole-rows.pdf"));
    print_to_pdf(sheet.grid(), pdf);

    // Page 1 holds grid rows 0 to 28, whose last numbers are 79 to 81; row 29 opens page 2.
    const QList<int> first = numbers_on(pdf_page_text(pdf, 1));
    QVERIFY(first.contains(81));
    QVERIFY(!first.contains(82));
    const QString second = pdf_page_text(pdf, 2);
    QVERIFY(numbers_on(second).contains(82));
    // The second worksheet page's title (grid row 32) runs on inside printed page 2.
    QVERIFY(second.contains(QStringLiteral("小学数学题题库")));
    QVERIFY(numbers_on(second).contains(91));
    // The questions print beside their numbers: the first and last of page 1, the first of 2.
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), sheet.question(1)));
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), sheet.question(81)));
    QVERIFY(contains_spaced(second, sheet.question(82)));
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
    // A cell's rectangle on the paper: 40 tenths of margin on the left, the table 100 tenths down.
    const auto cell_rect = [](int left, int top, int width, int height) {
        const auto dots = [](double tenths) { return tenths * dpi / 254.0; };
        return QRectF(dots(40 + left * a4_scale), dots(100 + top * a4_scale),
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

    // In points: 40 tenths of a millimetre of margin, then the scaled grid pixels.
    const auto points = [](double grid_pixels) { return (40 + grid_pixels * a4_scale) * 72 / 254; };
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
    QCOMPARE(print_grid(sheet.grid()).outcome, PrintOutcome::cancelled);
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
    print_grid(sheet.grid());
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

    QCOMPARE(print_job(sheet.grid(), printer), (PrintResult{PrintOutcome::cancelled, {}}));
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
    QCOMPARE(print_job(sheet.grid(), printer), (PrintResult{PrintOutcome::cancelled, {}}));
    QVERIFY(stopper.pages_done() >= 5);
    QVERIFY(stopper.pages_done() < stopper.pages_in_all());
    // 50 worksheet pages of 32 rows, 29 of them to a printed page.
    QCOMPARE(stopper.pages_in_all(), 56);
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(PrintingPdfTest)
#include "printing_pdf_test.moc"
