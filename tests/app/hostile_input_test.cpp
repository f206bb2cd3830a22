// The real window under hostile input: texts a teacher could paste by mistake (or on purpose)
// into each box, then generations with every operand count and operator choice, answering and
// grading, and the conditions that once froze the window or put wrong questions on the sheet.
// After every step the window answers, each box holds what its rules say, and every question on
// the sheet keeps to the ranges the panel shows and gets its right answer.

#include "app/main_window.h"
#include "support/random.h"
#include "support/text.h"
#include "tests/common/true_value.h"
#include "tests/common/worked_question.h"
#include "window_driver.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// No action may take longer than this; it catches a frozen window, it measures nothing.
constexpr qint64 hang_bound_ms = 60000;

const QString too_small = QStringLiteral("题目数量不能小于1");
const QString too_large = QStringLiteral("题目数量不能大于100000");
const QString not_2_to_5 = QStringLiteral("只支持2到5");

const QStringList range_boxes = {"编辑框_参数范围_小", "编辑框_参数范围_大", "编辑框_范围_小",
                                 "编辑框_范围_大"};
const QStringList operator_boxes = {"选择框_加", "选择框_减", "选择框_乘", "选择框_除"};

struct Hostile {
    const char* name;
    QString text;
    // What the question count box holds once left, and whether it says so.
    QString count_after;
    QString count_message;
};

const QList<Hostile>& hostile_texts() {
    static const QList<Hostile> texts = {
        {"empty", QString(), "90", too_small},
        {"lone minus", "-", "90", too_small},
        {"two minus signs", "--3", "90", too_small},
        {"digits then a letter", "12a", "12", QString()},
        {"full-width digits", "１２", "90", too_small},
        {"twenty nines", "99999999999999999999", "90", too_large},
        {"a million sevens", QString(1000000, u'7'), "90", too_large},
        {"a newline", "\n", "90", too_small},
        {"a NUL", QString(QChar(0)), "90", too_small},
        {"emoji", QString::fromUcs4(U"\U0001F600\U0001F4AF"), "90", too_small},
        {"right-to-left marks", QString::fromUcs4(U"\u200F12\u200F"), "90", too_small},
    };
    return texts;
}

// The generations run in turn through every operand count and every choice of operators.
const QStringList operand_counts = {"2", "3", "4", "", "5", "6"};
const QList<QStringList> operator_choices = {
    {}, {"选择框_加"}, {"选择框_减"}, {"选择框_乘"}, {"选择框_除"}, operator_boxes};

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pasting_then_generating_data();
    void pasting_then_generating();
    void rare_conditions_show_progress_and_stop_data();
    void rare_conditions_show_progress_and_stop();
    void an_operand_range_below_zero_is_said_data();
    void an_operand_range_below_zero_is_said();
    void a_long_pasted_text_is_read_once();
    void pasted_answers_are_graded_strictly();

  private:
    QLineEdit* box(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
    QCheckBox* check(const QString& name) const { return window_->findChild<QCheckBox*>(name); }
    void click(const char* name) const;
    void set_box(const QString& name, const QString& text) const;
    void verify_window_answers() const;
    void verify_sheet() const;
    int placed_questions() const;

    std::unique_ptr<MainWindow> window_;
    WorksheetGrid* grid_ = nullptr;
    std::unique_ptr<MessageRecorder> messages_;
    std::unique_ptr<ProgressWatcher> impatient_;
};

void HostileInputTest::init() {
    seed_random(4242);
    messages_ = std::make_unique<MessageRecorder>();
    impatient_ = std::make_unique<ProgressWatcher>(true);
    window_ = started_main_window();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid_ = &window_->grid();
}

void HostileInputTest::cleanup() {
    window_.reset();
    impatient_.reset();
    messages_.reset();
}

// A click that returns, within the bound, to a window that takes input again.
void HostileInputTest::click(const char* name) const {
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton);
    QVERIFY2(took.elapsed() < hang_bound_ms, name);
    verify_window_answers();
}

