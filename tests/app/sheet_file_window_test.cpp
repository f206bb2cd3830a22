// Sheet files on the real window: saved and opened again, every kind of sheet prints the very
// pages it printed before (read back from exported PDF files with poppler); the class set stays
// the same across print, preview, export and save until what it is drawn from changes; bad files
// leave the window as it was; the save dialog, the window's title and the list of recent files.
// Dialogs are answered through the dialog seam, messages through the message recorder.

#include "app/main_window.h"
#include "app/recent_files.h"
#include "app/sections_dialog.h"
#include "document/sheet_file.h"
#include "printing/page_geometry.h"
#include "support/message_box.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/printing/printing_fixture.h"
#include "window_fixture.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Everything of a window a file could change: the sheet, the panel, the settings, the title.
struct WindowState {
    SheetContent sheet;
    PlainConditions panel;
    PracticeOptions options;
    SheetSections sections;
    PaperSettings paper;
    QString title;
    QString label;

    bool operator==(const WindowState&) const = default;
};

WindowState state_of(const MainWindow& window) {
    return {sheet_of(const_cast<MainWindow&>(window).grid()),
            window.panel_conditions(),
            window.practice_options(),
            window.sections(),
            window.paper_settings(),
            window.windowTitle(),
            window.findChild<QLabel*>(QStringLiteral("透明标签_更多条件"))->toolTip()};
}

// Every page's text of a PDF file, in order.
QStringList page_texts(const QString& pdf) {
    QStringList texts;
    for (int page = 1; page <= pdf_page_count(pdf); ++page)
        texts << pdf_page_text(pdf, page);
    return texts;
}

// The questions of a page in the order of their numbers: row by row, each row from the left.
QStringList questions_on_page(const QString& pdf, int page) {
    QStringList questions;
    for (const QString& row : pdf_page_rows(pdf, page))
        for (const QString& word : row.split(u' '))
            if (word.endsWith(u'='))
                questions << word;
    return questions;
}

} // namespace

class SheetFileWindowTest : public QObject, WindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saved_sheets_open_to_print_the_same_pages_data();
    void saved_sheets_open_to_print_the_same_pages();
    void the_class_set_stays_until_what_it_is_drawn_from_changes_data();
    void the_class_set_stays_until_what_it_is_drawn_from_changes();
    void bad_files_leave_the_window_as_it_was_data();
    void bad_files_leave_the_window_as_it_was();
    void saving_proposes_a_name_and_asks_before_replacing();
    void a_failed_save_keeps_the_old_file();
    void a_question_typed_by_hand_is_refused_before_saving();
    void recent_files_are_the_last_eight_newest_first();
    void the_file_menu_has_its_keys();

  private:
    // Runs the menu item with every file dialog answered by path.
    QString with_file(const char* item, const QString& path) const;
    void export_to(const QString& path) const { with_file("菜单项_导出PDF", path); }
    void save_to(const QString& path) const { with_file("菜单项_另存为", path); }
    void set_paper(const std::function<void(QDialog&)>& act) const;
    // The recent files of the tests' own.
    QTemporaryDir settings_;
};

void SheetFileWindowTest::initTestCase() {
    // The recent files go to a folder of the test's own, not to the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
}

// A folder of each test's own, so that no file of an earlier one is there to be replaced.
void SheetFileWindowTest::init() {
    QSettings(QStringLiteral("Morvane"), QStringLiteral("Morvane")).clear();
    seed_random(26);
    QVERIFY(start());
}

void SheetFileWindowTest::cleanup() {
    stop();
}

QString SheetFileWindowTest::with_file(const char* item, const QString& path) const {
    QString proposed;
    DialogAnswers answers(DialogAnswers::file_named(path, &proposed));
    in<QAction>(*window_, item)->trigger();
    return proposed;
}

