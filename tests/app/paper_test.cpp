// The paper a teacher hands out, on the real window: "卷面…" opens its dialog (answered through the
// dialog seam while the test acts in it), "导出PDF…" and the print buttons put the sheets on paper,
// and the PDF files are read back with poppler's tools. Answers on the answer pages are checked
// against the tests' own arithmetic.

#include "app/main_window.h"
#include "app/paper_dialog.h"
#include "app/qt_catalogue.h"
#include "app/sheet_document.h"
#include "printing/page_geometry.h"
#include "printing/print_preview.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/common/worked_question.h"
#include "tests/printing/printing_fixture.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QStringList pdf_fonts(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Types into a multi-line box as a keyboard would: Return for a new line, characters beyond
// Latin-1 as the key's text alone.
void type_lines(QPlainTextEdit* box, const QString& keys) {
    for (const QChar c : keys) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else if (c.toLatin1() != 0)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Pixels of the page painted red, as grading marks an answer cell, or in the blue of the answers
// written by "答案", blended with the white of the paper as a glyph's edge is.
int pixels_where(const QImage& page, const std::function<bool(const QColor&)>& tint) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            count += tint(page.pixelColor(x, y)) ? 1 : 0;
    return count;
}

int red_pixels(const QImage& page) {
    return pixels_where(
        page, [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; });
}

int blue_pixels(const QImage& page) {
    return pixels_where(
        page, [](const QColor& c) { return c.blue() - c.red() > 60 && c.blue() - c.green() > 60; });
}

// How high the ink stands inside a box (in points) of a page rendered at 300 dpi, in millimetres.
double ink_height_mm(const QImage& page, const QRectF& box) {
    constexpr double dots_a_point = 300.0 / 72.0;
    const QRect area = QRectF(box.topLeft() * dots_a_point, box.bottomRight() * dots_a_point)
                           .toAlignedRect()
                           .intersected(page.rect());
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0.0 : (bottom - top + 1) * 25.4 / 300.0;
}

// Ink from left to right stays off the cell's margins of 3 pixels.
template <typename Cell> bool inside_margins(double left, double right, const Cell& cell) {
    return left >= cell.left() + 3 && right <= cell.right() - 3;
}

template <typename Cell> QString ink_span(double left, double right, const Cell& cell) {
    return QStringLiteral("ink from %1 to %2 in a cell from %3 to %4")
        .arg(left)
        .arg(right)
        .arg(cell.left())
        .arg(cell.right());
}

QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class PaperTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void the_dialog_names_every_control_for_a_screen_reader();
    void the_dialog_holds_only_right_values_and_restores_the_defaults();
    void names_take_the_place_of_the_number_of_sheets();
    void ok_sets_the_paper_and_the_label_says_it();
    void cancel_keeps_the_paper();
    void new_controls_stay_in_their_places();

    void defaults_print_the_sheet_as_it_prints_alone();
    void named_sheets_with_their_answers_export_as_one_pdf();
    void sheets_differ_and_answers_can_come_last();
    void one_sheet_with_answers_counts_every_page();
    void answer_pages_answer_every_form();
    void sheet_one_is_a_pupils_copy_in_a_class_set_or_beside_its_key_data();
    void sheet_one_is_a_pupils_copy_in_a_class_set_or_beside_its_key();
    void the_header_line_is_legible_and_clear_of_the_table();
    void a_long_name_is_drawn_smaller_inside_its_field();
    void an_empty_title_prints_an_empty_title_row();
    void a_long_title_is_drawn_smaller_and_whole_data();
    void a_long_title_is_drawn_smaller_and_whole();
    void the_pdf_title_is_the_title_as_typed_data();
    void the_pdf_title_is_the_title_as_typed();

    void a_new_layout_keeps_entries_and_marks_data();
    void a_new_layout_keeps_entries_and_marks();
    void generation_answers_and_grading_work_on_a_small_layout();
    void long_texts_of_two_a_row_show_whole_data();
    void long_texts_of_two_a_row_show_whole();
    void the_type_grows_with_the_cells_data();
    void the_type_grows_with_the_cells();

    void the_save_dialog_proposes_a_name_and_adds_the_suffix();
    void replacing_a_file_asks_first();
    void cancel_and_failure_leave_no_file();
    void a_folder_that_cannot_be_written_is_named();
    void too_many_names_are_refused_by_ok();
    void the_preview_exports_and_prints_the_sheets_it_shows();

  private:
    QAbstractButton* button(const char* name) const {
        return window_->findChild<QAbstractButton*>(QString::fromUtf8(name));
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void set_box(const char* name, const QString& text) const {
        auto* box = window_->findChild<QLineEdit*>(QString::fromUtf8(name));
        type_into(box, text);
        leave_with_tab(box);
    }
    // Opens "卷面…", lets act work in the dialog as a person would, then clicks "确定".
    void set_paper(const std::function<void(PaperDialog&)>& act) const;
    // "导出PDF…" with the save dialog answered by path; what the dialog proposed comes back.
    QString export_to(const QString& path) const;
    QString question(int k) const {
        const QuestionPlace place = window_->grid().layout().place(k);
        return window_->grid().get_cell_text(place.row, place.question_column);
    }
    QStringList questions(int count) const {
        QStringList texts;
        for (int k = 1; k <= count; ++k)
            texts << question(k);
        return texts;
    }

    QTemporaryDir dir_;
    std::unique_ptr<MessageRecorder> messages_;
    std::unique_ptr<MainWindow> window_;
};

void PaperTest::initTestCase() {
    // Qt's own dialogs speak Chinese, as they do in the program.
    QVERIFY(load_qt_catalogue(*QCoreApplication::instance()));
}

