#include "printing/shaped_texts.h"

#include <QPainter>
#include <QRectF>
#include <QTextLine>

namespace {

// Enough for every number, heading and answer of a sheet and the questions of a few pages.
constexpr std::size_t most_texts = 4096;

int size_and_style(const QFont& font) {
    return (font.pixelSize() > 0 ? font.pixelSize() : -qRound(font.pointSizeF() * 64)) * 16 +
           (font.bold() ? 1 : 0) + (font.italic() ? 2 : 0) + (font.underline() ? 4 : 0) +
           (font.strikeOut() ? 8 : 0);
}

} // namespace

const QTextLayout& ShapedTexts::shaped(const QString& text, const QFont& font) {
    Key key{text, font.family(), size_and_style(font)};
    auto found = layouts_.find(key);
    if (found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= most_texts)
        layouts_.clear();
    auto layout = std::make_unique<QTextLayout>(text, font, const_cast<QPaintDevice*>(device_));
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return *layouts_.emplace(std::move(key), std::move(layout)).first->second;
}

double ShapedTexts::width(const QString& text, const QFont& font) {
    return shaped(text, font).lineAt(0).horizontalAdvance();
}

// The placing of QPainter::drawText for one line, without laying the text out again.
void ShapedTexts::draw(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                       const QFont& font) {
    // A text of several lines is no cell's; should one come, Qt places it.
    if (text.contains(u'\n')) {
        painter.setFont(font);
        painter.drawText(rect, flags, text);
        return;
    }
    const QTextLine line = shaped(text, font).lineAt(0);
    const double advance = line.horizontalAdvance();
    // QTextLine::height() rounds up; Qt's drawing centres the line's own height.
    const double height = line.ascent() + line.descent();
    double x = rect.left();
    if (flags & Qt::AlignRight)
        x = rect.right() - advance;
    else if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - advance) / 2.0;
    double y = rect.top();
    if (flags & Qt::AlignBottom)
        y = rect.bottom() - height;
    else if (flags & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - height) / 2.0;
    line.draw(&painter, QPointF(x, y));
}
