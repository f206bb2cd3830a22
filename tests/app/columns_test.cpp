// Questions written in columns (竖式): the form read back from printed PDF files by the places of
// its glyphs (pdftotext -bbox) and the pixels of its rules, the working on answer pages against
// the tests' own arithmetic, the setting in "更多条件", sheets and sections in columns answered,
// typed into and graded on the real window, rows as tall on paper as on screen, and forms too
// wide for their cells drawn smaller, never cut.

#include "app/main_window.h"
#include "app/sections_dialog.h"
#include "generation/generate.h"
#include "printing/page_geometry.h"
#include "support/message_box.h"
#include "support/modal_dialog.h"
#include "support/random.h"
#include "tests/common/worked_question.h"
#include "tests/printing/printing_fixture.h"
#include "window_fixture.h"
#include "worksheet/answers.h"
#include "worksheet/column_form.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The words of the first question's form on page 1, within its cell: right of the first column
// of numbers and left of the second, below the headings.
QList<PdfWord> form_words(const QString& pdf) {
    const QList<PdfWord> words = pdf_page_words(pdf, 1);
    QList<double> numbers_left;
    double headings_bottom = 0.0;
    for (const PdfWord& word : words)
        if (word.text == QStringLiteral("序号")) {
            numbers_left << word.box.left();
            headings_bottom = word.box.bottom();
        }
    std::sort(numbers_left.begin(), numbers_left.end());
    QList<PdfWord> form;
    const double left_edge = numbers_left.value(0) + 20.0;
    const double right_edge = numbers_left.value(1, 1e9);
    for (const PdfWord& word : words)
        if (word.box.left() > left_edge && word.box.right() < right_edge &&
            word.box.top() > headings_bottom && !word.text.startsWith(u'第'))
            form << word;
    std::sort(form.begin(), form.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.center().y() < b.box.center().y() - 2.0 ||
               (std::abs(a.box.center().y() - b.box.center().y()) <= 2.0 &&
                a.box.left() < b.box.left());
    });
    return form;
}

const PdfWord* word_of(const QList<PdfWord>& words, const QString& text, int nth = 0) {
    for (const PdfWord& word : words)
        if (word.text == text && nth-- == 0)
            return &word;
    return nullptr;
}

// A sheet of these questions written in columns, in a grid of the default layout, printed to pdf;
// answered first, with the working, when answered is set.
void print_in_columns(const QStringList& questions, bool answered, const QString& pdf,
                      const SheetLayout& layout = SheetLayout{}) {
    WorksheetGrid grid;
    grid.set_layout(layout, QStringLiteral("竖式"));
    write_sheet(grid, questions, rows_of_plain_sheet(layout, questions, true));
    if (answered)
        answer_or_grade(grid, int(questions.size()), false);
    QCOMPARE(print_to_pdf(grid, pdf).outcome, PrintOutcome::printed);
}

// The darkest horizontal run of ink between two heights of a page rendered at dpi: the rule.
QPair<double, double> rule_between(const QImage& page, double top_pt, double bottom_pt,
                                   double left_pt, double right_pt, int dpi) {
    const double px = dpi / 72.0;
    int best_left = 0, best_right = -1;
    for (int y = int(top_pt * px); y <= int(bottom_pt * px); ++y) {
        int run_left = -1;
        for (int x = int(left_pt * px); x <= int(right_pt * px); ++x) {
            const bool ink = qGray(page.pixel(x, y)) < 100;
            if (ink && run_left < 0)
                run_left = x;
            if ((!ink || x == int(right_pt * px)) && run_left >= 0) {
                if (x - run_left > best_right - best_left) {
                    best_left = run_left;
                    best_right = x;
                }
                run_left = -1;
            }
        }
    }
    return {best_left / px, best_right / px};
}

} // namespace