void PaperTest::init() {
    set_current_page_geometry(PageGeometry{});
    set_chosen_paper(std::nullopt);
    seed_random(20);
    messages_ = std::make_unique<MessageRecorder>();
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PaperTest::cleanup() {
    window_.reset();
    messages_.reset();
}

void PaperTest::set_paper(const std::function<void(PaperDialog&)>& act) const {
    DialogAnswers answers([&](QDialog& dialog) {
        auto* paper = qobject_cast<PaperDialog*>(&dialog);
        if (!paper)
            return false;
        dialog.show();
        act(*paper);
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("按钮_确定")),
                          Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    click("按钮_卷面");
}

QString PaperTest::export_to(const QString& path) const {
    QString proposed;
    DialogAnswers answers(DialogAnswers::file_named(path, &proposed));
    click("按钮_导出PDF");
    return proposed;
}

void PaperTest::the_dialog_names_every_control_for_a_screen_reader() {
    PaperDialog dialog(PaperSettings{});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("卷面"));
    const QList<std::pair<const char*, const char*>> named = {
        {"编辑框_标题", "标题"},
        {"选择框_姓名", "姓名"},
        {"选择框_班级", "班级"},
        {"选择框_日期", "日期"},
        {"选择框_得分", "得分"},
        {"数字框_份数", "份数"},
        {"编辑框_学生名单", "学生名单"},
        {"单选框_答案_不印答案", "不印答案"},
        {"单选框_答案_每份后面附答案", "每份后面附答案"},
        {"单选框_答案_答案集中印在最后", "答案集中印在最后"},
        {"单选框_每行题数_3", "3"},
        {"单选框_每行题数_2", "2"},
        {"单选框_每页行数_30", "30"},
        {"单选框_每页行数_10", "10"},
        {"按钮_确定", nullptr},
        {"按钮_取消", nullptr},
        {"按钮_恢复默认", "恢复默认"}};
    QSet<QString> names;
    for (const auto& [object, name] : named) {
        auto* control = dialog.findChild<QWidget*>(QString::fromUtf8(object));
        QVERIFY2(control, object);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString said = accessible->text(QAccessible::Name);
        if (name)
            QCOMPARE(said, QString::fromUtf8(name));
        QVERIFY2(!said.isEmpty(), object);
        if (qobject_cast<QRadioButton*>(control))
            QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
        else
            QVERIFY2(!names.contains(said), object);
        names << said;
    }
    // The groups as the issue names them, in this order.
    QStringList groups;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        groups << group->title();
    QCOMPARE(groups, (QStringList{"标题", "卷头", "份数", "学生名单", "答案", "版面"}));
}

// The defaults are today's sheet; the number box takes 1 to 200 and nothing else; "恢复默认"
// puts every default back and leaves the dialog open.
void PaperTest::the_dialog_holds_only_right_values_and_restores_the_defaults() {
    PaperDialog dialog(PaperSettings{});
    dialog.show();
    QCOMPARE(dialog.settings(), PaperSettings{});
    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
    for (const auto& [typed, kept] : QList<std::pair<QString, int>>{
             {"0", 1}, {"-5", 5}, {"201", 20}, {"1000", 100}, {"200", 200}, {"abc", 200}}) {
        copies->selectAll();
        QTest::keyClicks(copies, typed);
        QTest::keyClick(copies, Qt::Key_Tab);
        QVERIFY2(copies->value() >= 1 && copies->value() <= 200, qPrintable(typed));
        QCOMPARE(copies->value(), kept);
    }
    press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_得分")));
    press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_2")));
    press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_15")));
    press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_答案集中印在最后")));
    dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题"))->setText(QStringLiteral("期末"));
    const PaperSettings set = dialog.settings();
    QVERIFY(set.score_field);
    QCOMPARE(set.layout, (SheetLayout{2, 15}));
    QCOMPARE(set.answers, PaperSettings::Answers::all_at_end);
    QCOMPARE(set.title, QStringLiteral("期末"));
    QCOMPARE(set.copies, 200);

    press(dialog.findChild<QAbstractButton*>(QStringLiteral("按钮_恢复默认")));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.settings(), PaperSettings{});
}

// One sheet a name, in the list's order; blank lines and spaces do not count; the number box
// shows the names and takes no input until the list is emptied, when its own number comes back.
void PaperTest::names_take_the_place_of_the_number_of_sheets() {
    PaperSettings three;
    three.copies = 3;
    PaperDialog dialog(three);
    dialog.show();
    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
    auto* list = dialog.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_学生名单"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton);
    type_lines(list, QStringLiteral("  王小明 \n\n李华\n　\n Anna Li\n"));
    QVERIFY(!copies->isEnabled());
    QCOMPARE(copies->value(), 3);
    const PaperSettings named = dialog.settings();
    QCOMPARE(named.pupils, (QStringList{"王小明", "李华", "Anna Li"}));
    QCOMPARE(named.sheet_count(), 3);
    QCOMPARE(named.copies, 3);

    type_lines(list, QStringLiteral("赵六"));
    QCOMPARE(copies->value(), 4);
    list->selectAll();
    QTest::keyClick(list, Qt::Key_Backspace);
    QVERIFY(copies->isEnabled());
    QCOMPARE(copies->value(), 3);
    QCOMPARE(dialog.settings(), three);
}

void PaperTest::ok_sets_the_paper_and_the_label_says_it() {
    auto* label = window_->findChild<QLabel*>(QStringLiteral("透明标签_更多条件"));
    set_paper([](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_姓名")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_日期")));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("3"));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_每份后面附答案")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_2")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_20")));
    });
    const PaperSettings& paper = window_->paper_settings();
    QVERIFY(paper.name_field && paper.date_field && !paper.class_field && !paper.score_field);
    QCOMPARE(paper.copies, 3);
    QCOMPARE(paper.layout, (SheetLayout{2, 20}));
    QCOMPARE(label->text(), QStringLiteral("姓名 · 日期 · 3份 · 附答案 · 每页40题 · 每行2题"));
    // The grid took the layout at once: 40 questions a page, two a row.
    QCOMPARE(window_->grid().layout(), (SheetLayout{2, 20}));
    QCOMPARE(window_->grid().column_count(), 6);
    QCOMPARE(window_->grid().row_count(), 3 * 22);
}

void PaperTest::cancel_keeps_the_paper() {
    DialogAnswers answers([](QDialog& dialog) {
        dialog.show();
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_班级")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_10")));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("按钮_取消")),
                          Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    click("按钮_卷面");
    QCOMPARE(answers.seen, QStringList{QStringLiteral("PaperDialog")});
    QCOMPARE(window_->paper_settings(), PaperSettings{});
    QCOMPARE(window_->grid().layout(), SheetLayout{});
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("透明标签_更多条件"))->text(), QString());
}

