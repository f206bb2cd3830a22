// Tests of the expression evaluator: the value it gives a question text is the answer written on
// a child's sheet, so every rule of the two-operand reading and of the three-operand table is
// checked, and the whole grid of small questions is compared with plain arithmetic.

#include "evaluation/expression.h"
#include "evaluation/text_pieces.h"
#include "evaluation/triple_value.h"

#include <QTest>

#include <climits>
#include <cstdint>
#include <optional>
#include <random>

namespace {

// One code point above U+FFFF, so QString stores it as two UTF-16 units (a surrogate pair); the
// "never inside a pair" row searches for its second unit alone.
const QString face = QString::fromUcs4(U"\U0001F600");

// Plain arithmetic over integers: "×" and "÷" before "+" and "-", left to right within a level.
// A division needs two non-zero operands and must come out exact; nullopt means no valid value.
std::optional<std::int64_t> apply(QChar op, std::int64_t a, std::int64_t b) {
    // Any operator other than "+", "-" and "×" falls to the division branch. Working in 64 bits
    // means a product of two 32-bit operands cannot wrap, e.g. 2147483647×2147483647, so overflow
    // is judged afterwards by as_question_value.
    switch (op.unicode()) {
    case u'+':
        return a + b;
    case u'-':
        return a - b;
    case u'×':
        return a * b;
    default:
        if (a == 0 || b == 0 || a % b != 0)
            return std::nullopt;
        return a / b;
    }
}

// Marks the higher precedence level; "+" and "-" share the lower one.
bool binds_tighter(QChar op) {
    return op == u'×' || op == u'÷';
}

std::optional<std::int64_t> plain_value(int a, QChar op1, int b, QChar op2, int c) {
    // Only a tighter second operator after a looser first is evaluated right first: 3+4×2 gives
    // 4×2 = 8, then 3+8 = 11. Every other pair runs left to right, so 6÷3×2 gives 2×2 = 4.
    if (binds_tighter(op2) && !binds_tighter(op1)) {
        const auto right = apply(op2, b, c);
        // A failed inner step, such as 7÷2, makes the whole question invalid instead of using a
        // partial value.
        return right ? apply(op1, a, *right) : std::nullopt;
    }
    const auto left = apply(op1, a, b);
    return left ? apply(op2, *left, c) : std::nullopt;
}

// Maps "no value" and any result outside int to -1, the evaluator's own "no value". A genuine
// result of -1 therefore looks the same, which is why rows such as "3-4=" are marked as genuine.
// Example: 2147483647+1 = 2147483648 > INT_MAX gives -1.
int as_question_value(std::optional<std::int64_t> v) {
    return v && *v >= INT_MIN && *v <= INT_MAX ? static_cast<int>(*v) : -1;
}

// The order here sets the order of the grid loops below, not any precedence.
const QChar operators[] = {u'+', u'-', u'×', u'÷'};

} // namespace

// Each *_data slot fills a table that QTest runs, row by row, through the slot of the same name
// without the suffix.
class TestEvaluation : public QObject {
    Q_OBJECT

  private slots:
    void value_data();
    void value();
    void leaves_the_text_unchanged();
    void two_operands_match_plain_arithmetic();
    void three_operands_match_plain_arithmetic();
    void text_after_marker_data();
    void text_after_marker();
    void count_occurrences_of_marker_data();
    void count_occurrences_of_marker();
    void operands_of_a_question_data();
    void operands_of_a_question();
    void numbers_judged_as_the_text_is_data();
    void numbers_judged_as_the_text_is();
};