class ColumnsTest : public QObject, WindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void stacked_forms_read_back_in_their_columns_data();
    void stacked_forms_read_back_in_their_columns();
    void the_product_rule_spans_the_partial_products_data();
    void the_product_rule_spans_the_partial_products();
    void long_divisions_read_back_in_their_form_data();
    void long_divisions_read_back_in_their_form();
    void partial_products_stand_a_column_apart();
    void seven_digits_are_drawn_smaller_and_uncut();
    void rows_are_as_tall_on_paper_as_on_screen();

    void the_setting_waits_for_two_operands();
    void the_label_says_columns_only_where_they_are_written();
    void sections_across_and_in_columns_are_answered_typed_and_graded();
};

void ColumnsTest::init() {
    QVERIFY(start());
}

void ColumnsTest::cleanup() {
    stop();
}

void ColumnsTest::stacked_forms_read_back_in_their_columns_data() {
    QTest::addColumn<QString>("question");
    for (const char* question : {"35+47=", "708-219=", "95+7=", "1000-1=", "46×8=", "7+999995="})
        QTest::newRow(question) << QString::fromUtf8(question);
}

// The first operand, the operator and the second, the rule, the answer: digits right-aligned to
// one edge, the operator before the second operand, the rule from the operator to that edge.
void ColumnsTest::stacked_forms_read_back_in_their_columns() {
    QFETCH(QString, question);
    const ParsedQuestion parsed = *parse_question(question);
    const QString a = parsed.tokens[0], op = parsed.tokens[1], b = parsed.tokens[2];
    const QString answer = worked_answer(question);
    const QString pdf = file("form.pdf");
    print_in_columns({question}, true, pdf);
    const QList<PdfWord> words = form_words(pdf);
    const PdfWord* first = word_of(words, a);
    const PdfWord* second = word_of(words, b);
    const PdfWord* with_operator = word_of(words, op + b);
    const PdfWord* alone = word_of(words, op);
    const PdfWord* result = word_of(words, answer);
    QVERIFY2(first && (second || with_operator) && result, qPrintable(question));
    const QRectF second_box = second ? second->box : with_operator->box;
    const double right = first->box.right();
    QVERIFY2(std::abs(second_box.right() - right) < 0.8, qPrintable(question));
    QVERIFY2(std::abs(result->box.right() - right) < 0.8, qPrintable(question));
    QVERIFY(first->box.bottom() <= second_box.top() + 1.0);
    QVERIFY(second_box.bottom() <= result->box.top());
    // The operator stands before the second operand, at least a column left of the first's
    // widest number.
    const double operator_left = alone ? alone->box.left() : with_operator->box.left();
    if (alone)
        QVERIFY(alone->box.right() <= second->box.left() + 0.5);
    const double column = first->box.width() / a.size();
    QVERIFY2(operator_left <= right - std::max(a.size(), b.size()) * column - 0.5 * column,
             qPrintable(question));
    // The rule, between the second operand and the answer, from the operator to the edge.
    const QImage page = pdf_page_image(pdf, 1, 300);
    const auto [rule_left, rule_right] = rule_between(page, second_box.bottom(), result->box.top(),
                                                      operator_left - 10.0, right + 10.0, 300);
    QVERIFY2(std::abs(rule_right - right) < 1.5, qPrintable(QString::number(rule_right)));
    // From the operator's column: where a wide operator begins, before a narrow one.
    QVERIFY2(rule_left <= operator_left + 0.5 && rule_left >= operator_left - 0.6 * column,
             qPrintable(QStringLiteral("the rule from %1, the operator from %2")
                            .arg(rule_left)
                            .arg(operator_left)));
    // An addition's carries: as many small "1"s above the first operand as columns that take one.
    if (op == "+") {
        int carries = 0;
        for (int i = 1; i <= 7; ++i) {
            const long long p = static_cast<long long>(std::pow(10, i));
            carries += a.toLongLong() % p + b.toLongLong() % p >= p ? 1 : 0;
        }
        int small_ones = 0;
        for (const PdfWord& word : words)
            if (word.box.bottom() <= first->box.top() + 1.0)
                small_ones += int(word.text.count(u'1'));
        QCOMPARE(small_ones, carries);
    }
}

