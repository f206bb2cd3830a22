#pragma once

// Sheets made under the practice options, checked by the tests' own arithmetic
// (worked_question.h): the panel they were made with, the questions on the sheet, and everything
// a question must be under the options.

#include "generation/generate.h"
#include "generation/practice_options.h"
#include "support/conditions.h"
#include "support/random.h"
#include "support/text.h"
#include "tests/common/worked_question.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

inline PlainConditions panel_of(int operands, const QString& ticked, int low, int high,
                                int answer_low, int answer_high, int count = 90) {
    PlainConditions panel = PlainConditions::of(
        QString::number(low), QString::number(high), QString::number(answer_low),
        QString::number(answer_high), ticked, QString::number(count));
    panel.operand_count = QString::number(operands);
    return panel;
}

// The sheet the generate action makes from the seed, without a progress dialog.
inline GenerationResult generate_sheet(WorksheetGrid& grid, const PlainConditions& panel,
                                       const PracticeOptions& options, int seed) {
    seed_random(std::uint64_t(seed));
    return generate_questions(panel, grid, uninterrupted_build(), options);
}

// The questions on the sheet, up to the first empty question cell.
inline QStringList questions_on(const WorksheetGrid& grid, int count) {
    QStringList questions;
    for (int k = 1; k <= count; ++k) {
        const QString& text =
            grid.get_cell_text(question_place(k).row, question_place(k).question_column);
        if (text.isEmpty())
            break;
        questions << text;
    }
    return questions;
}

// The numbers each operand must lie in, first to last: low and high.
using OperandBounds = QList<QPair<long long, long long>>;

// The panel's range for every operand, a negative end counted as 0 and the ends in order, as
// random operands are drawn.
inline OperandBounds panel_bounds(const PlainConditions& panel) {
    const long long a = std::max(0, text_to_int(panel.operand_low));
    const long long b = std::max(0, text_to_int(panel.operand_high));
    return OperandBounds(5, {std::min(a, b), std::max(a, b)});
}

// The operands of a question from left to right, the blank filled with fill.
inline QList<long long> operands_of(const ParsedQuestion& parsed, long long fill) {
    QList<long long> operands;
    for (const QString& token : parsed.tokens) {
        if (token == QStringLiteral("（　）"))
            operands << fill;
        else if (token.back().isDigit())
            operands << token.toLongLong();
    }
    return operands;
}

// The numbers that fill a question's blank, tried in a window wide around the operand range.
inline QList<long long> fills_of(const ParsedQuestion& parsed, long long hi) {
    QList<long long> fills;
    for (long long x = -2 * (hi + 10); x <= 2 * (hi + 10); ++x)
        if (work_question(parsed, x).value == parsed.stated)
            fills << x;
    return fills;
}

// The question a text asks, whatever operand shows as the blank: the text with the blank filled.
inline QString question_behind(const QString& text, long long fill) {
    return QString(text)
               .replace(QStringLiteral("（　）"), QString::number(fill))
               .section(u'=', 0, 0) +
           "=";
}