void SheetFileWindowTest::set_paper(const std::function<void(QDialog&)>& act) const {
    DialogAnswers answers([&](QDialog& dialog) {
        act(dialog);
        return true;
    });
    click("按钮_卷面");
}

using Setup = std::function<void(SheetFileWindowTest&, MainWindow&)>;
Q_DECLARE_METATYPE(Setup)

void SheetFileWindowTest::saved_sheets_open_to_print_the_same_pages_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"answered and graded", "sections with names and answer pages",
          "ten copies, shuffled sections", "two a row, 15 rows", "three a row, 10 rows"})
        QTest::newRow(kind) << QString::fromUtf8(kind);
}

// Set up, exported, saved; then opened in a window of its own and exported again: the same pages,
// word for word, and the same window.
void SheetFileWindowTest::saved_sheets_open_to_print_the_same_pages() {
    QFETCH(QString, kind);
    if (kind == "answered and graded") {
        click("按钮_生成题目");
        click("按钮_答案");
        auto& grid = window_->grid();
        for (const int k : {2, 5, 9}) {
            const QuestionPlace place = grid.place(k);
            grid.model()->setData(grid.model()->index(place.row, place.answer_column), "999");
        }
        in<QCheckBox>(*window_, "选择框_批卷")->setChecked(true);
        click("按钮_答案");
    } else if (kind.contains("sections")) {
        set_box("编辑框_题目数量", "20");
        DialogAnswers answers([&](QDialog& dialog) {
            add_units(dialog, {"20以内的退位减法", "两位数加一位数"});
            in<QCheckBox>(dialog, "选择框_打乱顺序")->setChecked(kind.contains("shuffled"));
            return true;
        });
        click("按钮_题组");
        click("按钮_生成题目");
        set_paper([&](QDialog& dialog) {
            if (kind.contains("names"))
                in<QPlainTextEdit>(dialog, "编辑框_学生名单")->setPlainText("王小明\n李华\n张三");
            else
                in<QSpinBox>(dialog, "数字框_份数")->setValue(10);
            press(in<QRadioButton>(dialog, "单选框_答案_每份后面附答案"));
            press(in<QAbstractButton>(dialog, "选择框_姓名"));
        });
    } else {
        set_paper([&](QDialog& dialog) {
            press(in<QRadioButton>(dialog, kind.startsWith("two") ? "单选框_每行题数_2"
                                                                  : "单选框_每行题数_3"));
            press(in<QRadioButton>(dialog, kind.endsWith("15 rows") ? "单选框_每页行数_15"
                                                                    : "单选框_每页行数_10"));
        });
        click("按钮_生成题目");
        click("按钮_答案");
    }
    export_to(file("before.pdf"));
    save_to(file("sheet.morvane"));
    QCOMPARE(messages_->texts, QStringList());
    const WindowState saved = state_of(*window_);
    QCOMPARE(window_->windowTitle(), QStringLiteral("sheet.morvane - Morvane1.3"));

    window_ = started_main_window();
    seed_random(99);
    QVERIFY(window_->open_file(file("sheet.morvane")));
    QCOMPARE(state_of(*window_), saved);
    export_to(file("after.pdf"));
    QCOMPARE(messages_->texts, QStringList());
    const QStringList before = page_texts(file("before.pdf"));
    QVERIFY(before.size() >= 1);
    QCOMPARE(page_texts(file("after.pdf")), before);
}

