// The preview window driven as a person would: its buttons, its dialogs answered by the seam.
#include "printing_fixture.h"

#include "printing/page_geometry.h"
#include "printing/print_margins_dialog.h"
#include "printing/print_preview.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Looks the button up by its object name, not by its caption, and fails the running test with the
// name as message when no such button exists.
void click(QWidget& window, const char* button) {
    auto* target = window.findChild<QPushButton*>(QString::fromUtf8(button));
    QVERIFY2(target, button);
    QTest::mouseClick(target, Qt::LeftButton);
}

// The label's text has the form "第 n 页 / 共 m 页", which the tests compare whole to check both the
// current page and the page count.
QString page_label(QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("标签_页码"))->text();
}

bool enabled(QWidget& window, const char* button) {
    return window.findChild<QPushButton*>(QString::fromUtf8(button))->isEnabled();
}

// Runs the preview of the sheet with the preview window, drawn for A4 paper, handed to drive; the
// other dialogs go to answer.
PrintResult with_preview(
    WorksheetGrid& grid, const std::function<void(PrintPreviewWindow&)>& drive,
    const DialogAnswers::Answer& answer = [](QDialog&) { return false; }) {
    // Every dialog the code under test opens comes through this seam. The preview window gets A4
    // and a refresh, so its pages are laid out for A4 whatever paper the printer started with,
    // before drive sees them.
    DialogAnswers answers([&](QDialog& dialog) {
        if (auto* window = qobject_cast<PrintPreviewWindow*>(&dialog)) {
            window->printer().setPageSize(QPageSize(QPageSize::A4));
            window->refresh();
            window->show();
            drive(*window);
            window->close();
            // The preview counts as accepted only if something during drive accepted it; closing
            // alone does not, so the print button is the way to an accepted preview.
            return window->result() == QDialog::Accepted;
        }
        // Any other dialog goes to answer. The default answer refuses every dialog.
        return answer(dialog);
    });
    TableDocument document = document_of(grid);
    return preview_document(document, grid.window());
}

// Select-all makes the typed text replace the old value instead of adding to it. The Tab moves
// focus away so the box takes the typed text as its value.
void type_into(QSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT
  private slots:
    // Page geometry and chosen paper last for the whole run, and some tests here change them.
    // Resetting them before each test keeps one test's margins or paper out of the next.
    void init() {
        set_current_page_geometry(PageGeometry{});
        set_chosen_paper(std::nullopt);
    }
    void opens_maximised_with_its_buttons_in_order();
    void previous_and_next_exist_only_where_the_page_does();
    void goes_to_the_page_asked_for_data();
    void goes_to_the_page_asked_for();
    void zooms_and_fits();
    void margins_dialog_keeps_values_in_range_and_restores_defaults();
    void margins_reach_the_preview_and_the_next_print();
    void cancelled_margins_change_nothing();
    void printer_settings_redraw_for_the_paper();
    void print_button_closes_and_prints();

  private:
    QTemporaryDir dir_;
};

// A sheet of 90 rows fits on one page, so the label reads page 1 of 1. The snapshot before and
// after shows that previewing leaves the sheet untouched.
void PrintPreviewTest::opens_maximised_with_its_buttons_in_order() {
    LaidOutSheet sheet(90);
    const QStringList before = sheet.snapshot();
    QStringList buttons;
    with_preview(sheet.grid(), [&](PrintPreviewWindow& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("打印预览"));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QVERIFY(window.isModal());
        // The first item of the window's layout is the button bar. Items in it that are not push
        // buttons are skipped.
        QLayout* bar = window.layout()->itemAt(0)->layout();
        for (int i = 0; i < bar->count(); ++i)
            if (auto* button = qobject_cast<QPushButton*>(bar->itemAt(i)->widget()))
                buttons << button->text();
        QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 1 页"));
        QCOMPARE(window.pages().zoomMode(), QPrintPreviewWidget::FitInView);
        click(window, "按钮_退出");
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(buttons, (QStringList{"打印", "页边距", "打印设置", "上页", "下页", "到指定页", "放大",
                                   "缩小", "等宽", "等高", "退出"}));
    QCOMPARE(sheet.snapshot(), before);
}

void PrintPreviewTest::previous_and_next_exist_only_where_the_page_does() {
    // 270 rows make three pages, 30 rows make one. Previous is disabled on the first page and next
    // on the last.
    LaidOutSheet sheet(270);
    with_preview(sheet.grid(), [](PrintPreviewWindow& window) {
        QVERIFY(!enabled(window, "按钮_上页"));
        QVERIFY(enabled(window, "按钮_下页"));
        click(window, "按钮_下页");
        QCOMPARE(page_label(window), QStringLiteral("第 2 页 / 共 3 页"));
        QVERIFY(enabled(window, "按钮_上页"));
        QVERIFY(enabled(window, "按钮_下页"));
        click(window, "按钮_下页");
        QCOMPARE(page_label(window), QStringLiteral("第 3 页 / 共 3 页"));
        QVERIFY(!enabled(window, "按钮_下页"));
        click(window, "按钮_上页");
        QCOMPARE(window.pages().currentPage(), 2);
    });

    LaidOutSheet one_page(30);
    with_preview(one_page.grid(), [](PrintPreviewWindow& window) {
        QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 1 页"));
        QVERIFY(!enabled(window, "按钮_上页"));
        QVERIFY(!enabled(window, "按钮_下页"));
    });
}

void PrintPreviewTest::goes_to_the_page_asked_for_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");

    // Each row gives whether the dialog is accepted, the text typed, and the page expected
    // afterwards. The test stands on page 2 when the dialog opens.
    QTest::newRow("last page") << true << QStringLiteral("3") << 3;
    QTest::newRow("first page") << true << QStringLiteral("1") << 1;
    // Typing 9 into a box whose maximum is 3 is refused. The box keeps 2, so accepting it leaves
    // the preview on page 2.
    QTest::newRow("beyond the last is refused") << true << QStringLiteral("9") << 2;
    QTest::newRow("cancel stays") << false << QStringLiteral("3") << 2;
}

