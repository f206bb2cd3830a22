#pragma once

#include "evaluation/question_form.h"
#include "generation/practice_options.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>

// What became of a question offered to a pool.
enum class Added {
    yes,
    repeat,   // the same question is in the pool already, and repeats are not wanted
    left_out, // the conditions, the options or the form option leave it out
};

// Puts the questions a builder admits into its pool as the form option shows them, and keeps
// repeats out when the options ask for no repeats: a question counts as a repeat of another with
// the same numbers, operators and brackets, whichever operand either shows as the blank.
//
// The form option shows a question as it stands ("3+4="), or with one operand as the blank and
// the value after "=" ("3+（　）=7"); with "either" a coin decides question by question. The
// blank goes at random to one of the operands whose value the rest determines: never a factor of
// a product that is 0, nor a divisor of 0. Random numbers are drawn only when the option is not
// "求结果".
class PoolWriter {
  public:
    PoolWriter(QStringList& pool, const PracticeOptions& options);

    // Puts the question whole, of value value, into the pool as the form option shows it, and
    // says whether it went in or why not. A question that may not have a blank (a division with
    // a remainder) goes in as it stands, and not at all where only blanks are asked for. Its text
    // as it stands is made only where it is needed, to look a repeat up by or to be shown: the
    // blank's arithmetic costs enough.
    Added add(const QuestionForm& whole, std::int64_t value, bool may_have_blank = true);

    // Whether the options leave every admitted question as it stands and allow repeats: the
    // builders then append their texts themselves, as fast as ever.
    bool adds_as_it_stands() const { return as_it_stands_; }

  private:
    // A question as it stands, by its numbers: looked up without writing or reading a text.
    struct Key {
        std::array<std::int32_t, most_operands> operands;
        std::uint32_t shape; // count, operators and brackets
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    static Key key_of(const QuestionForm& question);

    QStringList& pool_;
    PracticeOptions options_;
    bool as_it_stands_;
    std::unordered_set<Key, KeyHash> seen_;
};

// The question with one operand, chosen at random among those whose value the rest determines,
// as the blank with value after "="; nothing when no operand can be the blank.
std::optional<QuestionForm> with_random_blank(const QuestionForm& whole, std::int64_t value);