void ColumnsTest::the_product_rule_spans_the_partial_products_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("last_partial");
    QTest::addColumn<QString>("product");
    QTest::newRow("62×97") << QStringLiteral("62×97=") << QStringLiteral("558")
                           << QStringLiteral("6014");
    QTest::newRow("19×84") << QStringLiteral("19×84=") << QStringLiteral("152")
                           << QStringLiteral("1596");
    QTest::newRow("99×99") << QStringLiteral("99×99=") << QStringLiteral("891")
                           << QStringLiteral("9801");
}

// The partial products stand a column further left each, past the operator's column: the rule
// under them reaches the widest of them and of the product, to the right edge.
void ColumnsTest::the_product_rule_spans_the_partial_products() {
    QFETCH(QString, question);
    QFETCH(QString, last_partial);
    QFETCH(QString, product);
    const QString pdf = file("product.pdf");
    print_in_columns({question}, true, pdf);
    const QList<PdfWord> words = form_words(pdf);
    const PdfWord* partial = word_of(words, last_partial);
    const PdfWord* result = word_of(words, product);
    QVERIFY(partial && result);
    const double left = std::min(partial->box.left(), result->box.left());
    const QImage page = pdf_page_image(pdf, 1, 300);
    const auto [rule_left, rule_right] =
        rule_between(page, partial->box.bottom(), result->box.top(), left - 20.0,
                     result->box.right() + 10.0, 300);
    QVERIFY2(rule_left <= left + 0.5,
             qPrintable(
                 QStringLiteral("the rule from %1, the numbers from %2").arg(rule_left).arg(left)));
    QVERIFY(std::abs(rule_right - result->box.right()) < 1.5);
}

void ColumnsTest::long_divisions_read_back_in_their_form_data() {
    QTest::addColumn<QString>("question");
    for (const char* question : {"85÷3=", "824÷4=", "612÷6=", "987÷12=", "96÷8=", "7÷9="})
        QTest::newRow(question) << QString::fromUtf8(question);
}

// The divisor left of the dividend, the quotient above it over its last digits, the remainder
// after "余"; and, on the answer page, every step under the digits it is taken from, by the
// tests' own long division.
void ColumnsTest::long_divisions_read_back_in_their_form() {
    QFETCH(QString, question);
    const ParsedQuestion parsed = *parse_question(question);
    const QString a = parsed.tokens[0], b = parsed.tokens[2];
    const long long dividend = a.toLongLong(), divisor = b.toLongLong();
    const QString pdf = file("division.pdf");
    print_in_columns({question}, true, pdf);
    const QList<PdfWord> words = form_words(pdf);
    const PdfWord* quotient = word_of(words, QString::number(dividend / divisor));
    QVERIFY2(quotient, qPrintable(question));
    // The divisor and the dividend on one line below the quotient.
    const PdfWord* divisor_word = nullptr;
    const PdfWord* dividend_word = nullptr;
    for (const PdfWord& word : words) {
        if (word.box.top() < quotient->box.bottom() - 1.0)
            continue;
        if (!divisor_word && word.text == b)
            divisor_word = &word;
        else if (divisor_word && !dividend_word && word.text == a)
            dividend_word = &word;
    }
    QVERIFY2(divisor_word && dividend_word, qPrintable(question));
    QVERIFY(divisor_word->box.right() < dividend_word->box.left());
    QVERIFY(std::abs(divisor_word->box.center().y() - dividend_word->box.center().y()) < 1.0);
    QVERIFY(quotient->box.bottom() <= dividend_word->box.top() + 1.0);
    QVERIFY2(std::abs(quotient->box.right() - dividend_word->box.right()) < 0.8,
             qPrintable(question));
    if (dividend % divisor != 0) {
        const PdfWord* remainder = word_of(words, QStringLiteral("余%1").arg(dividend % divisor));
        QVERIFY2(remainder && remainder->box.left() >= quotient->box.right(), qPrintable(question));
    }
    // The steps, by the tests' own long division: each product and what remains below it, with
    // the last digit under the right digit of the dividend.
    const double column = dividend_word->box.width() / a.size();
    const auto right_of = [&](int digit) {
        return dividend_word->box.left() + (digit + 1) * column;
    };
    QList<QPair<long long, int>> lines; // number, the dividend's digit its last digit is under
    long long part = 0;
    int at = 0;
    while (at < a.size() - 1 && part * 10 + a[at].digitValue() < divisor)
        part = part * 10 + a[at++].digitValue();
    part = part * 10 + a[at].digitValue();
    if (dividend < divisor) {
        lines = {{0, int(a.size()) - 1}, {dividend, int(a.size()) - 1}};
    } else {
        for (;;) {
            lines.append({part / divisor * divisor, at});
            long long rest = part % divisor;
            while (rest < divisor && at + 1 < a.size())
                rest = rest * 10 + a[++at].digitValue();
            lines.append({rest, at});
            if (rest < divisor)
                break;
            part = rest;
        }
    }
    double above = dividend_word->box.bottom();
    QList<PdfWord> below;
    for (const PdfWord& word : words)
        if (word.box.top() >= dividend_word->box.bottom() - 1.0)
            below << word;
    QCOMPARE(below.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(below[i].text, QString::number(lines[i].first));
        QVERIFY2(std::abs(below[i].box.right() - right_of(lines[i].second)) < 0.8,
                 qPrintable(question + " line " + QString::number(i)));
        QVERIFY(below[i].box.top() >= above - 1.0);
        above = below[i].box.bottom();
    }
}