// Everything a question made under options must be, worked out by the tests' own arithmetic,
// its operands within bounds, first to last. Returns what is wrong with it, or nothing; behind is
// the question with its blank filled.
inline QString what_is_wrong(const QString& text, const PlainConditions& panel,
                             const PracticeOptions& options, const OperandBounds& bounds,
                             QString& behind) {
    using Options = PracticeOptions;
    behind = text;
    const std::optional<ParsedQuestion> parsed = parse_question(text);
    if (!parsed)
        return "unreadable";
    long long hi = 0;
    for (const auto& [low, high] : bounds)
        hi = std::max(hi, high);
    const long long low = text_to_int(panel.answer_low), high = text_to_int(panel.answer_high);
    if (parsed->operands != text_to_int(panel.operand_count))
        return "operand count";
    long long fill = 0;
    if (parsed->blank) {
        if (options.form == Options::Form::result)
            return "a blank where none was asked for";
        // The blank's value is determined: exactly one number in a wide window fills it.
        const QList<long long> fills = fills_of(*parsed, hi);
        if (fills.size() != 1)
            return QStringLiteral("%1 numbers fill the blank").arg(fills.size());
        fill = fills.front();
        behind = question_behind(text, fill);
    } else if (options.form == Options::Form::blank) {
        return "no blank where only blanks were asked for";
    }
    const QList<long long> operands = operands_of(*parsed, fill);
    for (qsizetype i = 0; i < operands.size(); ++i)
        if (operands[i] < bounds[i].first || operands[i] > bounds[i].second)
            return QStringLiteral("operand %1 is outside %2 to %3")
                .arg(i + 1)
                .arg(bounds[i].first)
                .arg(bounds[i].second);
    const Worked worked = work_question(*parsed, fill);
    const bool two_divided = parsed->operands == 2 && parsed->tokens[1] == "÷";
    long long value = 0;
    if (two_divided && !worked.value) {
        // a ÷ b with a remainder: a ≥ 1, b ≥ 1, remainder ≥ 1, the quotient is the value.
        const long long a = parsed->tokens[0].toLongLong(), b = parsed->tokens[2].toLongLong();
        if (options.division == Options::Division::exact || a < 1 || b < 1 || a % b == 0)
            return "a division with a remainder where none was asked for";
        if (parsed->blank)
            return "a blank in a division with a remainder";
        value = a / b;
    } else if (!worked.value) {
        return "no value";
    } else {
        value = *worked.value;
        if (two_divided && options.division == Options::Division::remainder)
            return "an exact division where a remainder was asked for";
    }
    if (value < low || value > high)
        return "value outside the answer range";
    if (parsed->operands >= 3 && value < 0)
        return "value below 0";
    if (parsed->brackets) {
        if (!options.brackets)
            return "brackets where none were asked for";
        // Brackets only where they change the value.
        ParsedQuestion without = *parsed;
        without.tokens.removeAll(QStringLiteral("("));
        without.tokens.removeAll(QStringLiteral(")"));
        without.brackets = false;
        if (work_question(without, fill).value == value)
            return "brackets that change nothing";
    }
    // The three-operand rules of the evaluator: no division has a zero operand.
    if (parsed->operands == 3 && !parsed->brackets)
        for (const WorkedStep& step : worked.steps)
            if (step.op == u'÷' && (step.left == 0 || step.right == 0))
                return "a division with a zero operand";
    const QList<WorkedStep> steps =
        worked.value ? worked.steps
                     : QList<WorkedStep>{{u'÷', parsed->tokens[0].toLongLong(),
                                          parsed->tokens[2].toLongLong(), value}};
    for (const WorkedStep& step : steps) {
        if (options.partial_results == Options::PartialResults::not_below_zero && step.result < 0)
            return "a partial result below 0";
        if (options.partial_results == Options::PartialResults::in_answer_range &&
            (step.result < low || step.result > high))
            return "a partial result outside the answer range";
        if (step.op == u'+' && options.carrying != Options::Carrying::any) {
            if (step.left < 0 || step.right < 0)
                return "an addition of a number below 0";
            if (column_addition_carries(step.left, step.right) !=
                (options.carrying == Options::Carrying::every_step))
                return "carrying";
        }
        if (step.op == u'-' && options.borrowing != Options::Borrowing::any) {
            if (step.right < 0 || step.left < step.right)
                return "a subtraction that is no column subtraction";
            if (column_subtraction_borrows(step.left, step.right) !=
                (options.borrowing == Options::Borrowing::every_step))
                return "borrowing";
        }
    }
    return {};
}

// The first thing wrong with a sheet's questions: one the options do not admit, or one asked
// twice, in any form, where repeats are not wanted. Empty when nothing is.
inline QString what_is_wrong_on(const QStringList& questions, const PlainConditions& panel,
                                const PracticeOptions& options, const OperandBounds& bounds) {
    QSet<QString> asked;
    for (const QString& question : questions) {
        QString behind;
        const QString wrong = what_is_wrong(question, panel, options, bounds, behind);
        if (!wrong.isEmpty())
            return question + ": " + wrong;
        if (options.no_repeats && asked.contains(behind))
            return question + " repeats " + behind;
        asked.insert(behind);
    }
    return {};
}
