#include "evaluation/answer.h"

#include "evaluation/expression.h"
#include "evaluation/question_form.h"
#include "evaluation/working.h"
#include "support/text.h"

#include <limits>

namespace {

constexpr QChar ellipsis = u'…';
constexpr QChar full_stop = u'.';
constexpr QChar remainder_word = u'余';

int as_answer(std::optional<std::int64_t> value) {
    return value && *value >= std::numeric_limits<int>::min() &&
                   *value <= std::numeric_limits<int>::max()
               ? static_cast<int>(*value)
               : -1;
}

bool is_new_form(const QuestionForm& form) {
    return form.has_blank() || form.has_brackets() || form.count > 3;
}

RightAnswer new_form_answer(const QuestionForm& form) {
    if (form.has_blank())
        return {as_answer(blank_value(form))};
    return {as_answer(work_out(form).value)};
}

// a ÷ b with a remainder, of a dividend not below 0 and a divisor of 1 or more, has the quotient
// and remainder a pupil writes; the evaluator values it -1, having no remainder to give. An exact
// division keeps the evaluator's value, which has no remainder (and a division with a zero
// operand none at all).
RightAnswer division_answer(const QuestionForm& form, int value) {
    const std::int64_t a = form.operands[0];
    const std::int64_t b = form.operands[1];
    if (a >= 0 && b >= 1 && a % b != 0)
        return {static_cast<int>(a / b), static_cast<int>(a % b), true};
    const bool exact = a != 0 && b != 0 && a % b == 0;
    return {value, 0, exact};
}

// The length of the separator that starts at i, or 0 for none.
qsizetype separator_length(QStringView text, qsizetype i) {
    if (text[i] == remainder_word)
        return 1;
    const QChar mark = text[i];
    if (mark != ellipsis && mark != full_stop)
        return 0;
    qsizetype run = 1;
    while (i + run < text.size() && text[i + run] == mark)
        ++run;
    const bool allowed = mark == ellipsis ? (run == 1 || run == 2) : (run == 3 || run == 6);
    return allowed ? run : -1;
}

} // namespace

RightAnswer right_answer(const QString& question) {
    const std::optional<QuestionForm> form = read_question_form(question);
    if (form && is_new_form(*form))
        return new_form_answer(*form);
    const int value = evaluate_expression(question, operand_count_of(question));
    if (form && form->count == 2 && form->operators[0] == u'÷')
        return division_answer(*form, value);
    return {value};
}

QString answer_text(const RightAnswer& answer) {
    if (!answer.has_remainder())
        return QString::number(answer.value);
    return QStringLiteral("%1……%2").arg(answer.value).arg(answer.remainder);
}

bool answered_right(QStringView typed, const RightAnswer& answer) {
    if (!answer.has_remainder() && whole_number_value(typed) == answer.value)
        return true;
    if (!answer.division)
        return false;
    return read_quotient_and_remainder(typed) ==
           QuotientAndRemainder{answer.value, answer.remainder};
}

std::optional<QuotientAndRemainder> read_quotient_and_remainder(QStringView typed) {
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const qsizetype length = separator_length(typed, i);
        if (length == 0)
            continue;
        if (length < 0)
            return std::nullopt;
        const std::optional<int> quotient = whole_number_value(typed.first(i));
        const std::optional<int> remainder = whole_number_value(typed.sliced(i + length));
        if (!quotient || !remainder)
            return std::nullopt;
        return QuotientAndRemainder{*quotient, *remainder};
    }
    return std::nullopt;
}