void HostileInputTest::set_box(const QString& name, const QString& text) const {
    type_into(box(name), text);
    leave_with_tab(box(name));
}

void HostileInputTest::verify_window_answers() const {
    QApplication::processEvents();
    QVERIFY(window_->isVisible());
    QVERIFY(window_->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

int HostileInputTest::placed_questions() const {
    int placed = 0;
    const int laid_out = grid_->row_count() / page_rows * questions_per_page;
    for (int k = 1; k <= laid_out; ++k) {
        const QuestionPlace place = question_place(k);
        placed += grid_->get_cell_text(place.row, place.question_column).isEmpty() ? 0 : 1;
    }
    return placed;
}

// Every question on the sheet: two or three operands inside the operand range as the panel shows
// it (from its lower to its higher end), a value inside the answer range (at least 0 for three
// operands), and, after the answer button, that value in its answer cell.
void HostileInputTest::verify_sheet() const {
    const int low = text_to_int(box("编辑框_参数范围_小")->text());
    const int high = text_to_int(box("编辑框_参数范围_大")->text());
    const int answer_low = text_to_int(box("编辑框_范围_小")->text());
    const int answer_high = text_to_int(box("编辑框_范围_大")->text());
    static const QRegularExpression operand(QStringLiteral("(?:^|(?<=[-+×÷]))-?\\d+"));
    const int laid_out = grid_->row_count() / page_rows * questions_per_page;
    for (int k = 1; k <= laid_out; ++k) {
        const QuestionPlace place = question_place(k);
        const QString question = grid_->get_cell_text(place.row, place.question_column);
        if (question.isEmpty())
            continue;
        const std::optional<ParsedQuestion> parsed = parse_question(question);
        QVERIFY2(parsed, qPrintable(question));
        const std::optional<long long> value = work_question(*parsed).value;
        QVERIFY2(value, qPrintable(question));
        int operands = 0;
        for (const QRegularExpressionMatch& m : operand.globalMatch(question)) {
            const long long a = m.captured().toLongLong();
            QVERIFY2(a >= std::min(low, high) && a <= std::max(low, high), qPrintable(question));
            ++operands;
        }
        QVERIFY2(operands >= 2 && operands <= 5, qPrintable(question));
        const long long least = operands >= 3 ? std::max(0, answer_low) : answer_low;
        QVERIFY2(*value >= least && *value <= answer_high, qPrintable(question));
        const QString answer = grid_->get_cell_text(place.row, place.answer_column);
        QVERIFY2(answer == QString::number(*value), qPrintable(question + " = " + answer));
        QCOMPARE(grid_->sheet().format(place.row, place.answer_column).back_colour, colour_white);
    }
}

void HostileInputTest::pasting_then_generating_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("operand_count");
    QTest::addColumn<QStringList>("operators");
    const QStringList boxes = QStringList{"编辑框_题目数量", "编辑框_运算元数"} + range_boxes;
    int turn = 0;
    for (const QString& name : boxes) {
        for (int which = 0; which < hostile_texts().size(); ++which, ++turn) {
            QTest::addRow("%s: %s", qPrintable(name), hostile_texts()[which].name)
                << name << which << operand_counts[turn % operand_counts.size()]
                << operator_choices[turn % operator_choices.size()];
        }
    }
}

// The operand count is written by the program, as only the program can leave it empty or at 4;
// the operators are clicked as a teacher would.
void HostileInputTest::pasting_then_generating() {
    QFETCH(QString, name);
    QFETCH(int, which);
    QFETCH(QString, operand_count);
    QFETCH(QStringList, operators);
    const Hostile& hostile = hostile_texts()[which];
    paste_into(box(name), hostile.text);
    QCOMPARE(box(name)->text(), hostile.text);
    leave_with_tab(box(name));
    verify_window_answers();

    QStringList said;
    if (name == u"编辑框_题目数量") {
        QCOMPARE(box(name)->text(), hostile.count_after);
        if (!hostile.count_message.isEmpty())
            said << hostile.count_message;
    } else if (name == u"编辑框_运算元数") {
        QCOMPARE(box(name)->text(), QStringLiteral("2"));
        said << not_2_to_5;
    } else {
        QCOMPARE(box(name)->text(), hostile.text);
    }
    QCOMPARE(messages_->texts, said);
    messages_->texts.clear();

    // Away from the box first, so that no leaving of it checks what the program writes there.
    grid_->setFocus(Qt::OtherFocusReason);
    QCOMPARE(messages_->texts, QStringList());
    box("编辑框_运算元数")->setText(operand_count);
    for (const QString& op : operator_boxes) {
        if (check(op)->isChecked() != operators.contains(op))
            QTest::mouseClick(check(op), Qt::LeftButton);
    }
    click("按钮_生成题目");
    const int asked = std::clamp(text_to_int(box("编辑框_题目数量")->text()), 0, 100000);
    QCOMPARE(grid_->row_count(), pages_for(asked) * page_rows);
    const int placed = placed_questions();
    QVERIFY(placed <= asked);
    if (!QStringList{"2", "3", "4", "5"}.contains(operand_count))
        QCOMPARE(placed, 0);
    if (placed < asked) {
        QCOMPARE(messages_->texts.size(), 1);
        QVERIFY2(messages_->texts.front().startsWith(QStringLiteral("只生成了%1道题").arg(placed)),
                 qPrintable(messages_->texts.front()));
    } else {
        QCOMPARE(messages_->texts, QStringList());
    }

    click("按钮_答案");
    QTest::mouseClick(check("选择框_批卷"), Qt::LeftButton);
    click("按钮_答案");
    verify_sheet();
}

void HostileInputTest::rare_conditions_show_progress_and_stop_data() {
    QTest::addColumn<QString>("operand_count");
    QTest::addColumn<QString>("operand_high");
    QTest::addColumn<QString>("answer_high");
    QTest::addColumn<QString>("operator_box");
    QTest::newRow("three operands, only ÷, 0 to 1000") << "3"
                                                       << "1000"
                                                       << "1000"
                                                       << "选择框_除";
    QTest::newRow("two operands, +, 0 to 3000, answers to 20") << "2"
                                                               << "3000"
                                                               << "20"
                                                               << "选择框_加";
}

// Minutes of work before: now a progress dialog comes up, and its Cancel keeps what was made.
void HostileInputTest::rare_conditions_show_progress_and_stop() {
    QFETCH(QString, operand_count);
    QFETCH(QString, operand_high);
    QFETCH(QString, answer_high);
    QFETCH(QString, operator_box);
    set_box("编辑框_题目数量", "100000");
    set_box("编辑框_运算元数", operand_count);
    set_box("编辑框_参数范围_大", operand_high);
    set_box("编辑框_范围_大", answer_high);
    QTest::mouseClick(check("选择框_加"), Qt::LeftButton);
    QTest::mouseClick(check(operator_box), Qt::LeftButton);
    QCOMPARE(messages_->texts, QStringList());
    click("按钮_生成题目");
    QCOMPARE(impatient_->shown, QStringList{QStringLiteral("进度框_生成题目: 生成题目")});
    const int placed = placed_questions();
    QVERIFY(placed < 100000);
    QCOMPARE(messages_->texts,
             QStringList{QStringLiteral("只生成了%1道题，其余题目为空（生成已取消）").arg(placed)});
    click("按钮_答案");
    verify_sheet();
}

void HostileInputTest::an_operand_range_below_zero_is_said_data() {
    QTest::addColumn<QString>("operand_count");
    QTest::addColumn<QString>("operand_low");
    QTest::addColumn<QString>("operand_high");
    QTest::newRow("two operands, -1000 to -1 (sampled)") << "2"
                                                         << "-1000"
                                                         << "-1";
    QTest::newRow("two operands, -1 to -1000 (sampled)") << "2"
                                                         << "-1"
                                                         << "-1000";
    QTest::newRow("three operands, -50 to -1") << "3"
                                               << "-50"
                                               << "-1";
}

// Random operands are drawn from 0 up: a range wholly below 0 gives no question, and says why,
// where it used to fill the sheet with 0+0=.
void HostileInputTest::an_operand_range_below_zero_is_said() {
    QFETCH(QString, operand_count);
    QFETCH(QString, operand_low);
    QFETCH(QString, operand_high);
    set_box("编辑框_运算元数", operand_count);
    set_box("编辑框_参数范围_小", operand_low);
    set_box("编辑框_参数范围_大", operand_high);
    set_box("编辑框_范围_小", "-100");
    click("按钮_生成题目");
    QCOMPARE(messages_->texts, QStringList{QStringLiteral(
                                   "只生成了0道题，其余题目为空（参数范围内没有不小于0的数）")});
    QCOMPARE(placed_questions(), 0);
    QCOMPARE(impatient_->shown, QStringList());
}

// Conditions that admit nothing and an operand box holding 100,000 characters: the box is read
// once a generation, not at every one of the million attempts before the builder gives up.
void HostileInputTest::a_long_pasted_text_is_read_once() {
    impatient_.reset();
    ProgressWatcher patient(false);
    set_box("编辑框_运算元数", "3");
    paste_into(box("编辑框_参数范围_大"), QString(99999, u' ') + u'5');
    leave_with_tab(box("编辑框_参数范围_大"));
    set_box("编辑框_范围_小", "100");
    set_box("编辑框_范围_大", "200");
    click("按钮_生成题目");
    QCOMPARE(messages_->texts,
             QStringList{QStringLiteral("只生成了0道题，其余题目为空（条件允许的题目不足）")});
}

// A pupil pastes into the answer cells: only the whole number of the value, with blanks, a sign,
// leading zeros or full-width digits, is right; a number read modulo 2^32, a fraction, two
// numbers, trailing letters and the wrong sign are wrong.
void HostileInputTest::pasted_answers_are_graded_strictly() {
    set_box("编辑框_题目数量", "11");
    set_box("编辑框_参数范围_小", "1");
    click("按钮_生成题目");
    const auto answer_for = [this](int k) -> QString {
        const QuestionPlace place = question_place(k);
        const long long v = *true_value(grid_->get_cell_text(place.row, place.question_column));
        const QString digits = QString::number(v);
        QString full_width;
        for (const QChar c : digits)
            full_width += QChar(c.unicode() + 0xFEE0);
        const QStringList answers = {QString::number(v + (1LL << 32)),
                                     digits + ".9",
                                     digits + " 5",
                                     digits + "abc",
                                     "-" + digits,
                                     QString(),
                                     " " + digits + " ",
                                     "+" + digits,
                                     "0" + digits,
                                     full_width,
                                     digits};
        return answers[k - 1];
    };
    for (int k = 1; k <= 11; ++k) {
        const QuestionPlace place = question_place(k);
        const QModelIndex cell = grid_->model()->index(place.row, place.answer_column);
        grid_->scrollTo(cell);
        grid_->setCurrentIndex(cell);
        grid_->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QApplication::clipboard()->setText(answer_for(k));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid_->get_cell_text(place.row, place.answer_column), answer_for(k));
    }
    QTest::mouseClick(check("选择框_批卷"), Qt::LeftButton);
    click("按钮_答案");
    for (int k = 1; k <= 11; ++k) {
        const QuestionPlace place = question_place(k);
        QCOMPARE(grid_->sheet().format(place.row, place.answer_column).back_colour,
                 k <= 6 ? colour_red : colour_white);
    }
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
