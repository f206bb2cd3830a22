// The real message boxes, answered by a click on their OK button once they are up.

#include "support/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using ShowFunction = void (*)(const QString&);
// Registers the function-pointer type so that a data row can carry the show function to call.
Q_DECLARE_METATYPE(ShowFunction)

class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void box_as_shown_data();
    void box_as_shown();
    void hook_takes_the_text_instead();
};

// Each row pairs a show function with the window title and icon its box must have.
void MessageBoxTest::box_as_shown_data() {
    QTest::addColumn<ShowFunction>("show");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");

    QTest::newRow("message") << ShowFunction(show_message) << QStringLiteral("信息：")
                             << int(QMessageBox::NoIcon);
    QTest::newRow("error") << ShowFunction(show_error) << QStringLiteral("错误")
                           << int(QMessageBox::Critical);
}

void MessageBoxTest::box_as_shown() {
    QFETCH(ShowFunction, show);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    // The first timer fills this in from the live box. box stays false if no modal message box was
    // active when the timer fired.
    struct Seen {
        bool box = false;
        QString caption, text;
        int icon = -1;
        qsizetype buttons = 0;
        QMessageBox::StandardButtons standard;
        Qt::WindowModality modality = Qt::NonModal;
        bool owned = true;
    } seen;
    // Looks at the box from inside its own event loop, then closes it with its OK button; a
    // second timer ends the wait should no box have come up.
    QTimer::singleShot(0, [&seen] {
        // The timer fires inside the box's modal event loop, so the active modal widget is the box
        // itself.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seen = {true,
                box->windowTitle(),
                box->text(),
                int(box->icon()),
                box->buttons().size(),
                box->standardButtons(),
                box->windowModality(),
                box->parentWidget() != nullptr};
        // The click on OK ends the modal loop, so show returns and the checks below run on what
        // was seen.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // After five seconds, closes whatever modal widget is still up, so a box the first timer
    // missed cannot hang the test.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    show(QStringLiteral("打印时出错"));
    QVERIFY(seen.box);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, QStringLiteral("打印时出错"));
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The box must have no parent widget.
    QVERIFY(!seen.owned);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// While a hook is set, both show functions hand their text to it and no box comes up; without
// that, the calls would wait with no timer to answer them. Setting an empty function removes the
// hook.
void MessageBoxTest::hook_takes_the_text_instead() {
    QStringList texts;
    set_message_hook([&texts](const QString& text) { texts << text; });
    show_message(QStringLiteral("题目数量不能小于1"));
    show_error(QStringLiteral("没有可用的打印机"));
    set_message_hook({});
    QCOMPARE(texts, (QStringList{"题目数量不能小于1", "没有可用的打印机"}));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