void SheetFileWindowTest::the_class_set_stays_until_what_it_is_drawn_from_changes_data() {
    QTest::addColumn<Setup>("change");
    QTest::addColumn<bool>("drawn_anew");
    const auto row = [](const char* name, bool anew, Setup change) {
        QTest::newRow(name) << change << anew;
    };
    row("nothing", false, [](SheetFileWindowTest&, MainWindow&) {});
    row("the title and the layout", false, [](SheetFileWindowTest& test, MainWindow&) {
        test.set_paper([](QDialog& dialog) {
            in<QLineEdit>(dialog, "编辑框_标题")->setText(QStringLiteral("新标题"));
            press(in<QRadioButton>(dialog, "单选框_答案_答案集中印在最后"));
        });
    });
    row("an operand range", true,
        [](SheetFileWindowTest& test, MainWindow&) { test.set_box("编辑框_参数范围_大", "19"); });
    row("an operator", true, [](SheetFileWindowTest&, MainWindow& window) {
        in<QCheckBox>(window, "选择框_减")->setChecked(true);
    });
    row("a further condition", true, [](SheetFileWindowTest& test, MainWindow&) {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QRadioButton>(dialog, "单选框_题型_填运算元"));
            return true;
        });
        test.click("按钮_更多条件");
    });
    row("sections", true, [](SheetFileWindowTest& test, MainWindow&) {
        // 60 questions under a heading fill one page.
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QAbstractButton>(dialog, "按钮_添加当前条件"));
            in<QSpinBox>(dialog, "数字框_题数")->setValue(60);
            return true;
        });
        test.click("按钮_题组");
    });
    row("the number of sheets", true, [](SheetFileWindowTest& test, MainWindow&) {
        test.set_paper([](QDialog& dialog) { in<QSpinBox>(dialog, "数字框_份数")->setValue(4); });
    });
    row("the names", true, [](SheetFileWindowTest& test, MainWindow&) {
        test.set_paper([](QDialog& dialog) {
            in<QPlainTextEdit>(dialog, "编辑框_学生名单")->setPlainText("甲\n乙\n丙");
        });
    });
    row("a new sheet", true,
        [](SheetFileWindowTest& test, MainWindow&) { test.click("按钮_生成题目"); });
}

// Three sheets: export, print, preview and save show the same sheets 2 and 3; a change of what
// they are drawn from draws them anew, a change of anything else does not.
void SheetFileWindowTest::the_class_set_stays_until_what_it_is_drawn_from_changes() {
    QFETCH(Setup, change);
    QFETCH(bool, drawn_anew);
    click("按钮_生成题目");
    set_paper([](QDialog& dialog) { in<QSpinBox>(dialog, "数字框_份数")->setValue(3); });
    export_to(file("first.pdf"));
    const QStringList second = questions_on_page(file("first.pdf"), 2);
    const QStringList third = questions_on_page(file("first.pdf"), 3);
    QCOMPARE(second.size(), 90);
    QVERIFY(second != third);

    {
        DialogAnswers answers(DialogAnswers::print_to(file("printed.pdf")));
        click("按钮_打印");
    }
    {
        DialogAnswers answers([](QDialog&) { return false; });
        click("按钮_打印预览");
        QCOMPARE(answers.seen, QStringList{"PrintPreviewWindow"});
    }
    save_to(file("set.morvane"));
    QCOMPARE(questions_on_page(file("printed.pdf"), 2), second);
    QCOMPARE(questions_on_page(file("printed.pdf"), 3), third);
    QFile saved(file("set.morvane"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const SavedSheet read = std::get<SavedSheet>(read_sheet_file(saved.readAll()));
    QCOMPARE(read.class_set, (std::vector<QStringList>{second, third}));

    change(*this, *window_);
    export_to(file("second.pdf"));
    const int sheets = window_->paper_settings().sheet_count();
    const bool answers_last =
        window_->paper_settings().answers == PaperSettings::Answers::all_at_end;
    QCOMPARE(pdf_page_count(file("second.pdf")), answers_last ? 2 * sheets : sheets);
    const bool same = questions_on_page(file("second.pdf"), 2) == second &&
                      questions_on_page(file("second.pdf"), 3) == third;
    QCOMPARE(same, !drawn_anew);
    QCOMPARE(messages_->texts, QStringList());
}

void SheetFileWindowTest::bad_files_leave_the_window_as_it_was_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a sheet") << QByteArray("Hello") << "不是Morvane练习卷";
    QTest::newRow("damaged") << QByteArray(R"({"format": "morvane-sheet", "version": 1, "panel": )")
                             << "文件已损坏：内容不完整或有误（第51个字节附近）";
    QTest::newRow("newer") << QByteArray(R"({"format": "morvane-sheet", "version": 3})")
                           << "这个文件由较新版本的Morvane保存（文件版本3，这个Morvane能读版本1）";
    QTest::newRow("a value out of range")
        << QByteArray(R"({"format": "morvane-sheet", "version": 1, "panel": {}})")
        << "文件已损坏：缺少“panel.question_count”";
    // Made as large as the limit by a hole, never written out.
    QTest::newRow("too large") << QByteArray() << "文件太大（超过64 MB），不是Morvane练习卷";
    QTest::newRow("gone") << QByteArray() << "文件不存在";
}

void SheetFileWindowTest::bad_files_leave_the_window_as_it_was() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    click("按钮_生成题目");
    click("按钮_答案");
    save_to(file("good.morvane"));
    set_box("编辑框_参数范围_大", "30");
    const WindowState before = state_of(*window_);

    const QString path = file("bad.morvane");
    if (reason != "文件不存在") {
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
        if (reason.startsWith("文件太大"))
            QVERIFY(bad.resize(64LL * 1024 * 1024 + 1));
    }
    messages_->texts.clear();
    QVERIFY(!window_->open_file(path));
    QCOMPARE(messages_->texts, QStringList{QStringLiteral("无法打开“%1”：%2。").arg(path, reason)});
    QCOMPARE(state_of(*window_), before);
    QCOMPARE(window_->file_path(), file("good.morvane"));
}