// Nothing of the panel overlaps another control, and the label of settings in force stays below
// the buttons.
void PaperTest::new_controls_stay_in_their_places() {
    QWidget* panel = window_->findChild<QWidget*>(QStringLiteral("分组框_生成条件"));
    const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b && !a->objectName().startsWith(QStringLiteral("透明标签")) &&
                !b->objectName().startsWith(QStringLiteral("透明标签")))
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " " + b->objectName()));
    const QRect summary =
        window_->findChild<QWidget*>(QStringLiteral("透明标签_更多条件"))->geometry();
    for (const char* name : {"按钮_更多条件", "按钮_卷面", "按钮_导出PDF", "选择框_批卷"})
        QVERIFY(!button(name)->geometry().intersects(summary));
}

// At the defaults the buttons print the sheet in the grid exactly as printing it alone does: no
// header line, no other sheet, no answer page, today's footers.
void PaperTest::defaults_print_the_sheet_as_it_prints_alone() {
    set_box("编辑框_题目数量", "180");
    click("按钮_生成题目");
    click("按钮_答案");
    const QString pdf = dir_.filePath(QStringLiteral("defaults.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
    }
    const QString alone = dir_.filePath(QStringLiteral("alone.pdf"));
    print_to_pdf(window_->grid(), alone);
    QCOMPARE(pdf_page_count(pdf), 2);
    const QList<QImage> printed = pdf_page_images(pdf, 50);
    QCOMPARE(printed, pdf_page_images(alone, 50));
    QVERIFY(contains_spaced(pdf_page_text(pdf, 2), QStringLiteral("第 2 页 / 共 2 页")));
    QVERIFY(!pdf_page_text(pdf, 1).contains(QStringLiteral("姓名")));
    QVERIFY(messages_->texts.isEmpty());
}

// Forty named sheets with their answers in the issue; three here, with every field ticked: each
// sheet one page with the pupil's name, then its answer page, numbered among its own pages.
void PaperTest::named_sheets_with_their_answers_export_as_one_pdf() {
    click("按钮_生成题目");
    const QStringList first = questions(90);
    set_paper([](PaperDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题"))
            ->setText(QStringLiteral("三年级口算"));
        for (const char* field : {"选择框_姓名", "选择框_班级", "选择框_日期", "选择框_得分"})
            press(dialog.findChild<QAbstractButton*>(QString::fromUtf8(field)));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_学生名单"))
            ->setPlainText(QStringLiteral("王小明\n李华\n张三"));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_每份后面附答案")));
    });
    const QString pdf = dir_.filePath(QStringLiteral("class.pdf"));
    export_to(pdf);
    QVERIFY(messages_->texts.isEmpty());
    QCOMPARE(pdf_page_count(pdf), 6);
    QCOMPARE(pdf_title(pdf), QStringLiteral("三年级口算"));
    const QStringList fonts = pdf_fonts(pdf);
    QVERIFY(fonts.size() > 2);
    for (const QString& line : fonts.mid(2))
        QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));

    const QStringList names = {"王小明", "李华", "张三"};
    QList<QStringList> sheets;
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QString questions_page = pdf_page_text(pdf, 2 * sheet - 1);
        const QString answers_page = pdf_page_text(pdf, 2 * sheet);
        for (const char* field : {"姓名：", "班级：", "日期：", "得分："}) {
            QVERIFY2(contains_spaced(questions_page, QString::fromUtf8(field)), field);
            // An answer page is matched to its pupil by the name alone.
            QCOMPARE(contains_spaced(answers_page, QString::fromUtf8(field)),
                     QByteArray(field) == "姓名：");
        }
        QVERIFY(questions_page.contains(names[sheet - 1]));
        QVERIFY(answers_page.contains(names[sheet - 1]));
        QVERIFY(contains_spaced(questions_page, QStringLiteral("/ 90")));
        QVERIFY(!contains_spaced(answers_page, QStringLiteral("/ 90")));
        QVERIFY(contains_spaced(
            questions_page, QStringLiteral("第 %1 份 / 共 3 份　第 1 页 / 共 2 页").arg(sheet)));
        QVERIFY(contains_spaced(
            answers_page, QStringLiteral("第 %1 份 / 共 3 份　第 2 页 / 共 2 页").arg(sheet)));
        QVERIFY(questions_page.contains(QStringLiteral("三年级口算")));
        QVERIFY(!contains_spaced(questions_page, QStringLiteral("（答案）")));
        QVERIFY(contains_spaced(answers_page, QStringLiteral("三年级口算（答案）")));
        // Each question of the sheet stands on its answer page with its answer.
        QStringList on_sheet;
        for (const PdfWord& word : pdf_page_words(pdf, 2 * sheet - 1))
            if (word.text.endsWith(u'='))
                on_sheet << word.text;
        QCOMPARE(on_sheet.size(), 90);
        const QStringList rows = pdf_page_rows(pdf, 2 * sheet);
        for (const QString& q : on_sheet)
            QVERIFY2(answered_on(rows, q, worked_answer(q)), qPrintable(q));
        sheets << on_sheet;
    }
    // Sheet 1 is the grid's sheet; the others are drawn anew.
    QCOMPARE(QSet<QString>(sheets[0].begin(), sheets[0].end()),
             QSet<QString>(first.begin(), first.end()));
    QVERIFY(sheets[1] != sheets[0] && sheets[2] != sheets[0] && sheets[2] != sheets[1]);
    // The grid is the sheet it was.
    QCOMPARE(questions(90), first);
}

