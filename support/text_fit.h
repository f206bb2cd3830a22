#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;
class QRectF;

// A sheet's cell draws its text inside a margin on either side. A text that only reaches into the
// margin keeps its font (the heading "序号" just fits its narrow column so); one that would cross
// the cell's border, such as a remainder answer "12……3" in an answer column or a question of
// five operands, is drawn in the same font made smaller, inside the margins, never cut.
// width and margin are in the font's own units on device: pixels for a font sized in pixels.
QFont fitted_font(const QFont& font, const QString& text, double width, double margin,
                  const QPaintDevice* device);

// A text across the sheet's width (the title, a section heading) that is too wide for its cell is
// drawn smaller until it fits; from wrap_share of its size on it takes two lines, broken where
// the text allows nearest its middle, made smaller still as the two need to fit the cell's width
// and height. Either way it is drawn whole: a text with nowhere to break stays on one line,
// however small. The sizes are a scale of the font, so that the screen and the paper set the
// text alike at any size.
struct FittedLines {
    static constexpr double wrap_share = 0.6;

    double scale = 1.0;
    QStringList lines; // one or two
};

// width, height and margin as for fitted_font.
FittedLines fit_lines(const QFont& font, const QString& text, double width, double height,
                      double margin, const QPaintDevice* device);

// Draws the lines in font at their scale inside the cell's margins, aligned across as alignment
// says and centred from top to bottom.
void draw_fitted_lines(QPainter& painter, const QRectF& cell, double margin, int alignment,
                       const QFont& font, const FittedLines& fitted);
