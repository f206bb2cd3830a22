#pragma once

#include "printing/print_document.h"

#include <QList>

class QFont;
class QPainter;
class QRectF;

// Draws the fields side by side across band, each in an equal share: the caption and "：", a
// ruled blank to write on with what is already written there, then the suffix. The type is
// text_height device pixels where the band allows it, else as high as the band; fields that do
// not fit their share at that size share a smaller one, so nothing is cut or spills over. Text
// already on a blank that is too long for it is drawn smaller.
void draw_header_line(QPainter& painter, const QList<HeaderField>& fields, const QRectF& band,
                      const QFont& font, double text_height);