// Several sheets of two pages each, the answers all at the end: the answer pages of each sheet
// are numbered among themselves. Without names an answer page has no header line.
void PaperTest::sheets_differ_and_answers_can_come_last() {
    set_box("编辑框_题目数量", "180");
    click("按钮_生成题目");
    set_paper([](PaperDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("2"));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_答案集中印在最后")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_姓名")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_得分")));
    });
    const QString pdf = dir_.filePath(QStringLiteral("two-sheets.pdf"));
    export_to(pdf);
    QCOMPARE(pdf_page_count(pdf), 8);
    const QStringList footers = {
        "第 1 份 / 共 2 份　第 1 页 / 共 2 页", "第 1 份 / 共 2 份　第 2 页 / 共 2 页",
        "第 2 份 / 共 2 份　第 1 页 / 共 2 页", "第 2 份 / 共 2 份　第 2 页 / 共 2 页",
        "第 1 份 / 共 2 份　第 1 页 / 共 2 页", "第 1 份 / 共 2 份　第 2 页 / 共 2 页",
        "第 2 份 / 共 2 份　第 1 页 / 共 2 页", "第 2 份 / 共 2 份　第 2 页 / 共 2 页"};
    for (int page = 1; page <= 8; ++page) {
        const QString text = pdf_page_text(pdf, page);
        QVERIFY2(contains_spaced(text, footers[page - 1]), qPrintable(QString::number(page)));
        QCOMPARE(contains_spaced(text, QStringLiteral("（答案）")), page > 4);
        for (const QString& field : {QStringLiteral("姓名："), QStringLiteral("得分：")})
            QCOMPARE(contains_spaced(text, field), page <= 4);
    }
    // The question 91 of each sheet opens its second page and its second answer page.
    QVERIFY(contains_spaced(pdf_page_text(pdf, 2), question(91)));
    QVERIFY(answered_on(pdf_page_rows(pdf, 6), question(91), worked_answer(question(91))));
    QVERIFY(!contains_spaced(pdf_page_text(pdf, 3), question(1) + question(2) + question(3)));
}

void PaperTest::one_sheet_with_answers_counts_every_page() {
    click("按钮_生成题目");
    set_paper([](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_每份后面附答案")));
    });
    const QString pdf = dir_.filePath(QStringLiteral("with-answers.pdf"));
    {
        DialogAnswers answers(DialogAnswers::print_to(pdf));
        click("按钮_打印");
    }
    QCOMPARE(pdf_page_count(pdf), 2);
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), QStringLiteral("第 1 页 / 共 2 页")));
    QVERIFY(contains_spaced(pdf_page_text(pdf, 2), QStringLiteral("第 2 页 / 共 2 页")));
    QVERIFY(!pdf_page_text(pdf, 1).contains(QStringLiteral("份")));
}

// Questions of every form written into the sheet by hand, a pupil's entries and marks among
// them: the answer page holds every right answer and none of the pupil's.
void PaperTest::answer_pages_answer_every_form() {
    const QStringList forms = {
        "17÷5=",       "3+（　）=7", "(3+4)×2=",    "12÷3×2=",      "18-5-6=",
        "（　）×6=42", "45÷9+8-3=",  "(12+8)÷5-1=", "99÷（　）=11", "7×(2+3)-10÷5="};
    WorksheetGrid& grid = window_->grid();
    for (int k = 1; k <= forms.size(); ++k) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.question_column, forms[k - 1]);
        grid.set_cell_text(place.row, place.answer_column, QStringLiteral("8888"));
        grid.set_back_colour(CellRange::cell(place.row, place.answer_column), colour_red);
    }
    set_paper([](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_每份后面附答案")));
    });
    const QString pdf = dir_.filePath(QStringLiteral("forms.pdf"));
    export_to(pdf);
    QCOMPARE(pdf_page_count(pdf), 2);
    const QString answers = pdf_page_text(pdf, 2);
    QVERIFY(!answers.contains(QStringLiteral("8888")));
    const QStringList rows = pdf_page_rows(pdf, 2);
    for (const QString& form : forms)
        QVERIFY2(answered_on(rows, form, worked_answer(form)), qPrintable(form));
    // No red on the answer page: the marks are the pupil's.
    QCOMPARE(red_pixels(pdf_page_image(pdf, 2, 40)), 0);
}

void PaperTest::sheet_one_is_a_pupils_copy_in_a_class_set_or_beside_its_key_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("answers"); // the caption of the choice
    QTest::addColumn<bool>("as_it_stands");
    QTest::newRow("one sheet") << 1 << QStringLiteral("不印答案") << true;
    QTest::newRow("three sheets") << 3 << QStringLiteral("不印答案") << false;
    QTest::newRow("one sheet and its key") << 1 << QStringLiteral("每份后面附答案") << false;
    QTest::newRow("two sheets, the keys at the end")
        << 2 << QStringLiteral("答案集中印在最后") << false;
}

// The sheet looked over with "答案", then filled in by a pupil and graded: printed alone it shows
// all that, as the grid does; printed for a class or with its key, its first page is the pupil's
// copy, every question and nothing written on it.
void PaperTest::sheet_one_is_a_pupils_copy_in_a_class_set_or_beside_its_key() {
    QFETCH(int, copies);
    QFETCH(QString, answers);
    QFETCH(bool, as_it_stands);
    click("按钮_生成题目");
    click("按钮_答案");
    WorksheetGrid& grid = window_->grid();
    for (int k = 1; k <= 90; k += 9) {
        const QuestionPlace place = question_place(k);
        grid.set_cell_text(place.row, place.answer_column, QStringLiteral("8888"));
    }
    press(button("选择框_批卷"));
    click("按钮_答案");
    set_paper([&](PaperDialog& dialog) {
        auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
        box->selectAll();
        QTest::keyClicks(box, QString::number(copies));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_") + answers));
    });
    const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    export_to(pdf);
    QVERIFY(messages_->texts.isEmpty());
    const QString page = pdf_page_text(pdf, 1);
    // pdftotext may read the page down a column: the questions are compared in order of their
    // texts.
    QStringList on_page;
    for (const PdfWord& word : pdf_page_words(pdf, 1))
        if (word.text.endsWith(u'='))
            on_page << word.text;
    QStringList in_grid = questions(90);
    on_page.sort();
    in_grid.sort();
    QCOMPARE(on_page, in_grid);
    // A question at the end of its row is followed by its answer (the entries stand in for the
    // answers of every ninth question from the first, never at a row's end) or ends the row.
    const QStringList rows = pdf_page_rows(pdf, 1);
    int answered = 0;
    int ending_rows = 0;
    for (int k = 3; k <= 90; k += 3) {
        answered += answered_on(rows, question(k), worked_answer(question(k))) ? 1 : 0;
        ending_rows += std::any_of(rows.begin(), rows.end(),
                                   [&](const QString& row) { return row.endsWith(question(k)); })
                           ? 1
                           : 0;
    }
    if (as_it_stands)
        QCOMPARE(answered, 30);
    QCOMPARE(ending_rows, as_it_stands ? 0 : 30);
    QCOMPARE(contains_spaced(page, QStringLiteral("8888")), as_it_stands);
    const QImage image = pdf_page_image(pdf, 1, 75);
    QCOMPARE(red_pixels(image) > 0, as_it_stands);
    QCOMPARE(blue_pixels(image) > 0, as_it_stands);
    // The grid keeps all of it.
    QCOMPARE(grid.get_cell_text(question_place(1).row, question_place(1).answer_column),
             QStringLiteral("8888"));
}

