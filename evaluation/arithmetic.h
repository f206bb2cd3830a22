#pragma once

#include <QChar>

#include <cstdint>
#include <limits>
#include <optional>

// The arithmetic of the evaluator on numbers already read: one operator joining two of them.
// Sums, differences and products of 32-bit numbers are exact in 64 bits; whether a result is a
// value is decided by its caller against the 32-bit range.

// No value: a division with a zero operand or a remainder, or a symbol that is no operator.
using WideValue = std::optional<std::int64_t>;

inline bool fits_32_bits(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// -1 stands for no valid value, as the evaluator's callers expect.
inline int value_of(WideValue w) {
    return w && fits_32_bits(*w) ? static_cast<int>(*w) : -1;
}

inline WideValue combined(QChar symbol, std::int64_t left, std::int64_t right) {
    switch (symbol.unicode()) {
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'×':
        return left * right;
    case u'÷':
        // The remainder x - y × trunc(x / y) of whole numbers, exact in 64 bits.
        if (left == 0 || right == 0 || left % right != 0)
            return std::nullopt;
        return left / right;
    default:
        return std::nullopt;
    }
}
