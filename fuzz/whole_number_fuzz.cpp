// The strict reading of an answer (whole_number_value) against a reference written here: the
// text, full-width forms read as ordinary characters and surrounding blanks removed, must be
// one optional sign and decimal digits, and their exact value must lie in 32 bits. Whatever it
// accepts holds nothing but blanks, one sign and digits, and a number written out is read back.

#include "fuzz/fuzz_text.h"
#include "support/text.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr char16_t blanks[] = u" \t\n\v\f\r";

bool is_digit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

std::optional<int> reference_reading(const QString& text) {
    const std::u16string t = narrowed(text);
    const std::size_t first = t.find_first_not_of(blanks);
    if (first == std::u16string::npos)
        return std::nullopt;
    std::u16string core = t.substr(first, t.find_last_not_of(blanks) - first + 1);
    const bool negative = core[0] == u'-';
    if (core[0] == u'-' || core[0] == u'+')
        core.erase(0, 1);
    if (core.empty())
        return std::nullopt;
    for (const char16_t u : core) {
        if (!is_digit(u))
            return std::nullopt;
    }
    core.erase(0, std::min(core.find_first_not_of(u'0'), core.size() - 1));
    // Eleven significant digits are beyond 32 bits whatever they are.
    if (core.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char16_t u : core)
        value = value * 10 + (u - u'0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

QString describe(std::optional<int> reading) {
    return reading ? QString::number(*reading) : QStringLiteral("nothing");
}

// Nothing but blanks, one sign and digits: what an accepted text may hold.
bool only_sign_and_digits(const QString& text) {
    int signs = 0;
    for (const char16_t u : narrowed(text)) {
        if (u == u'+' || u == u'-')
            ++signs;
        else if (!is_digit(u) && std::u16string_view(blanks).find(u) == std::u16string_view::npos)
            return false;
    }
    return signs <= 1;
}

QString full_width(const QString& text) {
    QString out;
    for (const QChar c : text)
        out += QChar(char16_t(c.unicode() + 0xFEE0));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz_text(data, size);
    const std::optional<int> reading = whole_number_value(text);
    const std::optional<int> expected = reference_reading(text);
    FUZZ_CHECK(reading == expected, text,
               QStringLiteral("whole_number_value %1, reference %2")
                   .arg(describe(reading), describe(expected)));
    if (reading) {
        FUZZ_CHECK(only_sign_and_digits(text), text, QStringLiteral("accepted"));
        FUZZ_CHECK(text_to_int(text) == *reading, text,
                   QStringLiteral("text_to_int reads %1").arg(text_to_int(text)));
    }

    // Any 32-bit number, written out plainly, in full-width forms or between blanks, reads back.
    if (size >= 4) {
        std::int32_t number;
        std::memcpy(&number, data, sizeof number);
        const QString written = int_to_text(number);
        for (const QString& form : {written, full_width(written), "\t " + written + "　"}) {
            FUZZ_CHECK(whole_number_value(form) == number, form,
                       QStringLiteral("read back as %1").arg(describe(whole_number_value(form))));
        }
    }
    return 0;
}