// The header line's type is at least 10 points and it stays in its band, above the table, which
// begins 10 mm (28.3 points) from the top of the page.
void PaperTest::the_header_line_is_legible_and_clear_of_the_table() {
    set_paper([](PaperDialog& dialog) {
        for (const char* field : {"选择框_姓名", "选择框_班级", "选择框_日期", "选择框_得分"})
            press(dialog.findChild<QAbstractButton*>(QString::fromUtf8(field)));
    });
    const QString pdf = dir_.filePath(QStringLiteral("header.pdf"));
    export_to(pdf);
    int found = 0;
    double left = 1e9, right = 0;
    for (const PdfWord& word : pdf_page_words(pdf, 1)) {
        if (word.box.top() > 28.3)
            continue;
        ++found;
        QVERIFY2(word.box.height() >= 10.0, qPrintable(word.text));
        QVERIFY2(word.box.bottom() < 28.3, qPrintable(word.text));
        left = std::min(left, word.box.left());
        right = std::max(right, word.box.right());
    }
    QVERIFY(found >= 4);
    // Across the table's width: from its left edge to its right, 112 tenths of a millimetre in.
    QVERIFY(left >= 112 * 72 / 254.0 - 1 && right <= (2100 - 112) * 72 / 254.0 + 1);
    QVERIFY(right > 1500 * 72 / 254.0);
}

// A name too long for its field is drawn whole in a smaller type, inside the field's share of
// the line: here the first of two.
void PaperTest::a_long_name_is_drawn_smaller_inside_its_field() {
    const QString long_name =
        QStringLiteral("欧阳诸葛司马上官慕容令狐皇甫尉迟长孙宇文端木公孙东方南宫西门");
    set_paper([&](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("选择框_日期")));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_学生名单"))
            ->setPlainText(long_name + QStringLiteral("\n李华"));
    });
    const QString pdf = dir_.filePath(QStringLiteral("long-name.pdf"));
    export_to(pdf);
    QCOMPARE(pdf_page_count(pdf), 2);
    const double table_left = 112 * 72 / 254.0, table_right = (2100 - 112) * 72 / 254.0;
    const double middle = (table_left + table_right) / 2;
    // The header line's words: the name's caption, then the name up to the next caption, which
    // begins the second half.
    QRectF name, caption;
    for (const PdfWord& word : pdf_page_words(pdf, 1)) {
        if (word.box.top() > 28.3)
            continue;
        if (word.text.startsWith(QStringLiteral("姓名")))
            caption = word.box;
        else if (word.box.left() < middle - 2)
            name |= word.box;
    }
    QVERIFY(!name.isEmpty() && !caption.isEmpty());
    QVERIFY2(name.left() > caption.right() && name.right() < middle,
             qPrintable(QStringLiteral("%1 to %2").arg(name.left()).arg(name.right())));
    QVERIFY(name.height() < caption.height());
}

void PaperTest::an_empty_title_prints_an_empty_title_row() {
    set_paper([](PaperDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题"))->clear();
    });
    QCOMPARE(window_->grid().get_cell_text(0, 0), QString());
    QCOMPARE(window_->grid().rowHeight(0), 40);
    const QString pdf = dir_.filePath(QStringLiteral("untitled.pdf"));
    const QString proposed = export_to(pdf);
    QCOMPARE(QFileInfo(proposed).fileName(),
             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf"));
    const QString text = pdf_page_text(pdf, 1);
    QVERIFY(!text.contains(QStringLiteral("小学数学题题库")));
    QVERIFY(text.trimmed().startsWith(QStringLiteral("序号")));
}

void PaperTest::a_long_title_is_drawn_smaller_and_whole_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");
    const QString words = QStringLiteral("小学数学口算练习");
    QTest::newRow("40 characters, one line") << words.repeated(5) << 1;
    QTest::newRow("64 characters, two lines") << words.repeated(8) << 2;
    QTest::newRow("200 characters, two lines") << words.repeated(25) << 2;
}

// A title too long for its row is made smaller, and from about 60 % of its size on takes two
// lines; on paper and on screen it stays inside the title row, all of it there.
void PaperTest::a_long_title_is_drawn_smaller_and_whole() {
    QFETCH(QString, title);
    QFETCH(int, lines);
    set_paper([&](PaperDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题"))->setText(title);
    });
    const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    export_to(pdf);
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), title));
    // On A4 the table runs from 11.2 to 198.8 mm across, and its title row from 10 mm down for
    // 40 of its 1063 pixels of 277 mm.
    const double table_left = 112 * 72 / 254.0, table_right = (2100 - 112) * 72 / 254.0;
    const double row_top = 100 * 72 / 254.0, row_bottom = row_top + 40 * 2770 / 1063.0 * 72 / 254.0;
    QList<double> baselines;
    QRectF ink;
    for (const PdfWord& word : pdf_page_words(pdf, 1)) {
        if (word.box.center().y() < row_top || word.box.center().y() > row_bottom)
            continue;
        ink |= word.box;
        if (std::none_of(baselines.begin(), baselines.end(),
                         [&](double y) { return std::abs(y - word.box.bottom()) < 1.0; }))
            baselines << word.box.bottom();
    }
    QCOMPARE(baselines.size(), lines);
    // The words' boxes are the face's, a little taller than the glyphs.
    QVERIFY2(ink.left() >= table_left && ink.right() <= table_right && ink.top() >= row_top - 1.0 &&
                 ink.bottom() <= row_bottom + 1.0,
             qPrintable(QStringLiteral("title from %1, %2 to %3, %4")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));

    // The grid draws it alike: inside the cell's margins, in as many bands of ink. The view leaves
    // a dot of the columns' lines in the first row of a span.
    WorksheetGrid& grid = window_->grid();
    grid.scrollToTop();
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    QVERIFY(image.rect().contains(cell));
    int left = image.width(), right = -1, bands = 0;
    bool in_band = false;
    for (int y = cell.top() + 1; y <= cell.bottom(); ++y) {
        bool inked = false;
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                inked = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        bands += inked && !in_band ? 1 : 0;
        in_band = inked;
    }
    QCOMPARE(bands, lines);
    QVERIFY2(inside_margins(left, right, cell), qPrintable(ink_span(left, right, cell)));
}

