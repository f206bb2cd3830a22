#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// A sheet's cell draws its text inside a margin on either side. A text that only reaches into the
// margin keeps its font (the heading "序号" just fits its narrow column so); one that would cross
// the cell's border, such as a remainder answer "12……3" in an answer column or a question of
// five operands, is drawn in the same font made smaller, inside the margins, never cut.
// width and margin are in the font's own units on device: pixels for a font sized in pixels.
QFont fitted_font(const QFont& font, const QString& text, double width, double margin,
                  const QPaintDevice* device);
