#include "generation/question_text.h"

#include "support/text.h"

// Each text is written into a buffer and made into a string once: appending the pieces to a
// reserved string cost about as much again as the rest of the work for a kept question.

QString pair_question_text(int a, QChar op, int b) {
    char16_t text[2 * 11 + 2];
    qsizetype n = write_int_text(a, text);
    text[n++] = op.unicode();
    n += write_int_text(b, text + n);
    text[n++] = u'=';
    return QString(reinterpret_cast<const QChar*>(text), n);
}

QString triple_question_text(int a, QChar op1, int b, QChar op2, int c) {
    char16_t text[3 * 11 + 3];
    qsizetype n = write_int_text(a, text);
    text[n++] = op1.unicode();
    n += write_int_text(b, text + n);
    text[n++] = op2.unicode();
    n += write_int_text(c, text + n);
    text[n++] = u'=';
    return QString(reinterpret_cast<const QChar*>(text), n);
}