// 47×23: 141 under the product's last column, 94 one column to the left, then 1081.
void ColumnsTest::partial_products_stand_a_column_apart() {
    const QString pdf = file("product.pdf");
    print_in_columns({QStringLiteral("47×23=")}, true, pdf);
    const QList<PdfWord> words = form_words(pdf);
    const PdfWord* first = word_of(words, QStringLiteral("47"));
    const PdfWord* ones = word_of(words, QStringLiteral("141"));
    const PdfWord* tens = word_of(words, QStringLiteral("94"));
    const PdfWord* product = word_of(words, QStringLiteral("1081"));
    QVERIFY(first && ones && tens && product);
    const double column = first->box.width() / 2.0;
    QVERIFY(std::abs(ones->box.right() - first->box.right()) < 0.8);
    QVERIFY(std::abs(tens->box.right() - (first->box.right() - column)) < 0.8);
    QVERIFY(std::abs(product->box.right() - first->box.right()) < 0.8);
    QVERIFY(first->box.bottom() < ones->box.top() && ones->box.bottom() <= tens->box.top() + 1.0 &&
            tens->box.bottom() <= product->box.top() + 1.0);
    // Unanswered, the same form leaves the lines empty: no working is written.
    print_in_columns({QStringLiteral("47×23=")}, false, pdf);
    for (const PdfWord& word : form_words(pdf))
        QVERIFY2(word.text == "47" || word.text == "×23" || word.text == "×" || word.text == "23",
                 qPrintable(word.text));
}

// Seven digits and more do not fit at the body size: the form is drawn smaller inside its cell,
// every digit there.
void ColumnsTest::seven_digits_are_drawn_smaller_and_uncut() {
    const QStringList questions = {"1234567+7654321=", "9999999÷5000000=", "12+34="};
    const QString pdf = file("wide.pdf");
    print_in_columns(questions, true, pdf);
    const QList<PdfWord> words = pdf_page_words(pdf, 1);
    QList<double> numbers_left, numbers_right;
    for (const PdfWord& word : words)
        if (word.text == QStringLiteral("序号")) {
            numbers_left << word.box.left();
            numbers_right << word.box.right();
        }
    std::sort(numbers_left.begin(), numbers_left.end());
    std::sort(numbers_right.begin(), numbers_right.end());
    QCOMPARE(numbers_left.size(), 3);
    const QString text = pdf_page_text(pdf, 1);
    for (const char* piece : {"1234567", "7654321", "8888888", "9999999", "5000000", "余4999999"})
        QVERIFY2(contains_spaced(text, QString::fromUtf8(piece)), piece);
    const PdfWord* sum = nullptr;
    const PdfWord* wide = nullptr;
    const PdfWord* narrow = nullptr;
    for (const PdfWord& word : words) {
        if (word.text == QStringLiteral("8888888"))
            sum = &word;
        if (word.text == QStringLiteral("5000000"))
            wide = &word;
        if (word.text == QStringLiteral("46"))
            narrow = &word;
    }
    QVERIFY(sum && wide && narrow);
    // Seven digits fit beside each other at the body size.
    QVERIFY(std::abs(sum->box.height() - narrow->box.height()) < 0.5);
    QVERIFY(sum->box.right() < numbers_left[1]);
    // The division does not: inside its cell, right of its number's column and left of the next
    // question's, the remainder too.
    for (const PdfWord& word : words) {
        if (std::abs(word.box.center().y() - wide->box.center().y()) > 40.0 ||
            word.box.left() < numbers_right[1] || word.box.left() >= numbers_left[2] - 1.0)
            continue;
        QVERIFY2(word.box.left() > numbers_right[1] + 3.0 && word.box.right() < numbers_left[2],
                 qPrintable(word.text));
    }
    // Smaller: its digits are lower than those of the form that fits.
    QVERIFY(wide->box.height() < narrow->box.height() * 0.95);
}

