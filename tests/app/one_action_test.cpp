// One action at a time. While a long generation or a long print drawing shows its window-modal
// progress dialog, the mouse and the keyboard cannot reach the panel, but a screen reader's
// "press" can: it goes to a button through the accessibility interface. Such a press must start
// nothing, and the running action must end exactly as it would have alone.

#include "app/main_window.h"
#include "support/random.h"
#include "tests/printing/printing_fixture.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The actions, and the buttons of the further conditions and of the paper, whose dialogs are
// modal too.
const char* const action_buttons[] = {"按钮_生成题目", "按钮_答案",    "按钮_打印",
                                      "按钮_打印预览", "按钮_导出PDF", "按钮_更多条件",
                                      "按钮_卷面",     "按钮_题组"};

// Presses a button as a screen reader does. Qt answers with an animated click, so the button's
// clicked signal comes a moment later, from the event loop: here, from inside the running action.
void press_for_screen_reader(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Once a progress dialog of the given name is shown, presses each of the buttons; records
// for every click that reaches a button whether that dialog was still up, that is whether the
// click came while the action ran.
class PressesDuringProgress : public QObject {
  public:
    PressesDuringProgress(MainWindow& window, const QString& progress_name)
        : window_(window), progress_name_(progress_name) {
        for (const char* name : action_buttons) {
            auto* button = window.findChild<QAbstractButton*>(name);
            connect(button, &QAbstractButton::clicked, this, [this, name] {
                if (pressed_)
                    clicks << QString::fromUtf8(name) +
                                  (progress_visible() ? ": during" : ": after");
            });
        }
        qApp->installEventFilter(this);
    }
    ~PressesDuringProgress() override { qApp->removeEventFilter(this); }

    QStringList clicks;

    // The presses, each clicked while the action ran; the click that started the action
    // reaches this recorder last, after the window's own handler has run it to its end.
    static QStringList expected_after_starting_with(const QString& starter) {
        QStringList clicks;
        for (const char* name : action_buttons)
            clicks << QString::fromUtf8(name) + ": during";
        return clicks << starter + ": after";
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == progress_name_ && !pressed_) {
            pressed_ = true;
            QTimer::singleShot(0, this, [this] {
                for (const char* name : action_buttons)
                    press_for_screen_reader(window_.findChild<QAbstractButton*>(name));
            });
        }
        return false;
    }

  private:
    bool progress_visible() const {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == progress_name_ && widget->isVisible())
                return true;
        }
        return false;
    }

    MainWindow& window_;
    QString progress_name_;
    bool pressed_ = false;
};

// Once a progress dialog of the given name is shown, runs act from the event loop, inside the
// running action.
class DuringProgress : public QObject {
  public:
    DuringProgress(const QString& progress_name, std::function<void()> act)
        : progress_name_(progress_name), act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~DuringProgress() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == progress_name_ && act_) {
            QTimer::singleShot(0, this, act_);
            act_ = nullptr;
        }
        return false;
    }

  private:
    QString progress_name_;
    std::function<void()> act_;
};

} // namespace

class OneActionTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void presses_during_a_long_generation_start_nothing();
    void presses_during_a_long_print_start_nothing();
    void menu_items_during_a_long_generation_start_nothing();
    void quitting_during_a_long_generation_closes_the_window();

  private:
    QLineEdit* box(const char* name) const { return window_->findChild<QLineEdit*>(name); }
    void set_box(const char* name, const QString& text) const {
        type_into(box(name), text);
        leave_with_tab(box(name));
    }
    void click(const char* name) const {
        QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }
    QStringList questions_and_answers(int count) const {
        QStringList cells;
        for (int k = 1; k <= count; ++k) {
            const QuestionPlace place = question_place(k);
            cells << window_->grid().get_cell_text(place.row, place.question_column) + " " +
                         window_->grid().get_cell_text(place.row, place.answer_column);
        }
        return cells;
    }

    std::unique_ptr<MessageRecorder> messages_;
    std::unique_ptr<MainWindow> window_;
};

