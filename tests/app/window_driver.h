#pragma once

// Drives the main window's controls as a person would: click into a box, type, paste, press
// Tab to leave. Messages are answered by a recorder instead of a dialog.

#include "app/main_window.h"
#include "tests/common/message_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// The main window as start-up leaves it: created, its created handler run, shown.
inline std::unique_ptr<MainWindow> started_main_window() {
    auto window = std::make_unique<MainWindow>();
    window->on_created();
    window->show();
    return window;
}

// Clicks into the box and empties it with Ctrl+A, Backspace.
inline void click_and_clear(QLineEdit* box) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Types each character as a key press; those beyond Latin-1 come as the key's text alone, the
// way a keyboard layout or a dead key delivers them.
inline void type_keys(QLineEdit* box, const QString& keys) {
    for (const QChar c : keys) {
        if (c.toLatin1() != 0)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void type_into(QLineEdit* box, const QString& keys) {
    click_and_clear(box);
    type_keys(box, keys);
}

inline void paste_into(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    click_and_clear(box);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Tab moves the focus on to the next control, and so leaves the box.
inline void leave_with_tab(QWidget* control) {
    QTest::keyClick(control, Qt::Key_Tab);
}

// Clicks a radio button, a check box or a push button where its mark or caption is: a check box
// stretched across a dialog takes a click only on its box and caption, not in the space beside.
inline void press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Records the progress dialogs of the generation as they are shown; with stop set, clicks Cancel
// in each once it has been drawn, as a user who does not want to wait would.
class ProgressWatcher : public QObject {
  public:
    explicit ProgressWatcher(bool stop) : stop_(stop) { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }

    QStringList shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            shown << dialog->objectName() + ": " + dialog->windowTitle();
            if (stop_) {
                QTimer::singleShot(0, dialog, [dialog] {
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                });
            }
        }
        return false;
    }

  private:
    bool stop_;
};