// The form's rows, as tall on paper as on screen: the rows' tops stand as far apart, scaled
// alike, and a page holds the rows the layout gives it.
void ColumnsTest::rows_are_as_tall_on_paper_as_on_screen() {
    QStringList questions;
    for (int i = 0; i < 40; ++i)
        questions << QStringLiteral("%1÷%2=").arg(100 + 17 * i).arg(3 + i % 6);
    WorksheetGrid grid;
    write_sheet(grid, questions, rows_of_plain_sheet(grid.layout(), questions, true));
    const SheetRows& rows = grid.rows();
    int shown = 0;
    for (int i = 0; i < 30; ++i)
        shown += rows.question_row_height(0, i) > 0 ? 1 : 0;
    const int height = grid.rowHeight(grid.place(1).row);
    QCOMPARE(shown, 990 / height);
    QCOMPARE(grid.rowHeight(grid.place(4).row), height);
    QVERIFY(grid.isRowHidden(grid.layout().first_row_of_page(0) + 2 + shown));
    const int pages = (40 / 3 + 1 + shown - 1) / shown;
    QCOMPARE(rows.pages(), pages);
    const QString pdf = file("rows.pdf");
    QCOMPARE(print_to_pdf(grid, pdf).outcome, PrintOutcome::printed);
    QCOMPARE(pdf_page_count(pdf), pages);
    // The numbers 1, 4 and 7 on the page: rows apart by the same height, scaled as the columns
    // are (the number column is 40 pixels wide, the question column 150).
    const QList<PdfWord> words = pdf_page_words(pdf, 1);
    // The leftmost of the words that read so: the number in its column.
    const auto centre_of = [&](const QString& number) {
        QPointF leftmost(1e9, 0.0);
        for (const PdfWord& word : words)
            if (word.text == number && word.box.center().x() < leftmost.x())
                leftmost = word.box.center();
        return leftmost;
    };
    const double first = centre_of("1").y(), second = centre_of("4").y(),
                 third = centre_of("7").y();
    QVERIFY(std::abs((second - first) - (third - second)) < 0.5);
    const double scale = (centre_of("2").x() - centre_of("1").x()) / 240.0;
    QVERIFY2(
        std::abs((second - first) / scale - height) < 1.0,
        qPrintable(
            QStringLiteral("%1 on paper, %2 on screen").arg((second - first) / scale).arg(height)));

    // Another layout keeps every question in its form, in rows sized for its type.
    change_layout(grid, SheetLayout{2, 15}, QStringLiteral("竖式"));
    for (int k = 1; k <= 40; ++k) {
        const QuestionPlace place = grid.place(k);
        QVERIFY(grid.sheet().format(place.row, place.question_column).in_columns);
        QCOMPARE(grid.columnSpan(place.row, place.question_column), 2);
        QCOMPARE(grid.get_cell_text(place.row, place.question_column), questions[k - 1]);
    }
    QCOMPARE(grid.rowHeight(grid.place(1).row),
             form_row_height(grid.rows().form_tenths(), SheetLayout{2, 15}.body_font_size()));
}

