#pragma once

// Ordinary arithmetic on a question text, worked out apart from the program's evaluator, so that
// the answers the program writes can be checked against it.

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace true_value_detail {

// Products of two 32-bit operands and sums of such products stay far inside 128 bits.
__extension__ using Wide = __int128;

inline Wide greatest_common_divisor(Wide a, Wide b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A fraction in lowest terms with a positive denominator.
struct Fraction {
    Wide num;
    Wide den;
};

inline Fraction reduced(Wide num, Wide den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = greatest_common_divisor(num, den);
    return g > 1 ? Fraction{num / g, den / g} : Fraction{num, den};
}

} // namespace true_value_detail

// Signed operands, × and ÷ before + and -, left to right, exact fractions. Nothing for a division
// by zero, a value that is not whole, or a text that is no question of two or three operands.
inline std::optional<long long> true_value(const QString& question) {
    using namespace true_value_detail;
    static const QRegularExpression shape(
        QStringLiteral("^(-?\\d+)(?:([-+×÷])(-?\\d+))(?:([-+×÷])(-?\\d+))?=$"));
    const QRegularExpressionMatch m = shape.match(question);
    if (!m.hasMatch())
        return std::nullopt;
    QList<Wide> operands{m.captured(1).toLongLong(), m.captured(3).toLongLong()};
    QList<QChar> operators{m.captured(2).front()};
    if (m.hasCaptured(4)) {
        operators << m.captured(4).front();
        operands << m.captured(5).toLongLong();
    }
    // Terms of × and ÷ first, then their sum with the signs of + and -.
    QList<Fraction> terms{{operands[0], 1}};
    QList<int> signs{1};
    for (qsizetype i = 0; i < operators.size(); ++i) {
        const Wide x = operands[i + 1];
        Fraction& last = terms.last();
        if (operators[i] == u'×') {
            last = reduced(last.num * x, last.den);
        } else if (operators[i] == u'÷') {
            if (x == 0)
                return std::nullopt;
            last = reduced(last.num, last.den * x);
        } else {
            terms << Fraction{x, 1};
            signs << (operators[i] == u'-' ? -1 : 1);
        }
    }
    Fraction sum{0, 1};
    for (qsizetype i = 0; i < terms.size(); ++i)
        sum = reduced(sum.num * terms[i].den + signs[i] * terms[i].num * sum.den,
                      sum.den * terms[i].den);
    if (sum.den != 1 || sum.num > Wide(1) << 62 || sum.num < -(Wide(1) << 62))
        return std::nullopt;
    return static_cast<long long>(sum.num);
}
