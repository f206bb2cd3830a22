#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The right answer to a question, read from its text alone: a sheet made under other practice
// options is still answered rightly after they change. Questions of two and three operands
// without brackets or a blank are valued by evaluate_expression, as they always were; a division
// of two operands that leaves a remainder has a quotient and a remainder; every other form (four
// or five operands, brackets, a blank) is worked out exactly, brackets first, "×" and "÷" before
// "+" and "-". A question without a valid value has the answer -1, as before.
struct RightAnswer {
    int value = -1;        // the value, the blank's value, or the quotient
    int remainder = 0;     // at least 1 for a division with a remainder, else 0
    bool division = false; // a division of two operands: "q……0" is right where it is exact

    bool has_remainder() const { return remainder != 0; }
    bool operator==(const RightAnswer&) const = default;
};

RightAnswer right_answer(const QString& question);

// What the answer action writes: the value, or the quotient and the remainder as "3……2".
QString answer_text(const RightAnswer& answer);

// Whether a pupil's answer is right: the whole number itself (blanks around it, a sign and
// full-width digits allowed, nothing else); for a division, the quotient and the remainder read
// by read_quotient_and_remainder, the remainder 0 where the division is exact.
bool answered_right(QStringView typed, const RightAnswer& answer);

struct QuotientAndRemainder {
    int quotient;
    int remainder;
    bool operator==(const QuotientAndRemainder&) const = default;
};

// Two whole numbers (each as a whole answer is read) with one separator between them:
// "……", "…", "...", "......" or "余". Nothing for any other text.
std::optional<QuotientAndRemainder> read_quotient_and_remainder(QStringView typed);