void TestEvaluation::value_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("operand_count");
    // The expected value, with -1 standing both for "no valid value" and for a true result of -1.
    QTest::addColumn<int>("value");

    // Two operands.
    QTest::newRow("12+7=") << QString("12+7=") << 2 << 19;
    // The trailing "=" is optional: the same sum comes out with or without it.
    QTest::newRow("without =") << QString("12+7") << 2 << 19;
    QTest::newRow("7-9=") << QString("7-9=") << 2 << -2;
    QTest::newRow("3-4= is a genuine -1") << QString("3-4=") << 2 << -1;
    QTest::newRow("0×5=") << QString("0×5=") << 2 << 0;
    QTest::newRow("12÷4=") << QString("12÷4=") << 2 << 3;
    // Division must be exact and both operands non-zero; otherwise the text gets no value.
    QTest::newRow("6÷4= inexact") << QString("6÷4=") << 2 << -1;
    QTest::newRow("0÷5= zero operand") << QString("0÷5=") << 2 << -1;
    QTest::newRow("5÷0= zero operand") << QString("5÷0=") << 2 << -1;
    QTest::newRow("spaces kept with two") << QString("5 + 3") << 2 << 8;
    QTest::newRow("empty") << QString() << 2 << -1;
    QTest::newRow("no operator") << QString("12=") << 2 << -1;
    QTest::newRow("letters") << QString("abc") << 2 << -1;
    // An operand count other than 2 or 3 gives -1 even for text that would otherwise evaluate.
    QTest::newRow("operand count 4") << QString("12+7=") << 4 << -1;
    QTest::newRow("operand count 1") << QString("12+7=") << 1 << -1;
    QTest::newRow("operand count 0") << QString("12+7=") << 0 << -1;
    // These rows pin down the two-operand reading. "+" is taken over "-", and "-" over "÷",
    // whatever order they stand in. The left operand is the number at the start, and the right is
    // the number just after the chosen operator: 7-2+1 reads as 7+1 = 8, and 1+2×3 reads as 1+2 =
    // 3.
    QTest::newRow("plus chosen though minus stands first") << QString("7-2+1") << 2 << 8;
    QTest::newRow("minus chosen though divide stands first") << QString("8÷2-1") << 2 << 7;
    QTest::newRow("1+2×3 read with two") << QString("1+2×3") << 2 << 3;
    QTest::newRow("right operand behind the operator itself") << QString("1+2+3") << 2 << 3;

    // Signed operands: a leading sign, or one right after a symbol, belongs to the operand.
    QTest::newRow("-3+2") << QString("-3+2=") << 2 << -1;
    QTest::newRow("-3-2") << QString("-3-2=") << 2 << -5;
    QTest::newRow("-3×2") << QString("-3×2=") << 2 << -6;
    QTest::newRow("-6÷3") << QString("-6÷3=") << 2 << -2;
    QTest::newRow("3×-2") << QString("3×-2=") << 2 << -6;
    QTest::newRow("3--2") << QString("3--2=") << 2 << 5;
    QTest::newRow("3+-2") << QString("3+-2=") << 2 << 1;
    QTest::newRow("3-+2") << QString("3-+2=") << 2 << 1;
    QTest::newRow("-6÷-3") << QString("-6÷-3=") << 2 << 2;
    QTest::newRow("sign after spaces") << QString("3 × -2") << 2 << -6;
    // With a space after it, "-" is the operator; "3 × -2" above shows that a sign after spaces
    // that follow a symbol still belongs to the operand.
    QTest::newRow("spaced minus is the operator") << QString("3 - 2") << 2 << 1;
    // A lone signed number has no operator, so it has no value.
    QTest::newRow("sign alone") << QString("-3=") << 2 << -1;

    // Two operands at the edges of 32 bits.
    QTest::newRow("largest sum") << QString("2147483646+1=") << 2 << INT_MAX;
    QTest::newRow("sum one too large") << QString("2147483647+1=") << 2 << -1;
    QTest::newRow("smallest difference") << QString("-2147483647-1=") << 2 << INT_MIN;
    QTest::newRow("difference one too small") << QString("-2147483648-1=") << 2 << -1;
    QTest::newRow("largest product") << QString("65535×32768=") << 2 << 2147450880;
    QTest::newRow("product 2^31") << QString("65536×32768=") << 2 << -1;
    QTest::newRow("product -2^31") << QString("-65536×32768=") << 2 << INT_MIN;
    QTest::newRow("largest squared") << QString("2147483647×2147483647=") << 2 << -1;
    QTest::newRow("smallest by -1") << QString("-2147483648÷-1=") << 2 << -1;
    QTest::newRow("smallest by 1") << QString("-2147483648÷1=") << 2 << INT_MIN;

    // Three operands, the same operator twice.
    QTest::newRow("2×3×4") << QString("2×3×4") << 3 << 24;
    QTest::newRow("12÷4÷3") << QString("12÷4÷3") << 3 << 1;
    // 12÷4 = 3, but 3÷2 is inexact, so the whole text fails even though the first step succeeded.
    QTest::newRow("12÷4÷2 second inexact") << QString("12÷4÷2") << 3 << -1;
    QTest::newRow("7÷2÷1 first inexact") << QString("7÷2÷1") << 3 << -1;
    QTest::newRow("1+2+3") << QString("1+2+3") << 3 << 6;
    QTest::newRow("9-3-2") << QString("9-3-2") << 3 << 4;
    // "×" with "÷".
    QTest::newRow("6÷3×2") << QString("6÷3×2") << 3 << 4;
    QTest::newRow("6÷4×2") << QString("6÷4×2") << 3 << -1;
    QTest::newRow("2×6÷4") << QString("2×6÷4") << 3 << 3;
    QTest::newRow("2×3÷4") << QString("2×3÷4") << 3 << -1;
    // "+" with "-".
    QTest::newRow("9-3+2") << QString("9-3+2") << 3 << 8;
    QTest::newRow("3+5-2") << QString("3+5-2") << 3 << 6;
    QTest::newRow("2-5+4") << QString("2-5+4") << 3 << 1;
    // "×" with "+" or "-".
    QTest::newRow("3+4×2") << QString("3+4×2") << 3 << 11;
    QTest::newRow("3×4+2") << QString("3×4+2") << 3 << 14;
    QTest::newRow("9-2×3") << QString("9-2×3") << 3 << 3;
    QTest::newRow("2×3-9") << QString("2×3-9") << 3 << -3;
    QTest::newRow("1-2×3") << QString("1-2×3") << 3 << -5;
    // "÷" with "+" or "-".
    QTest::newRow("8÷2+1") << QString("8÷2+1") << 3 << 5;
    QTest::newRow("1+8÷2") << QString("1+8÷2") << 3 << 5;
    QTest::newRow("6÷3-1") << QString("6÷3-1") << 3 << 1;
    // 6÷3 = 2, then 1-2 = -1, a real result.
    QTest::newRow("1-6÷3 genuine -1") << QString("1-6÷3") << 3 << -1;
    QTest::newRow("5+7÷2") << QString("5+7÷2") << 3 << -1;
    QTest::newRow("7÷2+5") << QString("7÷2+5") << 3 << -1;
    // A zero operand fails the division step, even though "+1" follows.
    QTest::newRow("0÷3+1") << QString("0÷3+1") << 3 << -1;
    // A negative first result written back with its sign.
    QTest::newRow("2-5-3") << QString("2-5-3=") << 3 << -6;
    QTest::newRow("2-5-1") << QString("2-5-1=") << 3 << -4;
    QTest::newRow("2-5-0") << QString("2-5-0=") << 3 << -3;
    // Texts that fit no step, or a lone operator.
    QTest::newRow("spaces dropped with three") << QString("3 + 4 × 2 =") << 3 << 11;
    // The three-operand reading needs exactly two operators; one operator or three both give -1.
    QTest::newRow("12+7= with three") << QString("12+7=") << 3 << -1;
    QTest::newRow("12-7= with three") << QString("12-7=") << 3 << -1;
    QTest::newRow("5×3= with three") << QString("5×3=") << 3 << -1;
    QTest::newRow("12÷4= with three") << QString("12÷4=") << 3 << -1;
    QTest::newRow("three plus signs") << QString("1+2+3+4") << 3 << -1;
    QTest::newRow("three times signs") << QString("1×2×3×4") << 3 << -1;
    QTest::newRow("empty with three") << QString() << 3 << -1;
    // Three operands at the edges of 32 bits.
    QTest::newRow("large product of three") << QString("1000×1000×1000=") << 3 << 1000000000;
    QTest::newRow("product of three too large") << QString("2000×2000×1000=") << 3 << -1;
    QTest::newRow("first result too large") << QString("2147483647+1-1=") << 3 << -1;
    // The first step, 100000×100000 = 10^10, overflows and the text fails, even though ×0 would
    // bring the result back to 0: each step is checked on its own.
    QTest::newRow("first result too large, then 0") << QString("100000×100000×0=") << 3 << -1;
    QTest::newRow("largest reached last") << QString("2147483647-1+1=") << 3 << INT_MAX;
    // Precedence puts 2147483647×1 first; only the final step, 1+2147483647 = 2^31, overflows.
    QTest::newRow("last step too large") << QString("1+2147483647×1=") << 3 << -1;
    // 0-2147483647 = -2147483647, then subtracting 1 lands exactly on INT_MIN.
    QTest::newRow("smallest through a negative first result")
        << QString("0-2147483647-1=") << 3 << INT_MIN;
}

