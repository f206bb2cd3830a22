#include "generation/pool_writer.h"

#include "evaluation/working.h"
#include "support/random.h"

#include <array>

namespace {

using Form = PracticeOptions::Form;

// The question with operand at as the blank, when the rest determines that operand.
std::optional<QuestionForm> with_blank_at(const QuestionForm& whole, std::int64_t value, int at) {
    QuestionForm blanked = whole;
    blanked.blank = at;
    blanked.stated = value;
    if (blank_value(blanked) != whole.operands[at])
        return std::nullopt;
    return blanked;
}

} // namespace

std::optional<QuestionForm> with_random_blank(const QuestionForm& whole, std::int64_t value) {
    std::array<QuestionForm, most_operands> candidates;
    int count = 0;
    for (int at = 0; at < whole.count; ++at) {
        if (const std::optional<QuestionForm> blanked = with_blank_at(whole, value, at))
            candidates[count++] = *blanked;
    }
    if (count == 0)
        return std::nullopt;
    return candidates[random_between(1, count) - 1];
}

PoolWriter::PoolWriter(QStringList& pool, const PracticeOptions& options)
    : pool_(pool), options_(options),
      as_it_stands_(!options.no_repeats && options.form == Form::result) {}

Added PoolWriter::add(const QString& whole_text, const QuestionForm& whole, std::int64_t value,
                      bool may_have_blank) {
    if (options_.no_repeats && seen_.contains(whole_text))
        return Added::repeat;
    const std::optional<QString> text = presented(whole_text, whole, value, may_have_blank);
    if (!text)
        return Added::left_out;
    if (options_.no_repeats)
        seen_.insert(whole_text);
    pool_.append(*text);
    return Added::yes;
}

std::optional<QString> PoolWriter::presented(const QString& whole_text, const QuestionForm& whole,
                                             std::int64_t value, bool may_have_blank) const {
    const Form form = options_.form;
    if (form == Form::result || (form == Form::either && random_between(0, 1) == 0))
        return whole_text;
    const std::optional<QuestionForm> blanked =
        may_have_blank ? with_random_blank(whole, value) : std::nullopt;
    if (blanked)
        return question_form_text(*blanked);
    if (form == Form::blank)
        return std::nullopt;
    return whole_text;
}
