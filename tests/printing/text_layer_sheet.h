#pragma once

// A sheet whose text is known word for word, for reading the text layer of its PDF file back:
// the layout's title, headings and numbers, the footer, and questions and answers that hold the
// ideographs CJK fonts draw with the glyphs of radicals.

#include "printing_fixture.h"

#include <QList>
#include <QString>

struct WrittenQuestion {
    QString question;
    QString answer;
};

inline const QList<WrittenQuestion> text_layer_questions = {
    // The ideographs of the first ten Kangxi radicals, in the radicals' order: Qt writes their
    // glyphs as one range of consecutive radicals.
    {QStringLiteral("一丨丶丿乙亅二亠人儿"), QString()},
    {QStringLiteral("日用方人一"), QStringLiteral("小")},
    {QStringLiteral("12+34="), QStringLiteral("46")},
    {QStringLiteral("(3+4)×2="), QStringLiteral("14")},
    {QStringLiteral("17÷5="), QStringLiteral("3……2")},
    {QStringLiteral("5+（　）=9"), QStringLiteral("4")},
};

// Writes the questions and answers above into questions 1 to 6 of a 90-question sheet.
inline void write_text_layer_sheet(LaidOutSheet& sheet) {
    for (int k = 1; k <= text_layer_questions.size(); ++k) {
        sheet.set_question(k, text_layer_questions[k - 1].question);
        if (!text_layer_questions[k - 1].answer.isEmpty())
            sheet.set_answer(k, text_layer_questions[k - 1].answer);
    }
}
