#pragma once

// The three-operand pool built the plain way: every candidate written out and valued by the
// evaluator, with the builder's draws in its order (a, b, c, then the two operators), until count
// are kept or a million in a row are not.

#include "evaluation/expression.h"
#include "support/random.h"

#include <QString>
#include <QStringList>

inline QStringList plain_triple_pool(const QStringList& operators, int operand_low,
                                     int operand_high, int answer_low, int answer_high, int count) {
    const int n = static_cast<int>(operators.size());
    QStringList pool;
    int fruitless = 0;
    do {
        const int a = random_between(operand_low, operand_high);
        const int b = random_between(operand_low, operand_high);
        const int c = random_between(operand_low, operand_high);
        const QString op1 = operators[random_between(1, n) - 1];
        const QString op2 = operators[random_between(1, n) - 1];
        const QString text = QString::number(a) + op1 + QString::number(b) + op2 +
                             QString::number(c) + QStringLiteral("=");
        const int value = evaluate_expression(text, 3);
        if (value >= 0 && value >= answer_low && value <= answer_high) {
            pool << text;
            fruitless = 0;
        } else if (++fruitless >= 1000000) {
            break;
        }
    } while (pool.size() < count);
    return pool;
}
