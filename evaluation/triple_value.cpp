#include "evaluation/triple_value.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using Wide = std::optional<std::int64_t>;

bool fits_32_bits(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Products of two 32-bit numbers are exact in 64 bits.
Wide combined(char16_t symbol, std::int64_t x, std::int64_t y) {
    switch (symbol) {
    case u'+':
        return x + y;
    case u'-':
        return x - y;
    case u'×':
        return x * y;
    case u'÷':
        if (x == 0 || y == 0 || x % y != 0)
            return std::nullopt;
        return x / y;
    default:
        return std::nullopt;
    }
}

bool is_product(char16_t symbol) {
    return symbol == u'×' || symbol == u'÷';
}

} // namespace

int triple_value(int a, QChar op1, int b, QChar op2, int c) {
    const char16_t first = op1.unicode();
    const char16_t second = op2.unicode();
    const bool right_pair_first =
        (first == u'+' && second == u'+') || (!is_product(first) && is_product(second));
    const Wide partial = right_pair_first ? combined(second, b, c) : combined(first, a, b);
    if (!partial || !fits_32_bits(*partial))
        return -1;
    const Wide value =
        right_pair_first ? combined(first, a, *partial) : combined(second, *partial, c);
    return value && fits_32_bits(*value) ? static_cast<int>(*value) : -1;
}
