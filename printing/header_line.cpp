/*
 * Draws a header row of fill-in fields across a band at one type size that all fields share.
 * draw_header_line starts from the requested text height, capped at four fifths of the band. It
 * shrinks that height in 5% steps until fits() finds that every field, given an equal share of the
 * band, still leaves a blank of three ems after its caption, suffix and a one-em gap. Each field
 * is then drawn on one common baseline: draw_field writes the caption, rules the blank, puts the
 * suffix at the blank's end and centres any filled text on the blank.
 */
#include "printing/header_line.h"

#include "support/text_fit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Of the band's height, the type takes at most this share.
constexpr double band_share = 0.8;
// In ems: the least blank worth writing on, and the gap between one field and the next.
constexpr double least_blank = 3.0;
constexpr double field_gap = 1.0;
// Fields too wide for their shares take a type this much smaller, step by step.
constexpr double shrink_step = 0.95;
constexpr int most_shrink_steps = 40;

QString caption_text(const HeaderField& field) {
    return field.caption + QStringLiteral("：");
}

// The blank a field leaves at this size in a share of the band.
double blank_width(const HeaderField& field, const QFontMetricsF& metrics, double share) {
    // An em is taken as the line height. Example: a share of 200, a height of 20, a caption of 60
    // and a suffix of 20 give 200 − 20 − 60 − 20 = 100, more than the 60 that fits() asks for.
    return share - field_gap * metrics.height() - metrics.horizontalAdvance(caption_text(field)) -
           metrics.horizontalAdvance(field.suffix);
}

bool fits(const QList<HeaderField>& fields, const QFont& font, const QPaintDevice* device,
          double share) {
    const QFontMetricsF metrics(font, device);
    return std::all_of(fields.begin(), fields.end(), [&](const HeaderField& field) {
        // One field short of its blank shrinks the type for all of them.
        return blank_width(field, metrics, share) >= least_blank * metrics.height();
    });
}

void draw_field(QPainter& painter, const HeaderField& field, const QRectF& share, double baseline) {
    const QFont font = painter.font();
    const QFontMetricsF metrics(font, painter.device());
    const QString caption = caption_text(field);
    const double blank_left = share.left() + metrics.horizontalAdvance(caption);
    const double blank = blank_width(field, metrics, share.width());
    painter.drawText(QPointF(share.left(), baseline), caption);
    painter.drawText(QPointF(blank_left + blank, baseline), field.suffix);
    const double rule = baseline + metrics.descent() / 2.0;
    painter.save();
    // The rule is a twentieth of the line height wide, and never less than one device pixel.
    painter.setPen(QPen(Qt::black, std::max(1.0, metrics.height() / 20.0)));
    painter.drawLine(QPointF(blank_left, rule), QPointF(blank_left + blank, rule));
    painter.restore();
    if (field.filled.isEmpty())
        return;
    const double margin = metrics.height() / 4.0;
    painter.save();
    painter.setFont(fitted_font(font, field.filled, blank, margin, painter.device()));
    const QRectF on_blank(blank_left + margin, share.top(), blank - 2.0 * margin,
                          baseline - share.top());
    const QFontMetricsF filled(painter.font(), painter.device());
    painter.drawText(
        QPointF(on_blank.center().x() - filled.horizontalAdvance(field.filled) / 2.0, baseline),
        field.filled);
    painter.restore();
}

} // namespace

void draw_header_line(QPainter& painter, const QList<HeaderField>& fields, const QRectF& band,
                      const QFont& font, double text_height) {
    // Example: a band 60 high with a text_height of 60 gives 48.
    const double height = std::min(text_height, band.height() * band_share);
    if (fields.isEmpty() || height < 1.0 || band.width() <= 0.0)
        return;
    const double share = band.width() / fields.size();
    QFont type = font;
    type.setBold(false);
    type.setPixelSize(std::max(1, qRound(height)));
    // Each step is rounded, so 48 becomes 46, then 44. After 40 steps, or at 1 pixel, the type is
    // used even if it still does not fit.
    for (int step = 0; step < most_shrink_steps && type.pixelSize() > 1 &&
                       !fits(fields, type, painter.device(), share);
         ++step)
        type.setPixelSize(std::max(1, qRound(type.pixelSize() * shrink_step)));

    painter.save();
    painter.setFont(type);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(type, painter.device());
    const double baseline = band.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
    for (int i = 0; i < fields.size(); ++i)
        draw_field(painter, fields[i],
                   QRectF(band.left() + i * share, band.top(), share, band.height()), baseline);
    painter.restore();
}
