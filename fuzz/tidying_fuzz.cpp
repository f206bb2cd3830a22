// The tidying of an integer box (tidied_integer_text): what it gives is canonical (empty, or an
// optional "-" and digits without a leading zero), tidying it again changes nothing, and it
// reads back as the box's number clamped to 32 bits, worked out here from the box's rules:
// leading blanks, one sign, the ASCII digits up to the first other character.

#include "fuzz/fuzz_text.h"
#include "support/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::int64_t reference_clamped(const QString& text) {
    const std::u16string t = text.toStdU16String();
    std::size_t i = std::min(t.find_first_not_of(u" \t\n\v\f\r"), t.size());
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    std::u16string digits;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        digits += t[i];
    digits.erase(0, std::min(digits.find_first_not_of(u'0'), digits.size()));
    std::int64_t value = 0;
    if (digits.size() > 10) {
        value = std::int64_t{1} << 40; // beyond the clamp, whatever the digits are
    } else {
        for (const char16_t u : digits)
            value = value * 10 + (u - u'0');
    }
    return std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QRegularExpression canonical(QStringLiteral("^(-?[1-9][0-9]{0,9})?$"));
    const QString text = fuzz_text(data, size);
    const QString tidied = tidied_integer_text(text);
    FUZZ_CHECK(canonical.match(tidied).hasMatch(), text, QStringLiteral("tidied: ") + tidied);
    FUZZ_CHECK(tidied_integer_text(tidied) == tidied, text, QStringLiteral("tidied: ") + tidied);
    const std::int64_t expected = reference_clamped(text);
    FUZZ_CHECK(text_to_int(tidied) == expected, text,
               QStringLiteral("tidied: %1, reference %2").arg(tidied).arg(expected));

    // A number the box already holds in canonical form stays as it is.
    if (size >= 4) {
        std::int32_t number;
        std::memcpy(&number, data, sizeof number);
        const QString written = number == 0 ? QString() : int_to_text(number);
        FUZZ_CHECK(tidied_integer_text(written) == written, written,
                   QStringLiteral("tidied: ") + tidied_integer_text(written));
    }
    return 0;
}
