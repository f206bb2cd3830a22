#pragma once

// What the tests of the whole window share: a window as start-up leaves it, every message
// recorded, a folder of each test's own, and its controls found by name and used as a person
// would.

#include "app/main_window.h"
#include "printing/page_geometry.h"
#include "tests/printing/printing_fixture.h"
#include "window_driver.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

// A control by its name; a test that names one the window does not have ends at once.
template <typename Control> Control* in(const QObject& parent, const char* name) {
    auto* control = parent.findChild<Control*>(QString::fromUtf8(name));
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

// Adds each unit as a section from the "按单元添加" menu of the dialog of sections, as a click on
// its item would.
inline void add_units(QDialog& sections, std::initializer_list<const char*> units) {
    for (const char* unit : units) {
        press(in<QAbstractButton>(sections, "按钮_按单元添加"));
        in<QAction>(sections, (QByteArray("菜单项_") + unit).constData())->trigger();
        in<QMenu>(sections, "菜单_单元")->close();
    }
}

class WindowFixture {
  protected:
    // The default page and paper, a new folder, the recorder, the window shown and active.
    bool start() {
        set_current_page_geometry(PageGeometry{});
        set_chosen_paper(std::nullopt);
        dir_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<MessageRecorder>();
        window_ = started_main_window();
        return QTest::qWaitForWindowActive(window_.get());
    }
    void stop() {
        window_.reset();
        messages_.reset();
    }

    void click(const char* name) const {
        QTest::mouseClick(in<QAbstractButton>(*window_, name), Qt::LeftButton);
    }
    // Types text into the box and leaves it with Tab.
    void set_box(const char* name, const QString& text) const {
        auto* box = in<QLineEdit>(*window_, name);
        type_into(box, text);
        leave_with_tab(box);
    }
    QString file(const char* name) const { return dir_->filePath(QString::fromUtf8(name)); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MessageRecorder> messages_;
    std::unique_ptr<MainWindow> window_;
};
