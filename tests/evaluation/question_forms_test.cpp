// Tests of the question forms beyond two and three plain operands: reading and writing their
// texts, working them out step by step, the value of a blank, and the right answer of every form
// with the ways a pupil may write it. Expected values are worked out by hand.

#include "evaluation/answer.h"
#include "evaluation/question_form.h"
#include "evaluation/working.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <optional>

using Value = std::optional<std::int64_t>;
// Registering std::optional<std::int64_t> lets addColumn and QFETCH carry it. An empty Value in a
// row means the code under test must give no value, not 0.
Q_DECLARE_METATYPE(Value)
Q_DECLARE_METATYPE(RightAnswer)

class QuestionFormsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs each _data slot before its namesake and then runs the test once per row, so
    // every QFETCH must name a column, with the same type, that its _data slot added.
    void reading_a_text_data();
    void reading_a_text();
    void texts_that_are_no_question_data();
    void texts_that_are_no_question();
    void working_out_step_by_step_data();
    void working_out_step_by_step();
    void the_value_of_a_blank_data();
    void the_value_of_a_blank();
    void the_right_answer_of_each_form_data();
    void the_right_answer_of_each_form();
    void what_a_pupil_may_write_data();
    void what_a_pupil_may_write();
};

// In these rows, open and close are the indices of the first and last operand inside the brackets,
// blank is the index of the blank operand, and -1 means none. A blank operand is read as 0, and
// stated is the number right of '=', which is 0 when nothing follows it.
void QuestionFormsTest::reading_a_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("operands");
    QTest::addColumn<QString>("operators");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("blank");
    QTest::addColumn<qint64>("stated");

    // The operator string has one character for each gap between operands, so five operands take
    // four characters, as in "×-÷+".
    QTest::newRow("two") << "3+4=" << QList<qint64>{3, 4} << "+" << -1 << -1 << -1 << 0LL;
    QTest::newRow("three") << "12÷3×2=" << QList<qint64>{12, 3, 2} << "÷×" << -1 << -1 << -1 << 0LL;
    QTest::newRow("signs") << "-3--2=" << QList<qint64>{-3, -2} << "-" << -1 << -1 << -1 << 0LL;
    QTest::newRow("sign behind ×")
        << "3×-2=" << QList<qint64>{3, -2} << "×" << -1 << -1 << -1 << 0LL;
    QTest::newRow("five") << "12×34-56÷7+89=" << QList<qint64>{12, 34, 56, 7, 89} << "×-÷+" << -1
                          << -1 << -1 << 0LL;
    QTest::newRow("blank second") << "3+（　）=7" << QList<qint64>{3, 0} << "+" << -1 << -1 << 1
                                  << 7LL;
    QTest::newRow("blank first, value below 0")
        << "（　）-5=-2" << QList<qint64>{0, 5} << "-" << -1 << -1 << 0 << -2LL;
    QTest::newRow("brackets first")
        << "(3+4)×2=" << QList<qint64>{3, 4, 2} << "+×" << 0 << 1 << -1 << 0LL;
    QTest::newRow("brackets last")
        << "20-(8-3)=" << QList<qint64>{20, 8, 3} << "--" << 1 << 2 << -1 << 0LL;
    QTest::newRow("brackets inside")
        << "1+(2+3)×4-5=" << QList<qint64>{1, 2, 3, 4, 5} << "++×-" << 1 << 2 << -1 << 0LL;
    QTest::newRow("brackets and a blank")
        << "(12+（　）)×3=51" << QList<qint64>{12, 0, 3} << "+×" << 0 << 1 << 1 << 51LL;
    // Both 32-bit ends are read, while 2147483648 and -2147483649 are rejected among the texts
    // that are no question. Operands stay within 32 bits even though they are held as 64-bit
    // numbers.
    QTest::newRow("32-bit ends") << "-2147483648+2147483647="
                                 << QList<qint64>{-2147483648LL, 2147483647LL} << "+" << -1 << -1
                                 << -1 << 0LL;
}

