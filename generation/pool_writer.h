#pragma once

#include "evaluation/question_form.h"
#include "generation/practice_options.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Puts the questions a builder admits into its pool as the form option shows them, and keeps
// repeats out when the options ask for no repeats: a question counts as a repeat of another with
// the same numbers and operators, whichever operand either shows as the blank.
//
// The form option shows a question as it stands ("3+4="), or with one operand as the blank and
// the value after "=" ("3+（　）=7"); with "either" a coin decides question by question. The
// blank goes at random to one of the operands whose value the rest determines: never a factor of
// a product that is 0, nor a divisor of 0. Random numbers are drawn only when the option is not
// "求结果".
// What became of a question offered to a pool.
enum class Added {
    yes,
    repeat,   // the same question is in the pool already, and repeats are not wanted
    left_out, // the conditions, the options or the form option leave it out
};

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
    QStringList& pool_;
    PracticeOptions options_;
    bool as_it_stands_;
    QSet<QString> seen_;
};

// The question with one operand, chosen at random among those whose value the rest determines,
// as the blank with value after "="; nothing when no operand can be the blank.
std::optional<QuestionForm> with_random_blank(const QuestionForm& whole, std::int64_t value);
