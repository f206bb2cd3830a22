// The working of questions in columns (竖式), against arithmetic of the tests' own: a carry into
// column i exactly where the lower i digits of the two numbers sum to 10^i or more, a borrow from
// column i exactly where a's lower i digits are fewer than b's, partial products that add up to
// the product, and long divisions whose steps, read back digit by digit, give the quotient and
// the remainder, each product taken from the very number above it.

#include "evaluation/column_working.h"

#include <QTest>

#include <cstdint>

namespace {

long long power_of_ten(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString text_of(long long a, QChar op, long long b) {
    return QString::number(a) + op + QString::number(b) + u'=';
}

// The number the digits of text from first to last (both included, from the left) make.
long long digits_between(const QString& number, int first, int last) {
    return number.mid(first, last - first + 1).toLongLong();
}

// What is wrong with a long division's steps, by the tests' own reading of them.
QString what_is_wrong_with_division(long long a, long long b, const ColumnWorking& w) {
    const QString dividend = QString::number(a);
    const int columns = int(dividend.size());
    if (w.result != a / b || w.remainder != a % b)
        return "quotient or remainder";
    if (w.steps.empty())
        return "no step";
    // The quotient's digits stand over the products' last digits; every other digit is 0.
    QString quotient(columns, u'0');
    long long above = -1; // the number the step is taken from, written where its last digit is
    int above_end = -1;
    for (std::size_t i = 0; i < w.steps.size(); ++i) {
        const DivisionStep& step = w.steps[i];
        if (step.product % b != 0 || step.product / b > 9)
            return QStringLiteral("step %1: %2 is no digit's product").arg(i).arg(step.product);
        if (step.product_end < 0 || step.product_end >= columns ||
            step.rest_end < step.product_end || step.rest_end >= columns)
            return QStringLiteral("step %1: columns out of place").arg(i);
        quotient[step.product_end] = QChar(u'0' + int(step.product / b));
        // The first step is taken from the dividend's first digits; the others from the rest
        // above them, which must end where the product ends.
        const long long from = i == 0 ? digits_between(dividend, 0, step.product_end) : above;
        if (i > 0 && above_end != step.product_end)
            return QStringLiteral("step %1: the product is not under what it is taken from").arg(i);
        if (step.product > from || from - step.product >= b)
            return QStringLiteral("step %1: %2 taken from %3").arg(i).arg(step.product).arg(from);
        const long long expected_rest =
            (from - step.product) * power_of_ten(step.rest_end - step.product_end) +
            (step.rest_end > step.product_end
                 ? digits_between(dividend, step.product_end + 1, step.rest_end)
                 : 0);
        if (step.rest != expected_rest)
            return QStringLiteral("step %1: rest %2, expected %3")
                .arg(i)
                .arg(step.rest)
                .arg(expected_rest);
        above = step.rest;
        above_end = step.rest_end;
    }
    if (above_end != columns - 1 || above != a % b)
        return "the last line is not the remainder under the last digit";
    if (quotient.toLongLong() != a / b)
        return QStringLiteral("the steps spell the quotient %1").arg(quotient);
    return {};
}

} // namespace

class ColumnWorkingTest : public QObject {
    Q_OBJECT
  private slots:
    void carries_and_borrows_are_marked_where_they_happen();
    void partial_products_add_up_to_the_product();
    void long_divisions_read_back_as_the_quotient_and_remainder();
    void divisions_written_out_data();
    void divisions_written_out();
    void other_questions_are_not_worked_in_columns_data();
    void other_questions_are_not_worked_in_columns();
};

void ColumnWorkingTest::carries_and_borrows_are_marked_where_they_happen() {
    for (long long a = 0; a <= 1050; a += (a < 200 ? 1 : 7)) {
        for (long long b = 0; b <= 1050; b += (b < 200 ? 1 : 13)) {
            const std::optional<ColumnWorking> sum = column_working(text_of(a, u'+', b));
            QVERIFY(sum && sum->result == a + b);
            for (int i = 1; i <= 5; ++i) {
                const bool carried = a % power_of_ten(i) + b % power_of_ten(i) >= power_of_ten(i);
                const bool marked = std::size_t(i) < sum->marks.size() && sum->marks[i];
                QVERIFY2(marked == carried, qPrintable(text_of(a, u'+', b)));
            }
            QVERIFY(sum->marks.empty() || !sum->marks[0]);
            if (a < b) {
                QVERIFY(!column_working(text_of(a, u'-', b)));
                continue;
            }
            const std::optional<ColumnWorking> difference = column_working(text_of(a, u'-', b));
            QVERIFY(difference && difference->result == a - b);
            QCOMPARE(difference->marks.size(), std::size_t(QString::number(a).size()));
            for (int i = 1; i < int(difference->marks.size()); ++i)
                QVERIFY2(difference->marks[std::size_t(i)] ==
                             (a % power_of_ten(i) < b % power_of_ten(i)),
                         qPrintable(text_of(a, u'-', b)));
        }
    }
}

// All of 10 to 99 by 2 to 9 (one line, no partials), and two- and three-digit factors.
void ColumnWorkingTest::partial_products_add_up_to_the_product() {
    QList<std::pair<long long, long long>> cases;
    for (long long a = 10; a <= 99; ++a)
        for (long long b = 2; b <= 9; ++b)
            cases.append({a, b});
    for (long long a = 10; a <= 999; a += 7)
        for (long long b : {10LL, 11LL, 25LL, 40LL, 99LL, 105LL, 250LL, 999LL})
            cases.append({a, b});
    for (const auto& [a, b] : cases) {
        const std::optional<ColumnWorking> w = column_working(text_of(a, u'×', b));
        QVERIFY(w && w->result == a * b);
        const QString factor = QString::number(b);
        if (factor.size() < 2) {
            QVERIFY(w->partials.empty());
            continue;
        }
        QCOMPARE(w->partials.size(), std::size_t(factor.size()));
        long long total = 0;
        for (int i = 0; i < int(factor.size()); ++i) {
            const int digit = factor[factor.size() - 1 - i].digitValue();
            QCOMPARE(w->partials[std::size_t(i)], a * digit);
            total += w->partials[std::size_t(i)] * power_of_ten(i);
        }
        QCOMPARE(total, a * b);
    }
}

// 10 to 999 by 2 to 9, with and without remainders, and two-digit divisors.
void ColumnWorkingTest::long_divisions_read_back_as_the_quotient_and_remainder() {
    for (long long b = 2; b <= 99; b = b < 9 ? b + 1 : b + 11) {
        for (long long a = 1; a <= 999; ++a) {
            const std::optional<ColumnWorking> w = column_working(text_of(a, u'÷', b));
            QVERIFY(w);
            const QString wrong = what_is_wrong_with_division(a, b, *w);
            QVERIFY2(wrong.isEmpty(), qPrintable(text_of(a, u'÷', b) + ": " + wrong));
            // A step for each digit of the quotient that is not 0.
            const QString quotient = QString::number(a / b);
            if (a >= b)
                QCOMPARE(qsizetype(w->steps.size()), quotient.size() - quotient.count(u'0'));
        }
    }
}

void ColumnWorkingTest::divisions_written_out_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<QList<int>>>("steps"); // product, its end, rest, its end
    QTest::newRow("85÷3") << "85÷3=" << QList<QList<int>>{{6, 0, 25, 1}, {24, 1, 1, 1}};
    // A 0 inside the quotient: no product line, the next digit comes down.
    QTest::newRow("824÷4") << "824÷4=" << QList<QList<int>>{{8, 0, 24, 2}, {24, 2, 0, 2}};
    QTest::newRow("612÷6") << "612÷6=" << QList<QList<int>>{{6, 0, 12, 2}, {12, 2, 0, 2}};
    QTest::newRow("a 0 at the end") << "120÷6=" << QList<QList<int>>{{12, 1, 0, 2}};
    QTest::newRow("the first digit short") << "85÷9=" << QList<QList<int>>{{81, 1, 4, 1}};
    QTest::newRow("smaller than the divisor") << "5÷7=" << QList<QList<int>>{{0, 0, 5, 0}};
    QTest::newRow("two-digit divisor")
        << "987÷12=" << QList<QList<int>>{{96, 1, 27, 2}, {24, 2, 3, 2}};
}

void ColumnWorkingTest::divisions_written_out() {
    QFETCH(QString, question);
    QFETCH(QList<QList<int>>, steps);
    const std::optional<ColumnWorking> w = column_working(question);
    QVERIFY(w);
    QCOMPARE(int(w->steps.size()), int(steps.size()));
    for (qsizetype i = 0; i < steps.size(); ++i)
        QCOMPARE(w->steps[std::size_t(i)],
                 (DivisionStep{steps[i][0], steps[i][1], steps[i][2], steps[i][3]}));
}

void ColumnWorkingTest::other_questions_are_not_worked_in_columns_data() {
    QTest::addColumn<QString>("question");
    for (const char* question :
         {"3+4+5=", "(3+4)×2=", "3+（　）=7", "-3+5=", "3×-2=", "3-5=", "7÷0=", "12", "", "3+4"})
        QTest::newRow(question) << QString::fromUtf8(question);
}

void ColumnWorkingTest::other_questions_are_not_worked_in_columns() {
    QFETCH(QString, question);
    QVERIFY(!column_working(question));
}

QTEST_MAIN(ColumnWorkingTest)
#include "column_working_test.moc"