// Every form reads into its parts, and its parts write back the very text.
void QuestionFormsTest::reading_a_text() {
    QFETCH(QString, text);
    QFETCH(QList<qint64>, operands);
    QFETCH(QString, operators);
    QFETCH(int, open);
    QFETCH(int, close);
    QFETCH(int, blank);
    QFETCH(qint64, stated);
    const std::optional<QuestionForm> form = read_question_form(text);
    QVERIFY(form.has_value());
    // Only the first count operands and count-1 operators are compared, so entries past count are
    // never checked.
    QCOMPARE(form->count, operands.size());
    for (int i = 0; i < form->count; ++i)
        QCOMPARE(form->operands[i], operands[i]);
    for (int i = 0; i + 1 < form->count; ++i)
        QCOMPARE(form->operators[i], operators[i]);
    QCOMPARE(form->open, open);
    QCOMPARE(form->close, close);
    QCOMPARE(form->blank, blank);
    QCOMPARE(form->stated, stated);
    // Writing the parts back must give the very text, including the full-width brackets and
    // ideographic space of a blank and a sign written straight after ×.
    QCOMPARE(question_form_text(*form), text);
}

void QuestionFormsTest::texts_that_are_no_question_data() {
    QTest::addColumn<QString>("text");
    // The rejected rows include: no '=', a stated value with no blank, a blank with no stated
    // value, an ordinary space in the blank, two blanks, spaces, doubled signs, brackets around
    // everything or around one number, nested, paired or unbalanced brackets, six operands,
    // numbers past 32 bits, full-width digits, leading zeros and -0.
    const char* const texts[] = {
        "",
        "3+4",
        "5=",
        "3+4=5",
        "3+（　）=",
        "3+（ ）=7",
        "（　）+（　）=3",
        "3 + 4=",
        "3++4=",
        "3+4==",
        "3+4=x",
        "(3+4)=",
        "(3)+4=",
        "((3+4))×2=",
        "(3+4)×(2+1)=",
        "(3+4=",
        "3+4)=",
        "1+2+3+4+5+6=",
        "2147483648+1=",
        "1+-2147483649=",
        "３+4=",
        "01+2=",
        "-0+2=",
        "3×03=",
        "（　）+1=-0",
        "（　）+1=07",
        "3×=",
        "=3",
    };
    for (const char* text : texts)
        QTest::newRow(text) << QString::fromUtf8(text);
}

void QuestionFormsTest::texts_that_are_no_question() {
    QFETCH(QString, text);
    // Only the absence of a form is checked, so any reason for refusing a text passes.
    QVERIFY(!read_question_form(text).has_value());
}

void QuestionFormsTest::working_out_step_by_step_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QStringList>("steps");

    // × and ÷ come before + and -, yet 2+12 is done before 6÷2. An addition is worked as soon as
    // the product to its right is finished, which gives 12, 14, 3 and then 11.
    QTest::newRow("× and ÷ first")
        << "2+3×4-6÷2=" << Value(11) << QStringList{"3×4=12", "2+12=14", "6÷2=3", "14-3=11"};
    QTest::newRow("left to right")
        << "1-2-3-4-5=" << Value(-13) << QStringList{"1-2=-1", "-1-3=-4", "-4-4=-8", "-8-5=-13"};
    QTest::newRow("brackets first") << "(3+4)×2=" << Value(14) << QStringList{"3+4=7", "7×2=14"};
    QTest::newRow("brackets last") << "20-(8-3)=" << Value(15) << QStringList{"8-3=5", "20-5=15"};
    QTest::newRow("brackets in the middle")
        << "1+(2+3)×4-5=" << Value(16) << QStringList{"2+3=5", "5×4=20", "1+20=21", "21-5=16"};
    QTest::newRow("0 divided") << "0÷5+1=" << Value(1) << QStringList{"0÷5=0", "0+1=1"};
    // A division that leaves a remainder gives no value and records no step, not even itself. In
    // the next rows, "3-3=0" is kept because it comes before the failing ÷0, and the first 64-bit
    // product is kept before the second overflows.
    QTest::newRow("a remainder") << "7÷2×2=" << Value() << QStringList{};
    QTest::newRow("division by 0") << "5÷0=" << Value() << QStringList{};
    QTest::newRow("division by brackets of 0") << "5÷(3-3)=" << Value() << QStringList{"3-3=0"};
    QTest::newRow("beyond 64 bits") << "2147483647×2147483647×2147483647=" << Value()
                                    << QStringList{"2147483647×2147483647=4611686014132420609"};
}

