#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// A question written in columns (竖式), drawn inside its cell, which spans the question's and the
// answer's columns: the operands right-aligned one above the other in columns of one width with
// the operator before the second and a rule under them, the answer's place under the rule; a
// division in the Chinese long-division form, the divisor before the bracket "厂" whose top
// stroke runs over the dividend, the quotient's place above the stroke. An answer written by the
// answer action brings the whole working with it: the carries, the digits borrowed from, the
// partial products, the steps of the division. A question that cannot be written in columns
// (a difference below 0, say) is written across on one line, its answer after it.
//
// Heights are counted in tenths of a line of the cell's type, so that a form is as tall on paper
// as on screen whatever the layout; the layout makes the rows of a section as tall as its tallest
// form. The window's cell painter and the printed pages both draw through paint_column_form.

// How tall the form of a question is, in tenths of a line, its working included.
int column_form_tenths(const QString& question);

// The tallest form among count questions from first, in tenths of a line; never less than the
// smallest form, so that rows left empty still leave room to work.
int tallest_form_tenths(const QStringList& questions, qsizetype first, qsizetype count);

// A line of the form in a cell whose type is body_px pixels, and a row of forms of tenths.
int form_line_height(int body_px);
int form_row_height(int tenths, int body_px);

// What the answer's place shows, and how: written by the answer action (in blue, with the
// working) or typed by a pupil (in black), painted red where grading marked it wrong.
struct FormAnswer {
    QString text;
    bool from_answers = false;
    bool marked_wrong = false;
};

// Draws the form inside cell, in font (sized in pixels), the question's own text colour for the
// question.
void paint_column_form(QPainter& painter, const QRectF& cell, const QString& question,
                       const FormAnswer& answer, const QFont& font, const QColor& question_colour);

// Where the answer stands in the form: where the pupil's entry is typed.
QRectF column_form_answer_rect(const QRectF& cell, const QString& question, const QFont& font);
