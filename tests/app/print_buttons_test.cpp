// The two print buttons of the real window, with the print dialog and the preview answered by
// the printing seam.

#include "app/main_window.h"
#include "support/random.h"
#include "tests/printing/printing_fixture.h"
#include "worksheet/grid.h"
#include "worksheet/print_preview.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class PrintButtonsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void print_prints_the_sheet_as_shown();
    void cancel_prints_nothing();
    void preview_shows_the_sheet_and_closes();

  private:
    void click(const char* name) const {
        QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }

    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

void PrintButtonsTest::init() {
    seed_random(7);
    window_ = std::make_unique<MainWindow>();
    window_->on_created();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PrintButtonsTest::cleanup() {
    window_.reset();
}

void PrintButtonsTest::print_prints_the_sheet_as_shown() {
    MessageRecorder messages;
    click("按钮_生成题目");
    click("按钮_答案");
    const QString question = window_->grid().get_cell_text(2, 1);
    const QString answer = window_->grid().get_cell_text(2, 2);
    QVERIFY(!question.isEmpty() && !answer.isEmpty());

    const QString pdf = dir_.filePath(QStringLiteral("sheet.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    QCOMPARE(pdf_title(pdf), QStringLiteral("Morvane1.3"));
    QCOMPARE(pdf_page_count(pdf), 2);
    const QString first = pdf_page_text(pdf, 1);
    QVERIFY(contains_spaced(first, question + answer));
    QVERIFY(contains_spaced(first, QStringLiteral("第 1 页 / 共 2 页")));
    QVERIFY(messages.texts.isEmpty());
}

void PrintButtonsTest::cancel_prints_nothing() {
    MessageRecorder messages;
    DialogAnswers answers([](QDialog&) { return false; });
    click("按钮_打印");
    QCOMPARE(answers.seen, QStringList{QStringLiteral("QPrintDialog")});
    QVERIFY(messages.texts.isEmpty());
}

void PrintButtonsTest::preview_shows_the_sheet_and_closes() {
    click("按钮_生成题目");
    QString label;
    DialogAnswers answers([&](QDialog& dialog) {
        auto* preview = qobject_cast<PrintPreviewWindow*>(&dialog);
        if (!preview)
            return false;
        preview->printer().setPageSize(QPageSize(QPageSize::A4));
        preview->refresh();
        preview->show();
        label = preview->findChild<QLabel*>(QStringLiteral("标签_页码"))->text();
        QTest::mouseClick(preview->findChild<QAbstractButton*>(QStringLiteral("按钮_退出")),
                          Qt::LeftButton);
        return preview->result() == QDialog::Accepted;
    });
    click("按钮_打印预览");
    QCOMPARE(answers.seen, QStringList{QStringLiteral("PrintPreviewWindow")});
    QCOMPARE(label, QStringLiteral("第 1 页 / 共 2 页"));
}

QTEST_MAIN(PrintButtonsTest)
#include "print_buttons_test.moc"
