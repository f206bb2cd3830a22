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

// The operands are tried in a random order and the first that can be the blank is taken: each of
// those that can is as likely as the others, and mostly the first one tried will do.
std::optional<QuestionForm> with_random_blank(const QuestionForm& whole, std::int64_t value) {
    std::array<int, most_operands> order;
    for (int at = 0; at < whole.count; ++at)
        order[at] = at;
    for (int left = whole.count; left > 0; --left) {
        std::swap(order[random_between(1, left) - 1], order[left - 1]);
        if (const std::optional<QuestionForm> blanked =
                with_blank_at(whole, value, order[left - 1]))
            return blanked;
    }
    return std::nullopt;
}

PoolWriter::PoolWriter(QStringList& pool, const PracticeOptions& options)
    : pool_(pool), options_(options),
      as_it_stands_(!options.no_repeats && options.form == Form::result) {}

std::size_t PoolWriter::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = key.shape;
    for (const std::int32_t operand : key.operands)
        hash = (hash ^ static_cast<std::uint32_t>(operand)) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

PoolWriter::Key PoolWriter::key_of(const QuestionForm& question) {
    Key key{};
    std::uint32_t shape = static_cast<std::uint32_t>(question.count);
    for (int i = 0; i < question.count; ++i)
        key.operands[i] = static_cast<std::int32_t>(question.operands[i]);
    for (int i = 0; i + 1 < question.count; ++i)
        shape = shape * 4 +
                static_cast<std::uint32_t>(QStringView(u"+-×÷").indexOf(question.operators[i]));
    key.shape = (shape * 8 + static_cast<std::uint32_t>(question.open + 1)) * 8 +
                static_cast<std::uint32_t>(question.close + 1);
    return key;
}

Added PoolWriter::add(const QuestionForm& whole, std::int64_t value, bool may_have_blank) {
    // A repeat is looked up before any coin is tossed for it.
    const Key key = options_.no_repeats ? key_of(whole) : Key{};
    if (options_.no_repeats && seen_.contains(key))
        return Added::repeat;
    const Form form = options_.form;
    const bool as_it_stands =
        form == Form::result || (form == Form::either && random_between(0, 1) == 0);
    const std::optional<QuestionForm> blanked =
        as_it_stands || !may_have_blank ? std::nullopt : with_random_blank(whole, value);
    if (!as_it_stands && !blanked && form == Form::blank)
        return Added::left_out;
    if (options_.no_repeats)
        seen_.insert(key);
    pool_.append(question_form_text(blanked ? *blanked : whole));
    return Added::yes;
}
