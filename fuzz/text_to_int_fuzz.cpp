// The integer reading of a text (text_to_int) against a reference written here from its rules:
// full-width forms read as ordinary characters, leading blanks skipped, one sign, then the
// digits up to the first other character, modulo 2^32 and read as a signed 32-bit number.

#include "fuzz/fuzz_text.h"
#include "support/text.h"

#include <cstdint>
#include <string>

namespace {

int reference_reading(const QString& text) {
    const std::u16string t = narrowed(text);
    const std::size_t start = t.find_first_not_of(u" \t\n\v\f\r");
    if (start == std::u16string::npos)
        return 0;
    std::size_t i = start;
    const bool negative = t[i] == u'-';
    if (t[i] == u'-' || t[i] == u'+')
        ++i;
    std::uint64_t value = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        value = (value * 10 + (t[i] - u'0')) % (std::uint64_t{1} << 32);
    if (negative)
        value = ((std::uint64_t{1} << 32) - value) % (std::uint64_t{1} << 32);
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz_text(data, size);
    const int value = text_to_int(text);
    const int expected = reference_reading(text);
    FUZZ_CHECK(value == expected, text,
               QStringLiteral("text_to_int %1, reference %2").arg(value).arg(expected));

    // A piece of a longer text, read through a view, reads as the text on its own.
    const QString framed = QStringLiteral("7") + text + QStringLiteral("7");
    const int piece = text_to_int(QStringView(framed).mid(1, text.size()));
    FUZZ_CHECK(piece == value, text, QStringLiteral("the framed piece reads %1").arg(piece));
    return 0;
}