void TestEvaluation::value() {
    QFETCH(QString, text);
    QFETCH(int, operand_count);
    QFETCH(int, value);
    QCOMPARE(evaluate_expression(text, operand_count), value);
}

void TestEvaluation::leaves_the_text_unchanged() {
    for (const QString& original : {QString("12+7="), QString("3 + 4 × 2 ="), QString("-3-2=")}) {
        QString text = original;
        // Gives text its own buffer before the calls, so the comparison is made against an
        // untouched original.
        text.detach();
        // Both readings run on the same string, so neither one may alter it.
        evaluate_expression(text, 2);
        evaluate_expression(text, 3);
        QCOMPARE(text, original);
    }
}

// Every question a b of operands -20..20 and every operator, including both signs.
void TestEvaluation::two_operands_match_plain_arithmetic() {
    // 4 operators × 41 × 41 = 6724 texts. QString::number writes negatives with "-", so texts like
    // "3--2=" and "-6÷-3=" appear.
    for (const QChar op : operators) {
        for (int a = -20; a <= 20; ++a) {
            for (int b = -20; b <= 20; ++b) {
                const QString text = QString::number(a) + op + QString::number(b) + '=';
                const int expected = as_question_value(apply(op, a, b));
                // QFAIL stops at the first mismatch and names the text and the expected value.
                if (evaluate_expression(text, 2) != expected)
                    QFAIL(qPrintable(text + " expected " + QString::number(expected)));
            }
        }
    }
}