void QuestionFormsTest::working_out_step_by_step() {
    QFETCH(QString, text);
    QFETCH(Value, value);
    QFETCH(QStringList, steps);
    // The form is dereferenced without a check, so every row's text must be one that
    // read_question_form accepts.
    const Working working = work_out(*read_question_form(text));
    QCOMPARE(working.value, value);
    QStringList done;
    // Only the first step_count steps count. Each is written as left, operator, right, '=' and
    // result, to match the expected strings.
    for (int i = 0; i < working.step_count; ++i) {
        const Step& s = working.steps[i];
        done << QStringLiteral("%1%2%3=%4").arg(s.left).arg(s.op).arg(s.right).arg(s.result);
    }
    QCOMPARE(done, steps);
}

void QuestionFormsTest::the_value_of_a_blank_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("value");

    QTest::newRow("addend second") << "3+（　）=7" << Value(4);
    QTest::newRow("addend first") << "（　）+4=7" << Value(3);
    QTest::newRow("subtrahend") << "10-（　）=3" << Value(7);
    QTest::newRow("minuend") << "（　）-3=7" << Value(10);
    QTest::newRow("a difference below 0") << "5-（　）=8" << Value(-3);
    QTest::newRow("factor") << "3×（　）=12" << Value(4);
    QTest::newRow("factor of 1") << "1×（　）=5" << Value(5);
    QTest::newRow("factor beside 1") << "（　）×1=5" << Value(5);
    QTest::newRow("dividend") << "（　）÷3=4" << Value(12);
    QTest::newRow("divisor") << "12÷（　）=3" << Value(4);
    QTest::newRow("dividend of 0") << "（　）÷3=0" << Value(0);
    // A blank gets no value when every number fits, when none fits, or when no whole number fits.
    // In all three cases the expected value is empty.
    QTest::newRow("a factor of 0 is not determined") << "（　）×0=0" << Value();
    QTest::newRow("nor one beside 0") << "0×（　）=0" << Value();
    QTest::newRow("no factor gives 5 beside 0") << "0×（　）=5" << Value();
    QTest::newRow("a divisor of 0 is not determined") << "0÷（　）=0" << Value();
    QTest::newRow("no divisor gives 0") << "12÷（　）=0" << Value();
    QTest::newRow("no whole divisor") << "7÷（　）=2" << Value();
    QTest::newRow("no whole factor") << "（　）×2=3" << Value();
    QTest::newRow("beside a product") << "2+3×（　）=14" << Value(4);
    QTest::newRow("in a product behind a sum") << "20-（　）×3÷2=14" << Value(4);
    QTest::newRow("inside brackets") << "(2+（　）)×3=21" << Value(5);
    QTest::newRow("inside brackets, subtracted") << "20-(8-（　）)=15" << Value(3);
    QTest::newRow("outside brackets") << "（　）÷(4-2)=6" << Value(12);
    // 12×(x-3)=0 with a factor 12 that is not 0 forces the brackets to be 0, so x=3. The next row,
    // with ×0, leaves x open.
    QTest::newRow("brackets worth 0") << "12×(（　）-3)=0" << Value(3);
    QTest::newRow("brackets times 0") << "(（　）-3)×0=0" << Value();
    // Only -4 makes 8÷x whole and 2+8÷x a multiple of 7, but working back from 0 meets "×0" first:
    // the question leaves the blank open, and no sheet asks it.
    QTest::newRow("behind a factor 0, one number by chance") << "(2+8÷（　）)÷7×0=0" << Value();
    // x - (-2^63) = 0: the other term, subtracted, lies beyond 64 bits; x itself does not.
    QTest::newRow("a term beyond 64 bits on the way back")
        << "（　）-65536×-2147483648×65536=0" << Value(std::numeric_limits<std::int64_t>::min());
    // 1+2×x-8÷4=11 works back to 1+2x-2=11, so 2x=12 and x=6.
    QTest::newRow("five operands") << "1+2×（　）-8÷4=11" << Value(6);
    QTest::newRow("no blank") << "3+4=" << Value();
}

