// A quotient and remainder as a pupil types it, against a reference reading written here: the
// units ".", "…" and "余" stand nowhere in a whole number, so all of them in the text must make
// one unbroken run that is one of the separators "……", "…", "...", "......" or "余"; what stands
// before it and after it must each be a whole number (full-width forms read as ordinary
// characters, surrounding blanks, one sign, digits, within 32 bits, compared here as digit
// strings). Any text made from the bytes is read both ways.
//
// Then a right answer, made from the bytes (a remainder, an exact division, a value that is no
// division, or right_answer of a two-operand division "a÷b=" with a ≥ 0 and b ≥ 1, which must
// give a/b and a%b, or for an exact one a/b and no remainder, -1 for a 0 dividend), is graded
// by answered_right against the reference: for a remainder answer only the quotient and that
// remainder, for an exact division also the quotient alone and the quotient with remainder 0,
// for any other answer only the value. The typed texts are either made from the bytes or written
// from the answer's numbers (or numbers beside them), with separators right and wrong, blanks,
// signs, leading zeros and full-width digits.

#include "evaluation/answer.h"
#include "fuzz/fuzz_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::u16string_view marks = u".…余";
constexpr std::array<std::u16string_view, 5> separators = {u"……", u"…", u"...", u"......", u"余"};

bool is_blank(char16_t u) {
    return std::u16string_view(u" \t\n\v\f\r").find(u) != std::u16string_view::npos;
}

// A whole number: the digits, without leading zeros, are compared with the largest magnitude
// as strings, so that no arithmetic can overflow on the way.
std::optional<int> reference_whole(const QString& text) {
    const std::u16string t = narrowed(text);
    std::size_t begin = 0, end = t.size();
    while (begin < end && is_blank(t[begin]))
        ++begin;
    while (end > begin && is_blank(t[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (t[begin] == u'+' || t[begin] == u'-'))
        negative = t[begin++] == u'-';
    if (begin == end)
        return std::nullopt;
    std::u16string digits;
    for (std::size_t i = begin; i < end; ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        if (!digits.empty() || t[i] != u'0')
            digits += t[i];
    }
    const std::u16string_view largest = negative ? u"2147483648" : u"2147483647";
    if (digits.size() > largest.size() ||
        (digits.size() == largest.size() && std::u16string_view(digits) > largest))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char16_t u : digits)
        magnitude = magnitude * 10 + (u - u'0');
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<QuotientAndRemainder> reference_pair(const QString& text) {
    const std::u16string t = text.toStdU16String();
    const std::size_t first = t.find_first_of(marks);
    if (first == std::u16string::npos)
        return std::nullopt;
    const std::size_t last = t.find_last_of(marks);
    const std::u16string_view run = std::u16string_view(t).substr(first, last - first + 1);
    bool separator = false;
    for (const std::u16string_view s : separators)
        separator = separator || run == s;
    if (!separator)
        return std::nullopt;
    const std::optional<int> quotient = reference_whole(text.first(qsizetype(first)));
    const std::optional<int> remainder = reference_whole(text.sliced(qsizetype(last) + 1));
    if (!quotient || !remainder)
        return std::nullopt;
    return QuotientAndRemainder{*quotient, *remainder};
}

QString describe(const std::optional<QuotientAndRemainder>& pair) {
    return pair ? QStringLiteral("%1 and %2").arg(pair->quotient).arg(pair->remainder)
                : QStringLiteral("nothing");
}

QString describe(const RightAnswer& a) {
    return QStringLiteral("{%1, %2, %3}").arg(a.value).arg(a.remainder).arg(a.division);
}

bool reference_right(const QString& typed, const RightAnswer& answer) {
    if (answer.remainder != 0)
        return reference_pair(typed) == QuotientAndRemainder{answer.value, answer.remainder};
    if (reference_whole(typed) == answer.value)
        return true;
    return answer.division && reference_pair(typed) == QuotientAndRemainder{answer.value, 0};
}

std::int64_t number(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeIntegralInRange(0, 20);
    case 1:
        return input.ConsumeIntegralInRange(0, 100000);
    case 2:
        return input.ConsumeIntegralInRange(INT_MAX - 3, INT_MAX);
    default:
        return input.ConsumeIntegral<std::int32_t>();
    }
}

// A right answer made from the bytes; one that right_answer gives for "a÷b=" must hold the
// quotient and remainder worked out here.
RightAnswer answer_from(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        const int quotient = int(number(input));
        return {quotient, input.ConsumeIntegralInRange(1, INT_MAX), true};
    }
    case 1:
        return {int(number(input)), 0, true};
    case 2:
        return {int(number(input))};
    default:
        break;
    }
    const std::int64_t a = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 200)
                                               : input.ConsumeIntegralInRange(0, INT_MAX);
    const std::int64_t b = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 20)
                                               : input.ConsumeIntegralInRange(1, INT_MAX);
    const QString question = QStringLiteral("%1÷%2=").arg(a).arg(b);
    RightAnswer want;
    if (a % b != 0)
        want = {int(a / b), int(a % b), true};
    else if (a != 0)
        want = {int(a / b), 0, true};
    const RightAnswer answer = right_answer(question);
    FUZZ_CHECK(
        answer == want, question,
        QStringLiteral("right_answer %1, reference %2").arg(describe(answer), describe(want)));
    return answer;
}