void PrintPreviewTest::goes_to_the_page_asked_for() {
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(int, page);

    LaidOutSheet sheet(270);
    int low = 0;
    int high = 0;
    // Records the dialog's allowed range, which must be 1 to the page count of 3. It refuses any
    // dialog that is not an input dialog.
    const auto answer = [&](QDialog& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        if (!input)
            return false;
        low = input->intMinimum();
        high = input->intMaximum();
        dialog.show();
        auto* box = dialog.findChild<QSpinBox*>();
        box->selectAll();
        QTest::keyClicks(box, typed);
        return accepted;
    };
    with_preview(
        sheet.grid(),
        [&](PrintPreviewWindow& window) {
            // Moving to page 2 first lets a cancelled or refused jump be told apart from a jump to
            // page 1.
            click(window, "按钮_下页");
            click(window, "按钮_到指定页");
            QCOMPARE(window.pages().currentPage(), page);
            QCOMPARE(page_label(window), QStringLiteral("第 %1 页 / 共 3 页").arg(page));
        },
        answer);
    QCOMPARE(low, 1);
    QCOMPARE(high, 3);
}

void PrintPreviewTest::zooms_and_fits() {
    LaidOutSheet sheet(90);
    with_preview(sheet.grid(), [](PrintPreviewWindow& window) {
        QPrintPreviewWidget& pages = window.pages();
        click(window, "按钮_等宽");
        QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::FitToWidth);
        // One zoom in must raise the factor by more than a tenth. Two zooms out after it must end
        // more than a tenth below the fitted factor.
        const qreal fitted = pages.zoomFactor();
        click(window, "按钮_放大");
        QVERIFY(pages.zoomFactor() > fitted * 1.1);
        click(window, "按钮_缩小");
        click(window, "按钮_缩小");
        QVERIFY(pages.zoomFactor() < fitted * 0.9);
        click(window, "按钮_等高");
        QCOMPARE(pages.zoomMode(), QPrintPreviewWidget::FitInView);
    });
}

void PrintPreviewTest::margins_dialog_keeps_values_in_range_and_restores_defaults() {
    // Seven distinct values, one for each field, show that the dialog starts from the geometry it
    // is given and maps each field to its own box.
    PageGeometry odd{1, 2, 3, 4, 5, 6, 7};
    MarginsDialog dialog(odd);
    QCOMPARE(dialog.geometry(), odd);
    const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
    QCOMPARE(boxes.size(), 7);
    dialog.show();
    for (QSpinBox* box : boxes) {
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 999);
        // The fourth digit would pass 999: the box refuses it.
        type_into(box, QStringLiteral("1234"));
        QCOMPARE(box->value(), 123);
    }
    type_into(dialog.findChild<QSpinBox*>(QStringLiteral("数值框_上边距")), QStringLiteral("999"));
    type_into(dialog.findChild<QSpinBox*>(QStringLiteral("数值框_左右边距")), QStringLiteral("0"));
    QCOMPARE(dialog.geometry().top_margin, 999);
    QCOMPARE(dialog.geometry().side_margin, 0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮_恢复默认")),
                      Qt::LeftButton);
    // Restore defaults puts back PageGeometry{} and leaves the dialog open.
    QCOMPARE(dialog.geometry(), PageGeometry{});
    QVERIFY(dialog.isVisible());
}