void QuestionFormsTest::the_value_of_a_blank() {
    QFETCH(QString, text);
    QFETCH(Value, value);
    const std::optional<QuestionForm> form = read_question_form(text);
    // A blank's value is asked of a form that has been read, so the text must first read as a
    // question.
    QVERIFY(form.has_value());
    QCOMPARE(blank_value(*form), value);
}

// Each row checks both the answer right_answer gives and the text answer_text writes for the
// expected answer.
void QuestionFormsTest::the_right_answer_of_each_form_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<RightAnswer>("answer");
    QTest::addColumn<QString>("written");

    QTest::newRow("sum") << "12+7=" << RightAnswer{19} << "19";
    // A remainder answer is given only to a two-operand division; 17÷5+1 gets -1. 15÷5 is written
    // as "3" because its remainder is 0.
    QTest::newRow("remainder") << "17÷5=" << RightAnswer{3, 2, true} << "3……2";
    QTest::newRow("remainder of a smaller dividend") << "3÷5=" << RightAnswer{0, 3, true} << "0……3";
    QTest::newRow("exact division") << "15÷5=" << RightAnswer{3, 0, true} << "3";
    // A two-operand 0÷5, and 0÷3+1 with three operands, give -1. The four-operand 0÷7×2+1 gives 1.
    QTest::newRow("0 divided, as before") << "0÷5=" << RightAnswer{-1, 0, false} << "-1";
    QTest::newRow("divided by 0") << "5÷0=" << RightAnswer{-1, 0, false} << "-1";
    QTest::newRow("signed division") << "-6÷3=" << RightAnswer{-2, 0, true} << "-2";
    QTest::newRow("three operands keep their rules") << "0÷3+1=" << RightAnswer{-1} << "-1";
    QTest::newRow("three operands, no remainder answer") << "17÷5+1=" << RightAnswer{-1} << "-1";
    // right_answer still answers texts that read_question_form rejects, such as one with no '=' or
    // with spaces.
    QTest::newRow("no equals sign, as before") << "1+2×3" << RightAnswer{7} << "7";
    QTest::newRow("spaces, as before") << "5 + 3" << RightAnswer{8} << "8";
    QTest::newRow("blank") << "3+（　）=7" << RightAnswer{4} << "4";
    QTest::newRow("blank divisor") << "12÷（　）=3" << RightAnswer{4} << "4";
    QTest::newRow("undetermined blank") << "（　）×0=0" << RightAnswer{-1} << "-1";
    QTest::newRow("brackets") << "(3+4)×2=" << RightAnswer{14} << "14";
    QTest::newRow("four operands") << "1+2+3+4=" << RightAnswer{10} << "10";
    QTest::newRow("five operands") << "12×34-56÷7+89=" << RightAnswer{489} << "489";
    QTest::newRow("four operands, a remainder") << "7÷2×2+1=" << RightAnswer{-1} << "-1";
    // 65536×65536 is 4294967296, which fits in 64 bits but not in 32, and the answer is -1.
    QTest::newRow("beyond 32 bits") << "65536×65536×1×1=" << RightAnswer{-1} << "-1";
    QTest::newRow("a quotient in brackets") << "8÷(4÷2)=" << RightAnswer{4} << "4";
    QTest::newRow("a sum divided") << "(6+2)÷4=" << RightAnswer{2} << "2";
    // Without brackets, 2÷4 leaves a remainder, so the question gets -1, while (6+2)÷4 divides
    // evenly to 2.
    QTest::newRow("the same without brackets, as before") << "6+2÷4=" << RightAnswer{-1} << "-1";
    QTest::newRow("brackets of four") << "100-(25+25)×2=" << RightAnswer{0} << "0";
    QTest::newRow("brackets in the middle of four") << "2×(3+4)×5=" << RightAnswer{70} << "70";
    QTest::newRow("brackets of three in five") << "1+(2+3+4)-5=" << RightAnswer{5} << "5";
    QTest::newRow("a difference below 0 in brackets") << "(1-2)×3+4=" << RightAnswer{1} << "1";
    QTest::newRow("a divisor of 0 in brackets") << "10÷(5-5)+1=" << RightAnswer{-1} << "-1";
    QTest::newRow("0 divided, four operands") << "0÷7×2+1=" << RightAnswer{1} << "1";
    QTest::newRow("five operands, a remainder on the way")
        << "1+2+3+4÷3=" << RightAnswer{-1} << "-1";
    QTest::newRow("five operands, left to right") << "20-8-3-2-1=" << RightAnswer{6} << "6";
    // Worked left to right, each ÷ comes out whole: 2×6=12, 12÷4=3, 3×10=30, 30÷5=6.
    QTest::newRow("five operands, × and ÷ left to right") << "2×6÷4×10÷5=" << RightAnswer{6} << "6";
    // (x+2)×3-4÷2=13 gives (x+2)×3=15, so x+2=5 and x=3.
    QTest::newRow("five operands, brackets and a blank")
        << "(（　）+2)×3-4÷2=13" << RightAnswer{3} << "3";
    QTest::newRow("six operands") << "1+1+1+1+1+1=" << RightAnswer{-1} << "-1";
}