QString full_width(const QString& text) {
    QString out;
    for (const QChar c : text)
        out += c >= u'0' && c <= u'9' ? QChar(char16_t(c.unicode() + 0xFEE0)) : c;
    return out;
}

QString blank(FuzzedDataProvider& input) {
    static constexpr std::array<char16_t, 4> blanks = {u' ', u'\t', u'\u3000', u'\u00A0'};
    if (input.ConsumeIntegralInRange(0, 3) != 0)
        return {};
    return QChar(blanks[input.ConsumeIntegralInRange<std::size_t>(0, blanks.size() - 1)]);
}

// A number as a pupil may type it, or a number beside it.
QString typed_number(FuzzedDataProvider& input, std::int64_t n) {
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
        n += input.ConsumeIntegralInRange(-2, 2);
        break;
    case 1:
        n = -n;
        break;
    default:
        break;
    }
    QString text = blank(input);
    if (n < 0)
        text += input.ConsumeBool() ? u'-' : u'－';
    else if (input.ConsumeIntegralInRange(0, 4) == 0)
        text += input.ConsumeBool() ? u'+' : u'＋';
    if (input.ConsumeIntegralInRange(0, 4) == 0)
        text += QStringLiteral("00");
    const QString digits = QString::number(n < 0 ? -n : n);
    text += input.ConsumeIntegralInRange(0, 3) == 0 ? full_width(digits) : digits;
    return text + blank(input);
}

QString typed_answer(FuzzedDataProvider& input, const RightAnswer& answer) {
    static constexpr std::array<std::u16string_view, 12> written_separators = {
        u"……",   u"…",    u"...", u"......", u"余",     u"……",
        u"…………", u"....", u"..",  u"。。。", u"．．．", u"……余"};
    if (input.ConsumeIntegralInRange(0, 4) == 0) {
        const std::string bytes = input.ConsumeRandomLengthString(40);
        return fuzz_text(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    QString text = typed_number(input, answer.value);
    if (input.ConsumeIntegralInRange(0, 3) == 0)
        return text;
    const std::u16string_view separator =
        written_separators[input.ConsumeIntegralInRange<std::size_t>(
            0, input.ConsumeBool() ? 4 : written_separators.size() - 1)];
    text += QString::fromUtf16(separator.data(), separator.size());
    return text +
           typed_number(input, input.ConsumeIntegralInRange(0, 3) == 0 ? 0 : answer.remainder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz_text(data, size);
    const std::optional<QuotientAndRemainder> read = read_quotient_and_remainder(text);
    const std::optional<QuotientAndRemainder> expected = reference_pair(text);
    FUZZ_CHECK(read == expected, text,
               QStringLiteral("read_quotient_and_remainder %1, reference %2")
                   .arg(describe(read), describe(expected)));

    FuzzedDataProvider input(data, size);
    const RightAnswer answer = answer_from(input);
    for (int i = 0; i < 4 && input.remaining_bytes() > 0; ++i) {
        const QString typed = typed_answer(input, answer);
        const bool right = answered_right(typed, answer);
        FUZZ_CHECK(
            right == reference_right(typed, answer), typed,
            QStringLiteral("answered_right says %1 for the answer %2")
                .arg(right ? QStringLiteral("right") : QStringLiteral("wrong"), describe(answer)));
    }
    return 0;
}