void PaperTest::the_pdf_title_is_the_title_as_typed_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("不 (U+4E0D)") << QStringLiteral("20以内不进位加法");
    QTest::newRow("复 (U+590D)") << QStringLiteral("复习");
}

void PaperTest::the_pdf_title_is_the_title_as_typed() {
    QFETCH(QString, title);
    set_paper([&](PaperDialog& dialog) {
        type_into(dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题")), title);
    });
    QCOMPARE(window_->paper_settings().title, title);
    const QString pdf = dir_.filePath(title + QStringLiteral(".pdf"));
    export_to(pdf);
    QCOMPARE(pdf_title(pdf), title);
    QVERIFY(contains_spaced(pdf_page_text(pdf, 1), title));
}

void PaperTest::a_new_layout_keeps_entries_and_marks_data() {
    QTest::addColumn<int>("per_row");
    QTest::addColumn<int>("rows");
    QTest::newRow("2 × 10") << 2 << 10;
    QTest::newRow("3 × 25") << 3 << 25;
}

// A sheet generated, partly filled in by a pupil and graded, then laid out anew: every question,
// entry and mark is where its number went, and grading again on the new layout marks what it
// should.
void PaperTest::a_new_layout_keeps_entries_and_marks() {
    QFETCH(int, per_row);
    QFETCH(int, rows);
    set_box("编辑框_题目数量", "50");
    click("按钮_生成题目");
    WorksheetGrid& grid = window_->grid();
    for (int k = 1; k <= 50; k += 7) {
        const QuestionPlace place = question_place(k);
        const QString entry = k % 2 ? worked_answer(question(k)) : QStringLiteral("999");
        grid.set_cell_text(place.row, place.answer_column, entry);
    }
    press(button("选择框_批卷"));
    click("按钮_答案");
    const QStringList before = questions(50);
    QStringList entries;
    QList<BgrColour> marks;
    for (int k = 1; k <= 50; ++k) {
        const QuestionPlace place = question_place(k);
        entries << grid.get_cell_text(place.row, place.answer_column);
        marks << grid.sheet().format(place.row, place.answer_column).back_colour;
    }
    QCOMPARE(marks.count(colour_red), 50 - 4);

    set_paper([&](PaperDialog& dialog) {
        press(
            dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_%1").arg(per_row)));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_%1").arg(rows)));
    });
    const SheetLayout layout{per_row, rows};
    QCOMPARE(grid.layout(), layout);
    QCOMPARE(grid.row_count(), layout.pages_for(50) * layout.page_rows());
    QCOMPARE(questions(50), before);
    for (int k = 1; k <= 50; ++k) {
        const QuestionPlace place = layout.place(k);
        QCOMPARE(grid.get_cell_text(place.row, place.number_column), QString::number(k));
        QCOMPARE(grid.get_cell_text(place.row, place.answer_column), entries[k - 1]);
        QCOMPARE(grid.sheet().format(place.row, place.answer_column).back_colour, marks[k - 1]);
    }
    // The pupil mends one answer: grading now clears its mark and keeps the others.
    const QuestionPlace mended = layout.place(2);
    grid.set_cell_text(mended.row, mended.answer_column, worked_answer(question(2)));
    click("按钮_答案");
    QCOMPARE(grid.sheet().format(mended.row, mended.answer_column).back_colour, colour_white);
    const QuestionPlace still = layout.place(3);
    QCOMPARE(grid.sheet().format(still.row, still.answer_column).back_colour, colour_red);
}

// Ten rows of two: the generation fills 20 a page, the answers are right, grading marks only the
// wrong ones, and the sheet prints one worksheet page a printed page.
void PaperTest::generation_answers_and_grading_work_on_a_small_layout() {
    set_paper([](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_2")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_10")));
    });
    set_box("编辑框_题目数量", "45");
    set_box("编辑框_运算元数", "5");
    click("按钮_生成题目");
    QVERIFY(messages_->texts.isEmpty());
    WorksheetGrid& grid = window_->grid();
    const SheetLayout layout{2, 10};
    QCOMPARE(grid.row_count(), 3 * 12);
    QCOMPARE(grid.get_cell_text(layout.place(45).row, layout.place(45).number_column),
             QStringLiteral("45"));
    click("按钮_答案");
    for (int k = 1; k <= 45; ++k) {
        const QuestionPlace place = layout.place(k);
        QVERIFY(!question(k).isEmpty());
        QCOMPARE(grid.get_cell_text(place.row, place.answer_column), worked_answer(question(k)));
        QCOMPARE(grid.sheet().format(place.row, place.question_column).font_size,
                 layout.body_font_size());
    }
    const QuestionPlace wrong = layout.place(33);
    grid.set_cell_text(wrong.row, wrong.answer_column, QStringLiteral("-1"));
    press(button("选择框_批卷"));
    click("按钮_答案");
    for (int k = 1; k <= 45; ++k) {
        const QuestionPlace place = layout.place(k);
        QCOMPARE(grid.sheet().format(place.row, place.answer_column).back_colour,
                 k == 33 ? colour_red : colour_white);
    }
    const QString pdf = dir_.filePath(QStringLiteral("small.pdf"));
    export_to(pdf);
    QCOMPARE(pdf_page_count(pdf), 3);
    for (int k = 41; k <= 45; ++k)
        QVERIFY(contains_spaced(pdf_page_text(pdf, 3), question(k)));
}

void PaperTest::long_texts_of_two_a_row_show_whole_data() {
    QTest::addColumn<int>("rows");
    for (const int rows : SheetLayout::row_choices)
        QTest::addRow("2 × %d", rows) << rows;
}