void PrintPreviewTest::margins_reach_the_preview_and_the_next_print() {
    LaidOutSheet sheet(90);
    // Sets top and bottom margins to 999 and confirms. Other dialogs are refused.
    const auto answer = [](QDialog& dialog) {
        auto* margins = qobject_cast<MarginsDialog*>(&dialog);
        if (!margins)
            return false;
        dialog.show();
        type_into(dialog.findChild<QSpinBox*>(QStringLiteral("数值框_上边距")),
                  QStringLiteral("999"));
        type_into(dialog.findChild<QSpinBox*>(QStringLiteral("数值框_下边距")),
                  QStringLiteral("999"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮_确定")),
                          Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    };
    with_preview(
        sheet.grid(),
        [](PrintPreviewWindow& window) {
            click(window, "按钮_页边距");
            // 2970 - 2 × 999 - 180 leaves 812 tenths: fitting the page there would take the table
            // down to a quarter of its width, so it keeps half and its rows take two pages.
            QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 2 页"));
            click(window, "按钮_退出");
        },
        answer);

    // The margins set in the preview also apply to a print made afterwards: the same sheet prints
    // on two pages.
    const QString pdf = dir_.filePath(QStringLiteral("after-margins.pdf"));
    print_to_pdf(sheet.grid(), pdf);
    QCOMPARE(pdf_page_count(pdf), 2);
    QVERIFY(contains_spaced(pdf_page_text(pdf, 2), QStringLiteral("第 2 页 / 共 2 页")));

    // A new sheet on the same grid keeps them: they hold until the program ends.
    sheet.generate(90);
    const QString again = dir_.filePath(QStringLiteral("after-margins-generated.pdf"));
    print_to_pdf(sheet.grid(), again);
    QCOMPARE(pdf_page_count(again), 2);

    // They are printing's settings for the rest of the run.
    PageGeometry set;
    set.top_margin = set.bottom_margin = 999;
    QCOMPARE(current_page_geometry(), set);
}

void PrintPreviewTest::cancelled_margins_change_nothing() {
    LaidOutSheet sheet(90);
    // Only the margins dialog opens in this test, so the answer needs no type check. Cancelling
    // makes the dialog's result rejected.
    const auto answer = [](QDialog& dialog) {
        dialog.show();
        type_into(dialog.findChild<QSpinBox*>(QStringLiteral("数值框_上边距")),
                  QStringLiteral("999"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮_取消")),
                          Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    };
    with_preview(
        sheet.grid(),
        [](PrintPreviewWindow& window) {
            click(window, "按钮_页边距");
            QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 1 页"));
        },
        answer);
    // The typed 999 was never applied: the preview stays at one page and the geometry keeps its
    // defaults.
    QCOMPARE(current_page_geometry(), PageGeometry{});
}

// The settings only choose: the preview is drawn for the paper picked, and nothing is printed.
void PrintPreviewTest::printer_settings_redraw_for_the_paper() {
    LaidOutSheet sheet(90);
    QString title;
    bool restricted = false;
    const QString pdf = dir_.filePath(QStringLiteral("settings-only.pdf"));
    const auto answer = [&](QDialog& dialog) {
        auto* print_dialog = qobject_cast<QPrintDialog*>(&dialog);
        if (!print_dialog)
            return false;
        title = dialog.windowTitle();
        // The settings dialog must offer neither a page range nor printing to a file.
        restricted = !print_dialog->testOption(QAbstractPrintDialog::PrintPageRange) &&
                     !print_dialog->testOption(QAbstractPrintDialog::PrintToFile);
        // What the user picks in the dialog: a printer, and the paper turned sideways.
        print_dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        print_dialog->printer()->setOutputFileName(pdf);
        print_dialog->printer()->setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    with_preview(
        sheet.grid(),
        [](PrintPreviewWindow& window) {
            QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 1 页"));
            click(window, "按钮_打印设置");
            // Sideways 1900 tenths are left for the rows: fitted there the table would be less
            // than half of the 2890 tenths across, so it keeps half, a pixel 2.007 tenths, and the
            // 946 pixels of a page take the title, the headings and 28 rows; 2 rows go on.
            QCOMPARE(page_label(window), QStringLiteral("第 1 页 / 共 2 页"));
        },
        answer);
    QCOMPARE(title, QStringLiteral("打印设置"));
    QVERIFY(restricted);
    // The PDF output chosen in the dialog is never written, because the settings dialog only
    // chooses settings and prints nothing.
    QVERIFY(!QFileInfo::exists(pdf));
    // The paper chosen there is the one later previews and exports start from.
    QCOMPARE(chosen_paper().value().orientation(), QPageLayout::Landscape);
}

void PrintPreviewTest::print_button_closes_and_prints() {
    // 180 rows make two pages. print_to answers the print dialog with the PDF path.
    LaidOutSheet sheet(180);
    const QString pdf = dir_.filePath(QStringLiteral("from-preview.pdf"));
    bool closed = false;
    const PrintResult result = with_preview(
        sheet.grid(),
        [&](PrintPreviewWindow& window) {
            click(window, "按钮_打印");
            // Checked right after the click, before the seam closes the window, so it shows that
            // the print button itself hid the preview.
            closed = !window.isVisible();
        },
        DialogAnswers::print_to(pdf));
    QVERIFY(closed);
    QCOMPARE(result.outcome, PrintOutcome::printed);
    QCOMPARE(pdf_page_count(pdf), 2);
    // The printed file carries the program's print job title.
    QCOMPARE(pdf_title(pdf), QStringLiteral("Morvane1.3"));
}

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
