#include "evaluation/question_form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

bool is_operator(QChar c) {
    return c == u'+' || c == u'-' || c == u'×' || c == u'÷';
}

// Reads the text from the left, one piece at a time; every read either takes its piece and moves
// on or fails and leaves the position where it was.
class Reader {
  public:
    explicit Reader(QStringView text) : text_(text) {}

    bool at_end() const { return at_ == text_.size(); }
    bool take(QChar c) {
        if (at_end() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }
    bool take(QStringView piece) {
        if (!text_.sliced(at_).startsWith(piece))
            return false;
        at_ += piece.size();
        return true;
    }
    std::optional<QChar> take_operator() {
        if (at_end() || !is_operator(text_[at_]))
            return std::nullopt;
        return text_[at_++];
    }
    // An optional "-" and decimal digits, within 32 bits, written as the program writes numbers:
    // no leading zero, no "-0". Any other spelling could not be written back as it was read.
    std::optional<std::int64_t> take_number() {
        const qsizetype start = at_;
        const bool negative = take(u'-');
        std::int64_t magnitude = 0;
        const qsizetype digits_start = at_;
        while (!at_end() && text_[at_] >= u'0' && text_[at_] <= u'9') {
            magnitude = magnitude * 10 + (text_[at_].unicode() - u'0');
            ++at_;
            if (magnitude > std::int64_t{std::numeric_limits<int>::max()} + 1)
                break;
        }
        const std::int64_t value = negative ? -magnitude : magnitude;
        const bool leading_zero = at_ - digits_start > 1 && text_[digits_start] == u'0';
        if (at_ == digits_start || leading_zero || (negative && magnitude == 0) ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            at_ = start;
            return std::nullopt;
        }
        return value;
    }

  private:
    QStringView text_;
    qsizetype at_ = 0;
};

// One operand: a number or the blank; records which and where.
bool read_operand(Reader& reader, QuestionForm& form) {
    if (form.count == most_operands)
        return false;
    if (reader.take(blank_text)) {
        if (form.has_blank())
            return false;
        form.blank = form.count++;
        return true;
    }
    const std::optional<std::int64_t> number = reader.take_number();
    if (!number)
        return false;
    form.operands[form.count++] = *number;
    return true;
}

// Operands and operators up to "=", with at most one pair of brackets.
bool read_expression(Reader& reader, QuestionForm& form) {
    for (;;) {
        if (reader.take(u'(')) {
            if (form.has_brackets())
                return false;
            form.open = form.count;
        }
        if (!read_operand(reader, form))
            return false;
        if (reader.take(u')')) {
            if (!form.has_brackets() || form.close >= 0 || form.count - 1 == form.open)
                return false;
            form.close = form.count - 1;
        }
        const std::optional<QChar> op = reader.take_operator();
        if (!op)
            return true;
        if (form.count == most_operands)
            return false;
        form.operators[form.count - 1] = *op;
    }
}

bool brackets_well_placed(const QuestionForm& form) {
    if (!form.has_brackets())
        return true;
    return form.close >= 0 && !(form.open == 0 && form.close == form.count - 1);
}

// The longest number is -2^63: a sign and 19 digits.
constexpr int longest_number = 20;

// value in decimal, as QString::number writes it, at out, which moves past it. The pools write
// their texts by the hundred thousand, and a temporary string a number cost more than the rest.
void append_number(char16_t*& out, std::int64_t value) {
    char16_t digits[longest_number];
    char16_t* first = std::end(digits);
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    out = std::copy(first, std::end(digits), out);
}

} // namespace

std::optional<QuestionForm> read_question_form(QStringView text) {
    Reader reader(text);
    QuestionForm form;
    if (!read_expression(reader, form) || form.count < fewest_operands ||
        !brackets_well_placed(form) || !reader.take(u'='))
        return std::nullopt;
    if (form.has_blank()) {
        const std::optional<std::int64_t> stated = reader.take_number();
        if (!stated)
            return std::nullopt;
        form.stated = *stated;
    }
    if (!reader.at_end())
        return std::nullopt;
    return form;
}

QString question_form_text(const QuestionForm& form) {
    // Every operand a number as long as any, the operators, the brackets, "=" and the value.
    char16_t text[most_operands * longest_number + (most_operands - 1) + 2 + 1 + longest_number];
    char16_t* out = text;
    for (int i = 0; i < form.count; ++i) {
        if (i > 0)
            *out++ = form.operators[i - 1].unicode();
        if (i == form.open)
            *out++ = u'(';
        if (i == form.blank)
            out = std::copy(blank_text.utf16(), blank_text.utf16() + blank_text.size(), out);
        else
            append_number(out, form.operands[i]);
        if (i == form.close)
            *out++ = u')';
    }
    *out++ = u'=';
    if (form.has_blank())
        append_number(out, form.stated);
    return QString(reinterpret_cast<const QChar*>(text), out - text);
}
