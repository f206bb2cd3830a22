#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// A question as the sheet writes it, apart from its text: two to five operands joined by the
// operators, at most one pair of brackets around two or more adjacent operands (never around
// the whole question), and at most one operand shown as the blank "（　）" with the question's
// value after "=". A text and its form are the same thing: read_question_form and
// question_form_text undo each other.
inline constexpr int fewest_operands = 2;
inline constexpr int most_operands = 5;

// The blank a pupil fills in: full-width brackets around one ideographic space.
inline constexpr QStringView blank_text = u"（\u3000）";

struct QuestionForm {
    int count = 0;
    std::array<std::int64_t, most_operands> operands{};
    std::array<QChar, most_operands - 1>
        operators{};         // operators[i] stands between operand i and i + 1
    int open = -1;           // the first operand inside the brackets, or -1 for none
    int close = -1;          // the last operand inside them
    int blank = -1;          // the operand shown as the blank, or -1 for none
    std::int64_t stated = 0; // with a blank: the value written after "="

    bool has_brackets() const { return open >= 0; }
    bool has_blank() const { return blank >= 0; }
    bool operator==(const QuestionForm&) const = default;
};

// The form of a question text: operands in decimal within 32 bits, without leading zeros or
// "-0", each with a "-" only where it cannot be read as the operator (at the start, behind an
// operator or "("), the operators "+", "-", "×", "÷", then "="; with a blank, the value follows
// the "=". Nothing for any other text: spaces, a second pair of brackets, brackets inside
// brackets or around one operand or around everything, a second blank, fewer than two operands
// or more than five.
std::optional<QuestionForm> read_question_form(QStringView text);

// The text of a form, as the sheet shows it.
QString question_form_text(const QuestionForm& form);