// "保存" the first time: "<标题>_YYYY-MM-DD.morvane" in the documents folder, the suffix added, a
// question before a file is replaced; after that it saves to the same file without a dialog.
void SheetFileWindowTest::saving_proposes_a_name_and_asks_before_replacing() {
    click("按钮_生成题目");
    set_paper([](QDialog& dialog) {
        in<QLineEdit>(dialog, "编辑框_标题")->setText(QStringLiteral("复习/口算"));
    });
    const QString proposed = with_file("菜单项_保存", file("第一次"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(
        QFileInfo(proposed).fileName(),
        QStringLiteral("复习_口算_%1.morvane").arg(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY(QFile::exists(file("第一次.morvane")));
    QCOMPARE(window_->windowTitle(), QStringLiteral("第一次.morvane - Morvane1.3"));

    // Saved again without a dialog.
    click("按钮_答案");
    {
        DialogAnswers answers([](QDialog&) { return false; });
        in<QAction>(*window_, "菜单项_保存")->trigger();
        QCOMPARE(answers.seen, QStringList());
    }
    QFile saved(file("第一次.morvane"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(std::get<SavedSheet>(read_sheet_file(saved.readAll())).sheet.answers[0].from_answers);

    // "另存为" onto an existing file asks; "取消" there brings the dialog back, which is then
    // cancelled.
    QStringList questions;
    set_question_hook([&](const QString& text) {
        questions << text;
        return false;
    });
    int dialogs = 0;
    {
        DialogAnswers answers([&](QDialog& dialog) {
            if (++dialogs > 1)
                return false;
            qobject_cast<QFileDialog*>(&dialog)->selectFile(file("第一次.morvane"));
            return true;
        });
        in<QAction>(*window_, "菜单项_另存为")->trigger();
    }
    set_question_hook({});
    QCOMPARE(questions, QStringList{"“第一次.morvane”已经存在。要替换它吗？"});
    QCOMPARE(dialogs, 2);
}

// A file that cannot be written: the reason in an error box, and the window still names the file
// it had; where the folder cannot be written, the old file is as it was.
void SheetFileWindowTest::a_failed_save_keeps_the_old_file() {
    click("按钮_生成题目");
    QFile plain_file(file("not-a-folder"));
    QVERIFY(plain_file.open(QIODevice::WriteOnly));
    plain_file.close();
    save_to(file("not-a-folder") + "/sheet.morvane");
    QCOMPARE(messages_->texts.size(), 1);
    QVERIFY2(messages_->texts[0].startsWith(
                 QStringLiteral("无法保存“%1/sheet.morvane”：").arg(file("not-a-folder"))),
             qPrintable(messages_->texts[0]));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Morvane1.3"));
    QVERIFY(window_->file_path().isEmpty());

    const QString folder = file("locked");
    QDir().mkpath(folder);
    const QString path = folder + "/sheet.morvane";
    save_to(path);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder).isWritable())
        QSKIP("running as root, the folder stays writable");
    messages_->texts.clear();
    click("按钮_生成题目");
    in<QAction>(*window_, "菜单项_保存")->trigger();
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(messages_->texts.size(), 1);
    QVERIFY2(messages_->texts[0].startsWith(QStringLiteral("无法保存“%1”：").arg(path)),
             qPrintable(messages_->texts[0]));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
}

void SheetFileWindowTest::a_question_typed_by_hand_is_refused_before_saving() {
    auto& grid = window_->grid();
    const QuestionPlace place = grid.place(4);
    QVERIFY(grid.model()->setData(grid.model()->index(place.row, place.question_column),
                                  QStringLiteral("七加八")));
    save_to(file("typed.morvane"));
    QCOMPARE(messages_->texts,
             QStringList{"第4题“七加八”不是Morvane能读的题目，无法保存。请改正或删去它。"});
    QVERIFY(!QFile::exists(file("typed.morvane")));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Morvane1.3"));
}

// Opened and saved files, newest first, eight at most; one no longer there is taken off with a
// word; the list outlives the window.
void SheetFileWindowTest::recent_files_are_the_last_eight_newest_first() {
    QVERIFY(!in<QMenu>(*window_, "菜单_最近打开的文件")->isEnabled());
    QStringList saved;
    for (int i = 1; i <= 9; ++i) {
        saved.prepend(file(QStringLiteral("%1.morvane").arg(i).toUtf8().constData()));
        save_to(saved.front());
    }
    window_->open_file(saved[5]);
    saved.move(5, 0);
    window_ = started_main_window();
    const QMenu* menu = in<QMenu>(*window_, "菜单_最近打开的文件");
    QStringList listed;
    for (QAction* item : menu->actions())
        listed << item->text();
    QCOMPARE(listed, saved.mid(0, 8));
    QFile::remove(saved[2]);
    messages_->texts.clear();
    in<QAction>(*window_, "菜单项_最近_3")->trigger();
    QCOMPARE(
        messages_->texts,
        QStringList{QStringLiteral("“%1”已经不在了，已从最近打开的文件中去掉。").arg(saved[2])});
    QCOMPARE(recent_files().size(), 7);
    QVERIFY(!recent_files().contains(saved[2]));
    in<QAction>(*window_, "菜单项_最近_1")->trigger();
    QCOMPARE(window_->file_path(), saved[0]);
}

void SheetFileWindowTest::the_file_menu_has_its_keys() {
    const QList<std::pair<const char*, const char*>> keys = {
        {"菜单项_打开", "Ctrl+O"}, {"菜单项_保存", "Ctrl+S"}, {"菜单项_另存为", "Ctrl+Shift+S"}};
    for (const auto& [item, key] : keys) {
        QCOMPARE(in<QAction>(*window_, item)->shortcut(), QKeySequence(QString::fromUtf8(key)));
        DialogAnswers answers([](QDialog&) { return false; });
        QTest::keySequence(window_.get(), QKeySequence(QString::fromUtf8(key)));
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    }
}

QTEST_MAIN(SheetFileWindowTest)
#include "sheet_file_window_test.moc"