void QuestionFormsTest::the_right_answer_of_each_form() {
    QFETCH(QString, question);
    QFETCH(RightAnswer, answer);
    QFETCH(QString, written);
    QCOMPARE(right_answer(question), answer);
    QCOMPARE(answer_text(answer), written);
}

void QuestionFormsTest::what_a_pupil_may_write_data() {
    QTest::addColumn<RightAnswer>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    const RightAnswer remainder{3, 2, true};
    // The accepted separators are one or two "…", three or six '.', and "余". Spaces around the
    // answer, full-width digits and a leading '+' are also accepted.
    const char* const right_remainders[] = {"3……2", "3…2",      "3...2",  "3......2",
                                            "3余2", " 3 …… 2 ", "３……２", "+3……2"};
    for (const char* typed : right_remainders)
        QTest::newRow(typed) << remainder << QString::fromUtf8(typed) << true;
    // Four dots, two dots, three "…", "。。。", a missing side, a second separator, a comma or a
    // trailing letter are all refused for the same answer.
    const char* const wrong_remainders[] = {"3……3",  "3",   "2……3", "3....2",   "3………2",
                                            "3..2",  "3……", "……2",  "3……2……1",  "3, 2",
                                            "3……2a", "3 2", "",     "3。。。2", "3…2…"};
    for (const char* typed : wrong_remainders)
        QTest::newRow(typed) << remainder << QString::fromUtf8(typed) << false;

    // An exact division takes the quotient alone or with a remainder of 0 after either separator.
    // "3.0" is refused as a decimal.
    const RightAnswer exact{3, 0, true};
    QTest::newRow("exact, the quotient") << exact << "3" << true;
    QTest::newRow("exact, with ……0") << exact << "3……0" << true;
    QTest::newRow("exact, with 余0") << exact << "3余0" << true;
    QTest::newRow("exact, a remainder") << exact << "3……1" << false;
    QTest::newRow("exact, a decimal") << exact << "3.0" << false;

    const RightAnswer whole{7};
    QTest::newRow("whole") << whole << " 7 " << true;
    // A separator is refused, even with remainder 0, when the answer does not come from a
    // division.
    QTest::newRow("whole, not a division") << whole << "7……0" << false;
    QTest::newRow("no value, as before") << RightAnswer{-1} << "-1" << true;
}

void QuestionFormsTest::what_a_pupil_may_write() {
    QFETCH(RightAnswer, answer);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    // Each typed text is judged against the answer as it is given in the row, so right_answer
    // plays no part here.
    QCOMPARE(answered_right(typed, answer), right);
}

// The slots run without an application object being constructed.
QTEST_APPLESS_MAIN(QuestionFormsTest)
#include "question_forms_test.moc"
