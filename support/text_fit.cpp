#include "support/text_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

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
