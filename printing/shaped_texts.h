#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <memory>
#include <unordered_map>

class QPaintDevice;
class QPainter;
class QRectF;

// The cell texts of a job, each shaped once for its font on the job's device. A sheet's numbers,
// headings and title come back on every page, and a class set draws most of its questions and
// answers again and again; shaping a text costs as much as drawing it. A few thousand texts are
// kept at most, so a sheet of any length holds little.
class ShapedTexts {
  public:
    explicit ShapedTexts(const QPaintDevice* device) : device_(device) {}

    // How wide the text stands in font.
    double width(const QString& text, const QFont& font);
    // Draws the text on one line in font, placed in rect as flags say (Qt::AlignmentFlag) and as
    // QPainter::drawText(rect, flags, text) places it, but never clipped: a text that reaches a
    // little past rect is seen whole, as on screen.
    void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text,
              const QFont& font);

  private:
    struct Key {
        QString text;
        QString family;
        int size_and_style;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return qHash(key.text, qHash(key.family, std::size_t(key.size_and_style)));
        }
    };

    const QTextLayout& shaped(const QString& text, const QFont& font);

    const QPaintDevice* device_;
    std::unordered_map<Key, std::unique_ptr<QTextLayout>, KeyHash> layouts_;
};
