// The two print buttons of the real window, with the print dialog and the preview answered by
// the printing seam.

#include "app/action_reports.h"
#include "app/main_window.h"
#include "printing/print_preview.h"
#include "support/random.h"
#include "tests/common/message_recorder.h"
#include "tests/printing/printing_fixture.h"
#include "worksheet/grid.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each slot runs against a fresh window that init builds and cleanup destroys, so no test sees the
// grid, dialogs or messages left by another.
class PrintButtonsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void print_prints_the_sheet_as_shown();
    void cancel_prints_nothing();
    void no_printer_is_said_once();
    void what_went_wrong_is_said_data();
    void what_went_wrong_is_said();
    void preview_shows_the_sheet_and_closes();

  private:
    // The name is the button's object name, and the search covers every child of the window,
    // however deeply it is nested.
    void click(const char* name) const {
        QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }

    // One temporary folder serves every test of the class, so each test writes its PDF under a
    // file name of its own.
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

void PrintButtonsTest::init() {
    // A fixed seed makes the generated questions the same on every run.
    seed_random(7);
    window_ = std::make_unique<MainWindow>();
    window_->on_created();
    window_->show();
    // Clicks only reach a window that is active, so init fails here rather than later in a test
    // whose clicks would go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PrintButtonsTest::cleanup() {
    // The window is destroyed before the next init makes another one.
    window_.reset();
}

void PrintButtonsTest::print_prints_the_sheet_as_shown() {
    MessageRecorder messages;
    click("按钮_生成题目");
    // The answers are filled in so that the answer column of row 2 holds text as well as the
    // question column.
    click("按钮_答案");
    const QString question = window_->grid().get_cell_text(2, 1);
    const QString answer = window_->grid().get_cell_text(2, 2);
    // Without text in both cells, the check of the printed page below would pass on empty strings.
    QVERIFY(!question.isEmpty() && !answer.isEmpty());

    const QString pdf = dir_.filePath(QStringLiteral("sheet.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
        // Exactly one dialog came up, and it was the print dialog.
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    QCOMPARE(pdf_title(pdf), QStringLiteral("Morvane1.3"));
    QCOMPARE(pdf_page_count(pdf), 1);
    const QString first = pdf_page_text(pdf, 1);
    // The question and its answer stand next to each other in the text of the only page.
    QVERIFY(contains_spaced(first, question + answer));
    QVERIFY(contains_spaced(first, QStringLiteral("第 1 页 / 共 1 页")));
    QVERIFY(messages.texts.isEmpty());
}

void PrintButtonsTest::cancel_prints_nothing() {
    MessageRecorder messages;
    // The answerer returns false, which counts as cancelling the print dialog, and no file path is
    // given at all.
    DialogAnswers answers([](QDialog&) { return false; });
    click("按钮_打印");
    QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    QVERIFY(messages.texts.isEmpty());
}

// A PDF file in a folder that does not exist: no printer to be had.
void PrintButtonsTest::no_printer_is_said_once() {
    MessageRecorder messages;
    const QString pdf = dir_.filePath(QStringLiteral("no-such-folder/sheet.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
    }
    // The shortage is reported in exactly one message, not one per attempt.
    QCOMPARE(messages.texts, QStringList{QStringLiteral("没有可用的打印机，无法打印。")});
    QVERIFY(!QFileInfo::exists(pdf));
}

// The outcome column is an int because the enum is stored in the row as a number. Printed and
// cancelled say nothing, and a failure with a reason adds that reason after a colon.
void PrintButtonsTest::what_went_wrong_is_said_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("printed") << int(PrintOutcome::printed) << QString() << QStringList();
    QTest::newRow("cancelled") << int(PrintOutcome::cancelled) << QString() << QStringList();
    QTest::newRow("no printer") << int(PrintOutcome::no_printer) << QString()
                                << QStringList{QStringLiteral("没有可用的打印机，无法打印。")};
    QTest::newRow("failed") << int(PrintOutcome::failed) << QString()
                            << QStringList{QStringLiteral("打印时出错，打印未完成。")};
    QTest::newRow("failed, with the queue's reason")
        << int(PrintOutcome::failed) << QStringLiteral("打印队列没有接受作业")
        << QStringList{QStringLiteral("打印时出错，打印未完成：打印队列没有接受作业")};
}

void PrintButtonsTest::what_went_wrong_is_said() {
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QStringList, said);
    MessageRecorder messages;
    // The report is called directly, without the window or any dialog.
    report_printing({PrintOutcome(outcome), reason});
    QCOMPARE(messages.texts, said);
}

void PrintButtonsTest::preview_shows_the_sheet_and_closes() {
    click("按钮_生成题目");
    QString label;
    // The answerer only takes the preview window and declines any other dialog. It reads the page
    // label before clicking 退出, and it reports whether the preview was accepted.
    DialogAnswers answers([&](QDialog& dialog) {
        auto* preview = qobject_cast<PrintPreviewWindow*>(&dialog);
        if (!preview)
            return false;
        // The page size is fixed at A4, so the expected page count rests on a known size.
        preview->printer().setPageSize(QPageSize(QPageSize::A4));
        preview->refresh();
        preview->show();
        label = preview->findChild<QLabel*>(QStringLiteral("标签_页码"))->text();
        QTest::mouseClick(preview->findChild<QAbstractButton*>(QStringLiteral("按钮_退出")),
                          Qt::LeftButton);
        return preview->result() == QDialog::Accepted;
    });
    click("按钮_打印预览");
    // Only the preview came up: previewing never opens the print dialog.
    QCOMPARE(answers.seen, QStringList{QStringLiteral("PrintPreviewWindow")});
    QCOMPARE(label, QStringLiteral("第 1 页 / 共 1 页"));
}

QTEST_MAIN(PrintButtonsTest)
#include "print_buttons_test.moc"