// Every question the triple builder can make from operands 0..12, with all sixteen operator
// pairs: the table of steps must agree with plain arithmetic everywhere.
void TestEvaluation::three_operands_match_plain_arithmetic() {
    // 16 operator pairs × 13^3 operand triples = 35152 texts, all with operands 0 to 12, so none
    // is signed.
    for (const QChar op1 : operators) {
        for (const QChar op2 : operators) {
            for (int a = 0; a <= 12; ++a) {
                for (int b = 0; b <= 12; ++b) {
                    for (int c = 0; c <= 12; ++c) {
                        const QString text = QString::number(a) + op1 + QString::number(b) + op2 +
                                             QString::number(c) + '=';
                        // The expected value goes through the same -1 mapping as the evaluator, so
                        // 0÷x and inexact steps both compare as -1.
                        const int expected = as_question_value(plain_value(a, op1, b, op2, c));
                        if (evaluate_expression(text, 3) != expected)
                            QFAIL(qPrintable(text + " expected " + QString::number(expected)));
                    }
                }
            }
        }
    }
}

void TestEvaluation::text_after_marker_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("after");

    // Returns the part after the last occurrence: "12×3×4" gives "4". It is empty when the marker
    // is absent or ends the text.
    QTest::newRow("last of two") << QString("12×3×4") << QString("×") << QString("4");
    QTest::newRow("keeps the =") << QString("5+3=") << QString("+") << QString("3=");
    QTest::newRow("absent") << QString("5+3") << QString("-") << QString();
    QTest::newRow("at the end") << QString("5+") << QString("+") << QString();
    QTest::newRow("empty text") << QString() << QString("+") << QString();
    // A marker of two units is matched whole; the last "--" is followed by "z".
    QTest::newRow("two-unit marker") << QString("x--y--z") << QString("--") << QString("z");
}

void TestEvaluation::text_after_marker() {
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(QString, after);
    QCOMPARE(text_after(QStringView(text), QStringView(marker)).toString(), after);
}

void TestEvaluation::count_occurrences_of_marker_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("count");

    QTest::newRow("two plus signs") << QString("1+2+3") << QString("+") << 2;
    QTest::newRow("two times signs") << QString("5×3×2=") << QString("×") << 2;
    QTest::newRow("divide is not times") << QString("5×3") << QString("÷") << 0;
    // Occurrences are counted without overlap: "aaaa" holds two copies of "aa" and "aaa" holds
    // one.
    QTest::newRow("no overlap") << QString("aaaa") << QString("aa") << 2;
    QTest::newRow("no overlap, odd") << QString("aaa") << QString("aa") << 1;
    QTest::newRow("empty text") << QString() << QString("+") << 0;
    // An empty marker counts as 0, not as a match at every position.
    QTest::newRow("empty marker") << QString("abc") << QString() << 0;
    // The text contains the marker's unit twice, each inside a surrogate pair, yet the count must
    // be 0: half of a pair never matches.
    QTest::newRow("never inside a pair") << face + face << QString(face.at(1)) << 0;
}

void TestEvaluation::count_occurrences_of_marker() {
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(int, count);
    QCOMPARE(count_occurrences(QStringView(text), QStringView(marker)), count);
}