// On the window's grid, in the window's own face, a question of five two-digit operands with
// brackets and an answer with a remainder stand whole inside their cells of two questions a row,
// clear of the cell's margins: at the type of the layout where they fit, smaller where not.
void PaperTest::long_texts_of_two_a_row_show_whole() {
    QFETCH(int, rows);
    set_paper([&](PaperDialog& dialog) {
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_2")));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_%1").arg(rows)));
    });
    WorksheetGrid& grid = window_->grid();
    const QuestionPlace place = grid.layout().place(1);
    grid.set_cell_text(place.row, place.question_column, QStringLiteral("(99+99)×99-99÷99="));
    grid.set_cell_text(place.row, place.answer_column, QStringLiteral("10……9"));
    grid.scrollToTop();
    // One text at a time in blue, so that the ink of either cannot be taken for the other's.
    for (const int column : {place.question_column, place.answer_column}) {
        grid.set_text_colour({place.row, place.question_column, place.row, place.answer_column},
                             colour_black);
        grid.set_text_colour(CellRange::cell(place.row, column), colour_blue);
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(place.row, column));
        int left = image.width();
        int right = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (blue_pixels(image.copy(x, y, 1, 1)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right >= 0, "no ink");
        QVERIFY2(inside_margins(left, right, cell), qPrintable(ink_span(left, right, cell)));
    }
}

void PaperTest::the_type_grows_with_the_cells_data() {
    QTest::addColumn<int>("per_row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("least_mm");
    for (const int per_row : SheetLayout::per_row_choices) {
        QTest::addRow("%d × 10", per_row) << per_row << 10 << 6.0;
        QTest::addRow("%d × 15", per_row) << per_row << 15 << 5.0;
        QTest::addRow("%d × 20", per_row) << per_row << 20 << 4.5;
    }
}

// On A4 at the default margins, the digits of two-digit operands stand at least so high on the
// exported page rendered at 300 dpi; a question too long for its cell at that size is drawn
// smaller, whole and inside its cell, and its neighbours keep their size.
void PaperTest::the_type_grows_with_the_cells() {
    QFETCH(int, per_row);
    QFETCH(int, rows);
    QFETCH(double, least_mm);
    set_paper([&](PaperDialog& dialog) {
        press(
            dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每行题数_%1").arg(per_row)));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_每页行数_%1").arg(rows)));
    });
    set_box("编辑框_参数范围_小", "10");
    set_box("编辑框_参数范围_大", "99");
    set_box("编辑框_范围_大", "198");
    set_box("编辑框_题目数量", QString::number(per_row * rows));
    click("按钮_生成题目");
    const QString long_question = QStringLiteral("(99+99)×99-99÷99=");
    const QuestionPlace first = window_->grid().place(1);
    window_->grid().set_cell_text(first.row, first.question_column, long_question);
    const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    export_to(pdf);

    const QList<PdfWord> words = pdf_page_words(pdf, 1);
    const QImage page = pdf_page_image(pdf, 1, 300);
    const auto word_of = [&](const QString& text) {
        return *std::find_if(words.begin(), words.end(),
                             [&](const PdfWord& w) { return w.text == text; });
    };
    double lowest = 1000.0;
    int measured = 0;
    for (int k = 2; k <= per_row * rows; ++k) {
        lowest = std::min(lowest, ink_height_mm(page, word_of(question(k)).box));
        ++measured;
    }
    QCOMPARE(measured, per_row * rows - 1);
    QVERIFY2(lowest >= least_mm, qPrintable(QStringLiteral("%1 mm").arg(lowest)));
    // The long one stands whole between its number and the next question's.
    const QRectF long_box = word_of(long_question).box;
    QVERIFY(long_box.left() > word_of(QStringLiteral("1")).box.right());
    QVERIFY(long_box.right() < word_of(QStringLiteral("2")).box.left());
    QVERIFY(ink_height_mm(page, long_box) < lowest);
}