void ColumnsTest::the_setting_waits_for_two_operands() {
    const auto open_dialog = [&](const std::function<void(QDialog&)>& act) {
        DialogAnswers answers([&](QDialog& dialog) {
            dialog.show();
            act(dialog);
            QTest::mouseClick(in<QAbstractButton>(dialog, "按钮_确定"), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        });
        QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_更多条件"), Qt::LeftButton);
    };
    open_dialog([](QDialog& dialog) {
        auto* columns = in<QRadioButton>(dialog, "单选框_书写_竖式");
        QCOMPARE(in<QGroupBox>(dialog, "分组框_书写")->title(), QStringLiteral("书写"));
        QVERIFY(in<QRadioButton>(dialog, "单选框_书写_横式")->isChecked());
        QVERIFY(columns->isEnabled());
        press(in<QRadioButton>(dialog, "单选框_题型_填运算元"));
        press(columns);
        QVERIFY(in<QRadioButton>(dialog, "单选框_题型_求结果")->isChecked());
        QVERIFY(!in<QGroupBox>(dialog, "分组框_题型")->isEnabled());
    });
    QCOMPARE(window_->practice_options().writing, PracticeOptions::Writing::columns);
    QCOMPARE(window_->practice_options().form, PracticeOptions::Form::result);
    QCOMPARE(in<QLabel>(*window_, "透明标签_更多条件")->toolTip(), QStringLiteral("竖式"));
    open_dialog([](QDialog& dialog) {
        press(in<QAbstractButton>(dialog, "按钮_恢复默认"));
        QVERIFY(in<QRadioButton>(dialog, "单选框_书写_横式")->isChecked());
        QVERIFY(in<QGroupBox>(dialog, "分组框_题型")->isEnabled());
    });
    QCOMPARE(window_->practice_options(), PracticeOptions{});
    // Three operands cannot be written in columns.
    auto* operands = in<QLineEdit>(*window_, "编辑框_运算元数");
    type_into(operands, QStringLiteral("3"));
    leave_with_tab(operands);
    open_dialog([](QDialog& dialog) {
        QVERIFY(!in<QRadioButton>(dialog, "单选框_书写_竖式")->isEnabled());
    });
}

// 竖式 chosen with two operands, then a third: the sheet is written across, and the label no
// longer promises columns until the count is two again.
void ColumnsTest::the_label_says_columns_only_where_they_are_written() {
    auto* label = in<QLabel>(*window_, "透明标签_更多条件");
    {
        DialogAnswers answers([&](QDialog& dialog) {
            dialog.show();
            press(in<QRadioButton>(dialog, "单选框_书写_竖式"));
            QTest::mouseClick(in<QAbstractButton>(dialog, "按钮_确定"), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        });
        click("按钮_更多条件");
    }
    QCOMPARE(label->toolTip(), QStringLiteral("竖式"));
    auto* operands = in<QLineEdit>(*window_, "编辑框_运算元数");
    type_into(operands, QStringLiteral("3"));
    QCOMPARE(label->toolTip(), QString());
    click("按钮_生成题目");
    const QuestionPlace first = window_->grid().place(1);
    QVERIFY(!window_->grid().rows().in_columns(1));
    QCOMPARE(window_->grid().rowHeight(first.row), window_->grid().layout().question_row_height());
    type_into(operands, QStringLiteral("2"));
    QCOMPARE(label->toolTip(), QStringLiteral("竖式"));
}

// "一、口算" across and "二、笔算" in columns: each as its section says, answered with the
// working, typed into where the answer stands, graded.
void ColumnsTest::sections_across_and_in_columns_are_answered_typed_and_graded() {
    auto* count = in<QLineEdit>(*window_, "编辑框_题目数量");
    type_into(count, QStringLiteral("9"));
    leave_with_tab(count);
    {
        DialogAnswers answers([](QDialog& dialog) {
            add_units(dialog, {"20以内的进位加法"});
            in<QLineEdit>(dialog, "编辑框_标题")->setText(QStringLiteral("口算"));
            add_units(dialog, {"除数是一位数的除法"});
            return true;
        });
        QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_题组"), Qt::LeftButton);
    }
    // The second section's further conditions say "竖式": loaded, changed, put back.
    {
        DialogAnswers answers([](QDialog& dialog) {
            auto* table = in<QTableWidget>(dialog, "表格_题组");
            table->selectRow(1);
            press(in<QAbstractButton>(dialog, "按钮_载入面板"));
            return true;
        });
        QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_题组"), Qt::LeftButton);
    }
    {
        DialogAnswers answers([](QDialog& dialog) {
            press(in<QRadioButton>(dialog, "单选框_书写_竖式"));
            return true;
        });
        QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_更多条件"), Qt::LeftButton);
    }
    {
        DialogAnswers answers([](QDialog& dialog) {
            in<QTableWidget>(dialog, "表格_题组")->selectRow(1);
            press(in<QAbstractButton>(dialog, "按钮_用当前条件更新"));
            return true;
        });
        QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_题组"), Qt::LeftButton);
    }
    QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_生成题目"), Qt::LeftButton);
    QCOMPARE(messages_->texts, QStringList());
    WorksheetGrid& grid = window_->grid();
    for (int k = 1; k <= 18; ++k) {
        const QuestionPlace place = grid.place(k);
        const bool columns = k > 9;
        QCOMPARE(grid.sheet().format(place.row, place.question_column).in_columns, columns);
        QCOMPARE(grid.columnSpan(place.row, place.question_column), columns ? 2 : 1);
    }
    QVERIFY(grid.rowHeight(grid.place(10).row) > 2 * grid.rowHeight(grid.place(1).row));

    // Typed into the form, as a pupil does: the editor stands where the answer goes.
    const QuestionPlace typed = grid.place(10);
    const QString question = grid.get_cell_text(typed.row, typed.question_column);
    const QModelIndex form = grid.model()->index(typed.row, typed.question_column);
    grid.setCurrentIndex(form);
    grid.edit(form);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && grid.isAncestorOf(editor));
    const QRect cell = grid.visualRect(form);
    QVERIFY(cell.contains(editor->geometry()));
    QVERIFY(editor->height() < cell.height() / 2);
    type_keys(editor, worked_answer(question).replace(QStringLiteral("……"), QStringLiteral("余")));
    // Enter commits the editor's text from the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.get_cell_text(typed.row, typed.answer_column),
                 worked_answer(question).replace(QStringLiteral("……"), QStringLiteral("余")));
    // One more typed wrong; grading marks it alone.
    const QuestionPlace wrong = grid.place(11);
    QVERIFY(grid.model()->setData(grid.model()->index(wrong.row, wrong.question_column), "0"));
    QCOMPARE(grid.get_cell_text(wrong.row, wrong.answer_column), QStringLiteral("0"));
    in<QCheckBox>(*window_, "选择框_批卷")->setChecked(true);
    QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_答案"), Qt::LeftButton);
    QCOMPARE(grid.sheet().format(typed.row, typed.answer_column).back_colour, colour_white);
    QCOMPARE(grid.sheet().format(wrong.row, wrong.answer_column).back_colour, colour_red);

    // "答案" writes every answer over the pupil's, once the teacher says so, the working with
    // it, and the paper shows it.
    in<QCheckBox>(*window_, "选择框_批卷")->setChecked(false);
    set_question_hook([](const QString&) { return true; });
    QTest::mouseClick(in<QAbstractButton>(*window_, "按钮_答案"), Qt::LeftButton);
    set_question_hook({});
    for (int k = 1; k <= 18; ++k) {
        const QuestionPlace place = grid.place(k);
        QCOMPARE(grid.get_cell_text(place.row, place.answer_column),
                 worked_answer(grid.get_cell_text(place.row, place.question_column)));
    }
    const QString pdf = file("sections.pdf");
    QCOMPARE(print_to_pdf(grid, pdf).outcome, PrintOutcome::printed);
    const QString text = pdf_page_text(pdf, 1);
    QVERIFY(contains_spaced(text, QStringLiteral("二、除数是一位数的除法（9题）")));
    QVERIFY(contains_spaced(text,
                            grid.get_cell_text(grid.place(1).row, grid.place(1).question_column)));
}

QTEST_MAIN(ColumnsTest)
#include "columns_test.moc"