// Expected: the number of operators plus one, with signs not counted; text with no operator, even
// empty text, gives 1.
void TestEvaluation::operands_of_a_question_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("operands");

    QTest::newRow("sum") << QString("7+5=") << 2;
    QTest::newRow("quotient") << QString("12÷4=") << 2;
    QTest::newRow("leading sign") << QString("-3-2=") << 2;
    QTest::newRow("sign after an operator") << QString("3--2=") << 2;
    QTest::newRow("signs everywhere") << QString("-3×-2=") << 2;
    // Every "-" that leads or follows another operator is a sign even behind spaces, so only one
    // operator remains.
    QTest::newRow("signs behind spaces") << QString(" - 3 - - 2") << 2;
    QTest::newRow("two operators") << QString("12÷3×2=") << 3;
    QTest::newRow("a-b-c") << QString("2-5-3=") << 3;
    QTest::newRow("three operators") << QString("1+2+3+4=") << 4;
    QTest::newRow("no operator") << QString("12=") << 1;
    QTest::newRow("empty") << QString() << 1;
}

void TestEvaluation::operands_of_a_question() {
    QFETCH(QString, text);
    QFETCH(int, operands);
    QCOMPARE(operand_count_of(text), operands);
}

namespace {

// Which set of candidates for_each_candidate walks through; the test's data rows store it as an
// int.
enum class Candidates { small_grid, small_random, wide_random, edge_grid };

const QChar symbols[4] = {u'+', u'-', u'×', u'÷'};

// Calls check on every candidate of the kind: all sixteen pairs of operators over the operands.
template <typename Check> void for_each_candidate(Candidates kind, Check check) {
    // A fixed seed, so every run draws the same candidates and any disagreement can be reproduced.
    std::mt19937_64 random(20261212);
    // Draws count triples of operands in 0..most, with operators from symbols, and stops as soon
    // as check returns false.
    const auto random_operands = [&](std::int64_t most, int count) {
        std::uniform_int_distribution<std::int64_t> operand(0, most);
        std::uniform_int_distribution<int> symbol(0, 3);
        for (int i = 0; i < count; ++i) {
            const int a = int(operand(random)), b = int(operand(random)), c = int(operand(random));
            if (!check(a, symbols[symbol(random)], b, symbols[symbol(random)], c))
                return;
        }
    };
    // Every triple of the listed operands with all 16 operator pairs: n^3 × 16 candidates,
    // stopping at the first false.
    const auto grid = [&](const QList<int>& operands) {
        for (const int a : operands)
            for (const int b : operands)
                for (const int c : operands)
                    for (const QChar op1 : symbols)
                        for (const QChar op2 : symbols)
                            if (!check(a, op1, b, op2, c))
                                return;
    };
    switch (kind) {
    case Candidates::small_grid:
        // 13^3 × 16 = 35152 candidates.
        grid({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        return;
    case Candidates::small_random:
        random_operands(20, 1000000);
        return;
    case Candidates::wide_random:
        random_operands(INT_MAX, 1000000);
        return;
    case Candidates::edge_grid:
        // 11^3 × 16 = 21296 candidates. For example, 46340² = 2147395600 fits in 32 bits while
        // 46341² = 2147488281 does not, and (1 << 30)×2 = 2^31.
        grid({0, 1, 2, 3, 46340, 46341, 65535, 65536, 1 << 30, INT_MAX - 1, INT_MAX});
        return;
    }
}

} // namespace

void TestEvaluation::numbers_judged_as_the_text_is_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("every question of 0 to 12") << int(Candidates::small_grid);
    QTest::newRow("a million of 0 to 20") << int(Candidates::small_random);
    QTest::newRow("a million of 0 to 2^31 - 1") << int(Candidates::wide_random);
    QTest::newRow("every question of zeros and overflow edges") << int(Candidates::edge_grid);
}

// The three-operand pool keeps or drops a candidate by its numbers alone: they must give the
// value the evaluator gives the text the candidate becomes, on every candidate.
void TestEvaluation::numbers_judged_as_the_text_is() {
    QFETCH(int, kind);
    // Counts the candidates checked; the count stops growing at the first disagreement.
    long long compared = 0;
    QString disagreement;
    for_each_candidate(Candidates(kind), [&](int a, QChar op1, int b, QChar op2, int c) {
        const QString text =
            QString::number(a) + op1 + QString::number(b) + op2 + QString::number(c) + u'=';
        // triple_value judges from the numbers alone, while the evaluator reads the text; the two
        // must agree on every candidate.
        const int judged = triple_value(a, op1, b, op2, c);
        const int evaluated = evaluate_expression(text, 3);
        ++compared;
        if (judged == evaluated)
            return true;
        disagreement =
            QStringLiteral("%1 judged %2, evaluated %3").arg(text).arg(judged).arg(evaluated);
        // Returning false ends the walk, keeping the first disagreement for the message.
        return false;
    });
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    // Guards against a kind that ran almost nothing; the smallest grid still yields 21296
    // candidates.
    QVERIFY(compared >= 20000);
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestEvaluation)
#include "test_evaluation.moc"