void OneActionTest::init() {
    messages_ = std::make_unique<MessageRecorder>();
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void OneActionTest::cleanup() {
    window_.reset();
    messages_.reset();
}

// Sums of 0 to 4000 within 20 come about once in 70,000 draws, so 1,500 of them take long enough
// for the progress dialog to show and the presses to arrive. The same seed without presses gives
// the sheet the one generation must leave.
void OneActionTest::presses_during_a_long_generation_start_nothing() {
    set_box("编辑框_题目数量", "1500");
    set_box("编辑框_参数范围_大", "4000");
    seed_random(2026);
    click("按钮_生成题目");
    const QStringList alone = questions_and_answers(1500);
    QCOMPARE(messages_->texts, QStringList());

    DialogAnswers dialogs([](QDialog&) { return false; });
    PressesDuringProgress presses(*window_, QStringLiteral("进度框_生成题目"));
    seed_random(2026);
    click("按钮_生成题目");
    QCOMPARE(presses.clicks, PressesDuringProgress::expected_after_starting_with("按钮_生成题目"));
    QCOMPARE(questions_and_answers(1500), alone);
    QCOMPARE(dialogs.seen, QStringList());
    QCOMPARE(messages_->texts, QStringList());
}

// 20,000 questions print on a few hundred pages, long enough for the drawing's progress dialog
// to show and the presses to arrive. The job must be the one print: one print dialog, the pages
// of the sheet as it was, nothing generated or answered meanwhile.
void OneActionTest::presses_during_a_long_print_start_nothing() {
    set_box("编辑框_题目数量", "20000");
    set_box("编辑框_参数范围_大", "1000");
    set_box("编辑框_范围_大", "2000");
    click("按钮_生成题目");
    const QStringList before = questions_and_answers(20000);
    QCOMPARE(messages_->texts, QStringList());

    QTemporaryDir dir;
    const QString alone_pdf = dir.filePath(QStringLiteral("alone.pdf"));
    QCOMPARE(print_to_pdf(window_->grid(), alone_pdf).outcome, PrintOutcome::printed);

    const QString pressed_pdf = dir.filePath(QStringLiteral("pressed.pdf"));
    DialogAnswers dialogs(DialogAnswers::print_to(pressed_pdf));
    PressesDuringProgress presses(*window_, QStringLiteral("进度框_打印"));
    click("按钮_打印");
    QCOMPARE(presses.clicks, PressesDuringProgress::expected_after_starting_with("按钮_打印"));
    QCOMPARE(dialogs.seen, QStringList{QStringLiteral("QPrintDialog")});
    QCOMPARE(questions_and_answers(20000), before);
    QCOMPARE(messages_->texts, QStringList());
    const int pages = pdf_page_count(alone_pdf);
    QVERIFY(pages >= 50);
    QCOMPARE(pdf_page_count(pressed_pdf), pages);
    for (const int page : {1, pages / 2, pages})
        QCOMPARE(pdf_page_text(pressed_pdf, page), pdf_page_text(alone_pdf, page));
}

// The menus' items reach the same actions as the buttons, and are kept out of a running one as
// they are: a print, a dialog, a unit chosen meanwhile start nothing and change nothing.
void OneActionTest::menu_items_during_a_long_generation_start_nothing() {
    set_box("编辑框_题目数量", "1500");
    set_box("编辑框_参数范围_大", "4000");
    seed_random(2026);
    click("按钮_生成题目");
    const QStringList alone = questions_and_answers(1500);

    DialogAnswers dialogs([](QDialog&) { return false; });
    int triggered = 0;
    DuringProgress during(QStringLiteral("进度框_生成题目"), [this, &triggered] {
        for (QAction* item : window_->findChildren<QAction*>()) {
            if (item->objectName().startsWith(QStringLiteral("菜单项_")) &&
                item->objectName() != QStringLiteral("菜单项_退出")) {
                item->trigger();
                ++triggered;
            }
        }
    });
    seed_random(2026);
    click("按钮_生成题目");
    QVERIFY(triggered > 20); // the six items and every unit
    QCOMPARE(dialogs.seen, QStringList());
    QCOMPARE(questions_and_answers(1500), alone);
    QCOMPARE(box("编辑框_参数范围_大")->text(), QStringLiteral("4000"));
    QCOMPARE(window_->practice_options(), PracticeOptions{});
    QCOMPARE(messages_->texts, QStringList());
}

// "退出" does what the close button does: the window closes, and the generation ends as it would
// have.
void OneActionTest::quitting_during_a_long_generation_closes_the_window() {
    set_box("编辑框_题目数量", "1500");
    set_box("编辑框_参数范围_大", "4000");
    seed_random(2026);
    click("按钮_生成题目");
    const QStringList alone = questions_and_answers(1500);

    DuringProgress during(QStringLiteral("进度框_生成题目"), [this] {
        window_->findChild<QAction*>(QStringLiteral("菜单项_退出"))->trigger();
    });
    seed_random(2026);
    click("按钮_生成题目");
    QVERIFY(!window_->isVisible());
    QCOMPARE(questions_and_answers(1500), alone);
}

QTEST_MAIN(OneActionTest)
#include "one_action_test.moc"