// The save dialog is Qt's, in Chinese, proposing the title and today's date in the documents
// folder; a name typed without a suffix gets ".pdf".
void PaperTest::the_save_dialog_proposes_a_name_and_adds_the_suffix() {
    QString title, accept_label;
    QString proposed;
    {
        DialogAnswers answers([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return false;
            title = dialog.windowTitle();
            dialog.show();
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                accept_label = buttons->buttons().value(0)->text();
            dialog.hide();
            proposed = files->selectedFiles().value(0);
            files->selectFile(dir_.filePath(QStringLiteral("无后缀")));
            return true;
        });
        click("按钮_导出PDF");
    }
    QCOMPARE(title, QStringLiteral("导出PDF"));
    QVERIFY2(accept_label.startsWith(QStringLiteral("保存")), qPrintable(accept_label));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(
        QFileInfo(proposed).fileName(),
        QStringLiteral("小学数学题题库_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY(QFileInfo::exists(dir_.filePath(QStringLiteral("无后缀.pdf"))));
    QCOMPARE(pdf_page_count(dir_.filePath(QStringLiteral("无后缀.pdf"))), 1);
    QVERIFY(messages_->texts.isEmpty());

    // A title that is no file name is made one.
    set_paper([](PaperDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_标题"))
            ->setText(QStringLiteral("一/二:三"));
    });
    QCOMPARE(QFileInfo(export_to(dir_.filePath(QStringLiteral("x.pdf")))).fileName(),
             QStringLiteral("一_二_三_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
}

// An existing file is replaced only after the user says so; "取消" there brings the dialog back,
// and the file stays as it was.
void PaperTest::replacing_a_file_asks_first() {
    const QString pdf = dir_.filePath(QStringLiteral("existing.pdf"));
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QStringList questions_asked;
    QList<bool> replies = {false, true};
    set_question_hook([&](const QString& text) {
        questions_asked << text;
        return replies.takeFirst();
    });
    int dialogs = 0;
    QString proposed_again;
    {
        DialogAnswers answers([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return false;
            ++dialogs;
            if (dialogs == 2)
                proposed_again = files->selectedFiles().value(0);
            files->selectFile(pdf);
            return dialogs <= 2;
        });
        click("按钮_导出PDF");
    }
    set_question_hook({});
    QCOMPARE(dialogs, 2);
    // The second time the dialog proposes the name chosen the first time.
    QCOMPARE(proposed_again, pdf);
    QCOMPARE(questions_asked,
             QStringList(2, QStringLiteral("“existing.pdf”已经存在。要替换它吗？")));
    QCOMPARE(pdf_page_count(pdf), 1);
}

// Cancel while 200 sheets with their answers are being written leaves no file, no partial file,
// and an existing file as it was.
void PaperTest::cancel_and_failure_leave_no_file() {
    set_paper([](PaperDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("200"));
        press(dialog.findChild<QAbstractButton*>(QStringLiteral("单选框_答案_每份后面附答案")));
    });
    click("按钮_生成题目");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("class.pdf"));
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    set_question_hook([](const QString&) { return true; });
    {
        ProgressStopper stopper(20);
        export_to(pdf);
        QVERIFY(stopper.stopped());
        QCOMPARE(stopper.pages_in_all(), 400);
    }
    set_question_hook({});
    QCOMPARE(files_in(folder.path()), QStringList{QStringLiteral("class.pdf")});
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
    QVERIFY(messages_->texts.isEmpty());

    // Cancel while the other sheets are drawn, before the first page: nothing either.
    const QString fresh = folder.filePath(QStringLiteral("fresh.pdf"));
    {
        ProgressWatcher stop(true);
        set_box("编辑框_参数范围_大", "4000");
        set_box("编辑框_题目数量", "1500");
        export_to(fresh);
        QVERIFY(!stop.shown.isEmpty());
    }
    QCOMPARE(files_in(folder.path()), QStringList{QStringLiteral("class.pdf")});
}

void PaperTest::a_folder_that_cannot_be_written_is_named() {
    const QString missing = dir_.filePath(QStringLiteral("no-such-folder"));
    export_to(missing + QStringLiteral("/sheet.pdf"));
    QCOMPARE(messages_->texts.size(), 1);
    QVERIFY2(messages_->texts[0].startsWith(QStringLiteral("无法写入PDF文件“")) &&
                 messages_->texts[0].endsWith(QStringLiteral("no-such-folder”不存在。")),
             qPrintable(messages_->texts[0]));
    QVERIFY(!QFileInfo::exists(missing));

    // A folder in the place of the file.
    messages_->texts.clear();
    const QString folder = dir_.filePath(QStringLiteral("a-folder.pdf"));
    QVERIFY(QDir().mkpath(folder));
    set_question_hook([](const QString&) { return true; });
    export_to(folder);
    set_question_hook({});
    QCOMPARE(messages_->texts.size(), 1);
    QVERIFY(messages_->texts[0].startsWith(QStringLiteral("无法写入PDF文件")));
    QVERIFY(QFileInfo(folder).isDir());
}

// "确定" refuses more names than sheets print at once, with the message, and the dialog stays open
// with the list as typed; 200 names are taken.
void PaperTest::too_many_names_are_refused_by_ok() {
    QStringList names;
    for (int i = 1; i <= 201; ++i)
        names << QStringLiteral("学生%1").arg(i);
    QList<bool> accepted;
    QString kept;
    DialogAnswers answers([&](QDialog& dialog) {
        dialog.show();
        auto* list = dialog.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_学生名单"));
        auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("按钮_确定"));
        list->setPlainText(names.join(u'\n'));
        QTest::mouseClick(ok, Qt::LeftButton);
        accepted << (dialog.result() == QDialog::Accepted);
        if (!dialog.isVisible())
            return accepted.back();
        kept = list->toPlainText();
        list->setPlainText(names.mid(1).join(u'\n'));
        QTest::mouseClick(ok, Qt::LeftButton);
        accepted << (dialog.result() == QDialog::Accepted);
        return accepted.back();
    });
    click("按钮_卷面");
    QCOMPARE(accepted, (QList<bool>{false, true}));
    QCOMPARE(kept, names.join(u'\n'));
    QCOMPARE(messages_->texts,
             QStringList{QStringLiteral("学生名单里有201个名字，一次最多只能印200份。")});
    QCOMPARE(window_->paper_settings().pupils, names.mid(1));
    QCOMPARE(window_->paper_settings().sheet_count(), 200);
}

// The preview shows the sheets once drawn: "导出PDF" there writes those very pages, and "打印"
// prints them.
void PaperTest::the_preview_exports_and_prints_the_sheets_it_shows() {
    click("按钮_生成题目");
    set_paper([](PaperDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("数字框_份数"));
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("3"));
    });
    const QString exported = dir_.filePath(QStringLiteral("from-preview.pdf"));
    const QString printed = dir_.filePath(QStringLiteral("printed-from-preview.pdf"));
    QStringList buttons;
    int previews = 0;
    bool open_after_export = false;
    {
        DialogAnswers answers([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<PrintPreviewWindow*>(&dialog)) {
                ++previews;
                preview->printer().setPageSize(QPageSize(QPageSize::A4));
                preview->refresh();
                preview->show();
                for (QPushButton* b : preview->findChildren<QPushButton*>())
                    buttons << b->text();
                QTest::mouseClick(preview->findChild<QAbstractButton*>("按钮_导出PDF"),
                                  Qt::LeftButton);
                open_after_export = preview->isVisible();
                QTest::mouseClick(preview->findChild<QAbstractButton*>("按钮_打印"),
                                  Qt::LeftButton);
                return preview->result() == QDialog::Accepted;
            }
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->selectFile(exported);
                return true;
            }
            return DialogAnswers::print_to(printed)(dialog);
        });
        click("按钮_打印预览");
        QCOMPARE(answers.seen, (QStringList{"PrintPreviewWindow", "QFileDialog", "QPrintDialog"}));
    }
    QCOMPARE(previews, 1);
    QVERIFY(open_after_export);
    QCOMPARE(buttons.mid(0, 2), (QStringList{"打印", "导出PDF"}));
    QCOMPARE(pdf_page_count(exported), 3);
    QCOMPARE(pdf_page_images(exported, 40), pdf_page_images(printed, 40));
    QVERIFY(messages_->texts.isEmpty());
}

QTEST_MAIN(PaperTest)
#include "paper_test.moc"
