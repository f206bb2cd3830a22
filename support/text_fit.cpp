#include "support/text_fit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Below this a text would be no more readable than cut.
constexpr double smallest_pixel_size = 6.0;

double advance(const QFont& font, const QString& text, const QPaintDevice* device) {
    // A device of nullptr measures on the screen, as QFontMetricsF(font) does.
    return device ? QFontMetricsF(font, device).horizontalAdvance(text)
                  : QFontMetricsF(font).horizontalAdvance(text);
}

double size_of(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

QFont resized(QFont font, double size) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
    else
        font.setPointSizeF(size);
    return font;
}

} // namespace

QFont fitted_font(const QFont& font, const QString& text, double width, double margin,
                  const QPaintDevice* device) {
    const double room_to_border = width - 2.0;
    double wide = advance(font, text, device);
    if (text.isEmpty() || wide <= room_to_border)
        return font;
    const double room = std::max(1.0, width - 2.0 * margin);
    // Widths grow about in proportion to the size; rounding and hinting may want a step more.
    double size = size_of(font) * room / wide;
    const double floor_size =
        font.pixelSize() > 0 ? smallest_pixel_size : smallest_pixel_size * 0.75;
    QFont smaller = resized(font, std::max(size, floor_size));
    while ((wide = advance(smaller, text, device)) > room && size > floor_size) {
        size = std::max(floor_size, size_of(smaller) - 1.0);
        smaller = resized(font, size);
    }
    return smaller;
}

namespace {

// The line break nearest the text's middle by width: the second line never wider than need be.
// Widths along the text only grow, so the places to break are searched by halves.
QStringList two_lines(const QString& text, const QFontMetricsF& metrics) {
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        breaks << at;
    if (breaks.isEmpty())
        return {text};
    const auto widths = [&](qsizetype at) {
        return std::pair{metrics.horizontalAdvance(text.first(at).trimmed()),
                         metrics.horizontalAdvance(text.sliced(at).trimmed())};
    };
    qsizetype low = 0;
    qsizetype high = breaks.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const auto [first, second] = widths(breaks[middle]);
        if (first < second)
            low = middle + 1;
        else
            high = middle;
    }
    // The first break whose first line is the wider, or the one before it.
    qsizetype best = low;
    if (low > 0) {
        const auto [first, second] = widths(breaks[low]);
        const auto [before_first, before_second] = widths(breaks[low - 1]);
        if (std::max(before_first, before_second) < std::max(first, second))
            best = low - 1;
    }
    return {text.first(breaks[best]).trimmed(), text.sliced(breaks[best]).trimmed()};
}

double widest(const QStringList& lines, const QFontMetricsF& metrics) {
    double wide = 0.0;
    for (const QString& line : lines)
        wide = std::max(wide, metrics.horizontalAdvance(line));
    return wide;
}

} // namespace

FittedLines fit_lines(const QFont& font, const QString& text, double width, double height,
                      double margin, const QPaintDevice* device) {
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const double wide = metrics.horizontalAdvance(text);
    if (text.isEmpty() || wide <= std::max(width - 2.0, 0.0))
        return {1.0, {text}};
    // Scaled widths are not quite proportional on a hinted screen: a hair of room is kept.
    const double room = std::max(1.0, width - 2.0 * margin) * 0.98;
    const double one_line = room / wide;
    if (one_line >= FittedLines::wrap_share)
        return {one_line, {text}};
    const QStringList lines = two_lines(text, metrics);
    if (lines.size() == 1)
        return {one_line, lines};
    const double tall = 2.0 * metrics.height();
    return {std::min({FittedLines::wrap_share, room / widest(lines, metrics), height / tall}),
            lines};
}

void draw_fitted_lines(QPainter& painter, const QRectF& cell, double margin, int alignment,
                       const QFont& font, const FittedLines& fitted) {
    const double scale = fitted.scale;
    if (scale <= 0.0)
        return; // a cell of no height
    const QFontMetricsF metrics(font, painter.device());
    const double line_height = metrics.height();
    const double inner_width = (cell.width() - 2.0 * margin) / scale;
    const double block = line_height * double(fitted.lines.size());
    const int across = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip;
    painter.save();
    painter.setFont(font);
    painter.translate(cell.center());
    painter.scale(scale, scale);
    for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
        const QRectF line(-inner_width / 2.0, -block / 2.0 + double(i) * line_height, inner_width,
                          line_height);
        painter.drawText(line, across, fitted.lines[i]);
    }
    painter.restore();
}
