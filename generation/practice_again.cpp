#include "generation/practice_again.h"

#include "evaluation/question_form.h"
#include "evaluation/working.h"
#include "generation/generate.h"
#include "support/text.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Candidates drawn at a time, and rounds of them tried, before the conditions are taken to give
// no more questions of the kind.
constexpr int candidates_a_round = 60;
constexpr int rounds = 8;

int digits_of(std::int64_t number) {
    return int(QString::number(number < 0 ? -number : number).size());
}

// The numbers of as many digits as digits, within range as a random operand is drawn from it.
std::optional<OperandRange> within_digits(int digits, OperandRange range) {
    range = range.drawn();
    int low = 1, high = 9;
    for (int d = 1; d < digits; ++d) {
        low = low * 10;
        high = high * 10 + 9;
    }
    if (digits == 1)
        low = 0;
    const OperandRange kept{std::max(low, range.low), std::min(high, range.high)};
    if (kept.low > kept.high)
        return std::nullopt;
    return kept;
}

// The same shape: as many operands, the same operators in the same places, the same brackets.
bool same_kind(const QuestionForm& a, const QuestionForm& b) {
    if (a.count != b.count || a.open != b.open || a.close != b.close)
        return false;
    return std::equal(a.operators.begin(), a.operators.begin() + (a.count - 1),
                      b.operators.begin());
}

// The question with its blank filled: two texts of one question count as one.
QString behind(QuestionForm form) {
    if (form.has_blank()) {
        if (const std::optional<std::int64_t> value = blank_value(form))
            form.operands[form.blank] = *value;
        form.blank = -1;
    }
    return question_form_text(form);
}

} // namespace

QStringList questions_like(const QString& wrong, const PlainConditions& conditions,
                           const PracticeOptions& options, int count) {
    std::optional<QuestionForm> form = read_question_form(wrong);
    if (!form)
        return {};
    if (form->has_blank())
        if (const std::optional<std::int64_t> value = blank_value(*form))
            form->operands[form->blank] = *value;
    PlainConditions kind = conditions;
    kind.operand_count = QString::number(form->count);
    kind.plus = kind.minus = kind.times = kind.divide = false;
    for (int i = 0; i + 1 < form->count; ++i) {
        const QChar op = form->operators[i];
        kind.plus |= op == u'+';
        kind.minus |= op == u'-';
        kind.times |= op == u'×';
        kind.divide |= op == u'÷';
    }
    kind.question_count = QString::number(candidates_a_round);
    PracticeOptions narrowed = options;
    narrowed.equal_operator_counts = false;
    narrowed.reuse_when_short = false;
    narrowed.ranges_per_operand = true;
    const OperandRange panel{text_to_int(conditions.operand_low),
                             text_to_int(conditions.operand_high)};
    for (int i = 0; i < form->count; ++i) {
        const OperandRange own = options.ranges_per_operand
                                     ? options.operand_ranges[std::size_t(i)].value_or(panel)
                                     : panel;
        const std::optional<OperandRange> kept = within_digits(digits_of(form->operands[i]), own);
        if (!kept)
            return {};
        narrowed.operand_ranges[std::size_t(i)] = *kept;
    }
    QStringList like;
    QSet<QString> taken{behind(*form)};
    for (int round = 0; round < rounds && like.size() < count; ++round) {
        const std::vector<DrawnSheet> drawn = draw_sheets(kind, narrowed, 1);
        for (const QString& candidate : drawn.front().questions) {
            const std::optional<QuestionForm> read = read_question_form(candidate);
            if (!read || !same_kind(*read, *form) || taken.contains(behind(*read)))
                continue;
            taken.insert(behind(*read));
            like << candidate;
            if (like.size() == count)
                break;
        }
    }
    return like;
}
