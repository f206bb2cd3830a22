#include "worksheet/column_form.h"

#include "evaluation/answer.h"
#include "evaluation/column_working.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

// The parts of a form, in tenths of a line: the small line of carries or borrow dots above the
// first operand, a line of digits, the band a rule is drawn in.
constexpr int marks_tenths = 6;
constexpr int line_tenths = 10;
constexpr int rule_tenths = 3;
// Carries are written in type this much smaller than the digits.
constexpr double mark_scale = 0.55;
// The gap between the divisor and the bracket, and between the bracket and the dividend, in
// columns.
constexpr double bracket_gap = 0.35;

const QColor working_colour(0, 0, 255);

int tenths_of(const ColumnWorking& w) {
    switch (w.op.unicode()) {
    case u'+':
    case u'-':
        return marks_tenths + 3 * line_tenths + rule_tenths;
    case u'×':
        return 3 * line_tenths + rule_tenths +
               (w.partials.empty() ? 0 : int(w.partials.size()) * line_tenths + rule_tenths);
    default:
        return 2 * line_tenths + int(w.steps.size()) * (2 * line_tenths + rule_tenths);
    }
}

// The advances of the ten digits in a font on a device, and whether a number's width is their
// sum: it is unless the font kerns a pair of digits, which is looked at once. Measuring a text
// shapes it, as much work as drawing it, and a class set's forms are thousands of numbers.
class DigitAdvances {
  public:
    explicit DigitAdvances(const QFontMetricsF& metrics) {
        for (int d = 0; d < 10; ++d)
            advance_[std::size_t(d)] = metrics.horizontalAdvance(QChar(u'0' + d));
        for (int a = 0; a < 10 && summed_; ++a)
            for (int b = 0; b < 10 && summed_; ++b) {
                const QString pair = QString(QChar(u'0' + a)) + QChar(u'0' + b);
                summed_ = std::abs(metrics.horizontalAdvance(pair) - advance_[std::size_t(a)] -
                                   advance_[std::size_t(b)]) < 1e-6;
            }
    }

    // The width of a text of digits alone, or nothing.
    std::optional<double> width(const QString& text) const {
        if (!summed_)
            return std::nullopt;
        double sum = 0.0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            sum += advance_[std::size_t(c.unicode() - u'0')];
        }
        return sum;
    }

  private:
    std::array<double, 10> advance_{};
    bool summed_ = true;
};

// One table a font and a resolution: the forms of a sheet share a handful.
const DigitAdvances& digit_advances(const QFont& font, const QFontMetricsF& metrics,
                                    const QPaintDevice* device) {
    static std::map<std::pair<QString, int>, DigitAdvances> known;
    const int dpi = device ? device->logicalDpiY() : 0;
    const auto key = std::make_pair(font.key(), dpi);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, DigitAdvances(metrics)).first;
    return found->second;
}

// The measures a form is drawn with, before it is made smaller to fit, on the device it is
// drawn on: texts are placed by their widths there, so that their digits line up on paper as on
// screen.
struct Measures {
    QFontMetricsF metrics;
    const DigitAdvances& digits;
    double line;     // a line's height
    double column;   // a digit's width
    double pad;      // above the form
    double baseline; // below a line's top

    Measures(const QFont& font, const QPaintDevice* device)
        : metrics(font, const_cast<QPaintDevice*>(device)),
          digits(digit_advances(font, metrics, device)), line(form_line_height(font.pixelSize())),
          column(metrics.horizontalAdvance(u'0')), pad(std::round(line * 0.2)),
          baseline((line + metrics.ascent() - metrics.descent()) / 2.0) {}

    double width(const QString& text) const {
        if (const std::optional<double> summed = digits.width(text))
            return *summed;
        return metrics.horizontalAdvance(text);
    }
};

int columns_of(std::int64_t number) {
    return int(QString::number(number).size());
}

// The quotient and the remainder an answer holds, as grading reads them; the text itself where
// it holds neither.
struct DivisionAnswer {
    QString quotient;
    QString remainder; // "余2", or empty
};

DivisionAnswer division_answer(const QString& text) {
    if (const std::optional<QuotientAndRemainder> read = read_quotient_and_remainder(text))
        return {QString::number(read->quotient),
                read->remainder == 0 ? QString() : QStringLiteral("余%1").arg(read->remainder)};
    return {text.trimmed(), {}};
}

// Where every part of a form stands, in its own pixels from its top left corner, and how much
// smaller it is drawn to fit the cell.
class FormLayout {
  public:
    FormLayout(const QRectF& cell, const ColumnWorking& w, const FormAnswer& answer,
               const QFont& font, const QPaintDevice* device)
        : w_(w), answer_(answer), font_(font), m_(font, device) {
        width_ = w.op == u'÷' ? division_width() : stacked_width();
        height_ = tenths_of(w) * m_.line / 10.0;
        const double room_x = std::max(1.0, cell.width() - 2.0 * m_.column * 0.3);
        const double room_y = std::max(1.0, cell.height() - 2.0 * m_.pad);
        scale_ = std::min({1.0, room_x / width_, room_y / height_});
        origin_ =
            QPointF(cell.left() + (cell.width() - width_ * scale_) / 2.0, cell.top() + m_.pad);
    }

    void paint(QPainter& painter, const QColor& question_colour) const;
    // The answer's place, in the cell's coordinates.
    QRectF answer_rect() const {
        const double top = w_.op == u'÷' ? 0.0 : answer_top();
        const QRectF own(0.0, top, width_, m_.line);
        return QRectF(origin_ + own.topLeft() * scale_, own.size() * scale_);
    }

  private:
    double line(int tenths) const { return tenths * m_.line / 10.0; }
    // The right edge of the digits of a stacked form.
    double right() const { return width_; }
    double answer_top() const;
    double stacked_width() const;
    double division_width() const;
    void paint_stacked(QPainter& painter) const;
    void paint_division(QPainter& painter) const;
    // A text whose last character ends at right_edge, on the line from top. Drawn at its
    // baseline, without a layout of lines: a form draws thousands of them on a class set.
    void text_at(QPainter& painter, double right_edge, double top, const QString& text) const {
        painter.drawText(QPointF(right_edge - width(text), top + m_.baseline), text);
    }
    double width(const QString& text) const { return m_.width(text); }
    void rule(QPainter& painter, double left, double right_edge, double band_top) const {
        const double y = band_top + line(rule_tenths) / 2.0;
        painter.drawLine(QPointF(left, y), QPointF(right_edge, y));
    }
    QFont small_font() const {
        QFont small = font_;
        small.setPixelSize(std::max(1, int(std::lround(font_.pixelSize() * mark_scale))));
        return small;
    }

    const ColumnWorking& w_;
    const FormAnswer& answer_;
    QFont font_;
    Measures m_;
    double width_ = 0.0;
    double height_ = 0.0;
    double scale_ = 1.0;
    QPointF origin_;
};

double FormLayout::answer_top() const {
    double top = line(2 * line_tenths + rule_tenths);
    if (w_.op != u'×')
        top += line(marks_tenths);
    else if (!w_.partials.empty())
        top += line(int(w_.partials.size()) * line_tenths + rule_tenths);
    return top;
}

// The widest line and the operator's column before the operands, each digit a column wide.
double FormLayout::stacked_width() const {
    const int operands = std::max(columns_of(w_.a), columns_of(w_.b)) + 1;
    int columns = std::max(operands, columns_of(w_.result));
    for (std::size_t i = 0; i < w_.partials.size(); ++i)
        columns = std::max(columns, columns_of(w_.partials[i]) + int(i));
    return std::max(columns * m_.column, width(answer_.text.trimmed()));
}

// The divisor, the bracket, the dividend, and the remainder after the quotient's place.
double FormLayout::division_width() const {
    const DivisionAnswer shown = division_answer(answer_.text);
    const double left = (columns_of(w_.b) + 2 * bracket_gap) * m_.column;
    const double dividend = columns_of(w_.a) * m_.column;
    const double quotient = std::max(width(shown.quotient) - dividend, 0.0);
    const double remainder =
        shown.remainder.isEmpty() ? 0.0 : bracket_gap * m_.column + width(shown.remainder);
    return left + dividend + std::max(quotient, remainder);
}

// One transform for the whole form, the pen and the font set only where they change: each change
// is a change of state in a PDF file's page, which a class set pays for on every form.
void FormLayout::paint(QPainter& painter, const QColor& question_colour) const {
    const QTransform before = painter.transform();
    painter.translate(origin_);
    painter.scale(scale_, scale_);
    painter.setPen(QPen(question_colour, std::max(1.0, m_.line / 20.0)));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font_);
    if (w_.op == u'÷')
        paint_division(painter);
    else
        paint_stacked(painter);
    painter.setTransform(before);
}

void FormLayout::paint_stacked(QPainter& painter) const {
    const bool working = answer_.from_answers;
    const QPen question_pen = painter.pen();
    QPen working_pen = question_pen;
    working_pen.setColor(working_colour);
    const int operand_columns = std::max(columns_of(w_.a), columns_of(w_.b));
    double top = w_.op == u'×' ? 0.0 : line(marks_tenths);
    if (working && w_.op != u'×' &&
        std::find(w_.marks.begin(), w_.marks.end(), true) != w_.marks.end()) {
        painter.setPen(working_pen);
        painter.setBrush(working_colour);
        const QFont small = small_font();
        const QFontMetricsF small_metrics(small, painter.device());
        painter.setFont(small);
        for (std::size_t i = 0; i < w_.marks.size(); ++i) {
            if (!w_.marks[i])
                continue;
            const double centre = right() - (double(i) + 0.5) * m_.column;
            if (w_.op == u'+') {
                const QString one = QStringLiteral("1");
                painter.drawText(QPointF(centre - small_metrics.horizontalAdvance(one) / 2.0,
                                         top - small_metrics.descent() - 1.0),
                                 one);
            } else {
                const double r = std::max(1.0, m_.line / 14.0);
                painter.drawEllipse(QPointF(centre, top - r * 1.5), r, r);
            }
        }
        painter.setFont(font_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(question_pen);
    }
    text_at(painter, right(), top, QString::number(w_.a));
    top += line(line_tenths);
    // The operator is centred in its column; one wider than a digit reaches out of it, and the
    // rule begins where it does.
    const QString op(w_.op);
    const double operator_right = right() - operand_columns * m_.column;
    const double operator_width = width(op);
    const double rule_left =
        operator_right - m_.column - std::max(0.0, (operator_width - m_.column) / 2.0);
    painter.drawText(
        QPointF(operator_right - (m_.column + operator_width) / 2.0, top + m_.baseline), op);
    text_at(painter, right(), top, QString::number(w_.b));
    top += line(line_tenths);
    rule(painter, rule_left, right(), top);
    top += line(rule_tenths);
    if (!w_.partials.empty()) {
        // The partial products stand a column further left each, past the operator: the rule
        // under them reaches the widest of them and of the product.
        int widest = columns_of(w_.result);
        for (std::size_t i = 0; i < w_.partials.size(); ++i)
            widest = std::max(widest, columns_of(w_.partials[i]) + int(i));
        const double product_rule_left = std::min(rule_left, right() - widest * m_.column);
        if (working) {
            painter.setPen(working_pen);
            for (std::size_t i = 0; i < w_.partials.size(); ++i)
                text_at(painter, right() - double(i) * m_.column,
                        top + double(i) * line(line_tenths), QString::number(w_.partials[i]));
        }
        top += line(int(w_.partials.size()) * line_tenths);
        if (working)
            rule(painter, product_rule_left, right(), top);
        top += line(rule_tenths);
    }
    if (answer_.marked_wrong)
        painter.fillRect(QRectF(0.0, top, width_, m_.line), QColor(255, 0, 0));
    painter.setPen(answer_.from_answers ? working_pen : question_pen);
    text_at(painter, right(), top, answer_.text.trimmed());
}

void FormLayout::paint_division(QPainter& painter) const {
    const DivisionAnswer shown = division_answer(answer_.text);
    const QPen question_pen = painter.pen();
    QPen working_pen = question_pen;
    working_pen.setColor(working_colour);
    const double divisor_right = columns_of(w_.b) * m_.column;
    const double upright = divisor_right + bracket_gap * m_.column;
    const double dividend_left = upright + bracket_gap * m_.column;
    const int dividend_columns = columns_of(w_.a);
    const double dividend_right = dividend_left + dividend_columns * m_.column;
    const double stroke_top = line(line_tenths);
    // "厂": the top stroke over the dividend, the upright before it, curving out at its foot.
    QPainterPath bracket;
    bracket.moveTo(dividend_right + bracket_gap * m_.column, stroke_top);
    bracket.lineTo(upright, stroke_top);
    bracket.quadTo(upright, stroke_top + m_.line * 0.75, upright - m_.column * 0.3,
                   stroke_top + m_.line);
    painter.drawPath(bracket);
    text_at(painter, divisor_right, stroke_top, QString::number(w_.b));
    text_at(painter, dividend_right, stroke_top, QString::number(w_.a));
    // The quotient's place above the stroke, the remainder after it.
    if (answer_.marked_wrong)
        painter.fillRect(QRectF(dividend_left, 0.0, width_ - dividend_left, m_.line),
                         QColor(255, 0, 0));
    if (answer_.from_answers)
        painter.setPen(working_pen);
    text_at(painter, dividend_right, 0.0, shown.quotient);
    if (!shown.remainder.isEmpty())
        painter.drawText(QPointF(dividend_right + bracket_gap * m_.column, m_.baseline),
                         shown.remainder);
    if (!answer_.from_answers)
        return;
    double top = stroke_top + line(line_tenths);
    const auto right_of = [&](int column) { return dividend_left + (column + 1) * m_.column; };
    for (const DivisionStep& step : w_.steps) {
        text_at(painter, right_of(step.product_end), top, QString::number(step.product));
        top += line(line_tenths);
        rule(painter, right_of(step.product_end) - columns_of(step.product) * m_.column,
             right_of(step.product_end), top);
        top += line(rule_tenths);
        text_at(painter, right_of(step.rest_end), top, QString::number(step.rest));
        top += line(line_tenths);
    }
}

// A question that cannot be written in columns: across, its answer after it.
void paint_across(QPainter& painter, const QRectF& cell, const QString& question,
                  const FormAnswer& answer, const QFont& font, const QColor& question_colour) {
    const Measures m(font, painter.device());
    const QString answer_text = answer.text.trimmed();
    const double question_width = m.metrics.horizontalAdvance(question);
    const double answer_width = m.metrics.horizontalAdvance(answer_text);
    const double whole = question_width + answer_width + m.column * 0.5;
    const double left = cell.left() + std::max(0.0, (cell.width() - whole) / 2.0);
    const double top = cell.top() + m.pad;
    painter.setFont(font);
    painter.setPen(question_colour);
    painter.drawText(QPointF(left, top + m.baseline), question);
    const QRectF answer_place(left + question_width + m.column * 0.5, top,
                              std::max(m.column * 2.0, answer_width), m.line);
    if (answer.marked_wrong)
        painter.fillRect(answer_place, QColor(255, 0, 0));
    painter.setPen(answer.from_answers ? working_colour : question_colour);
    painter.drawText(QPointF(answer_place.left(), top + m.baseline), answer_text);
}

} // namespace

int column_form_tenths(const QString& question) {
    const std::optional<ColumnWorking> w = column_working(question);
    return w ? tenths_of(*w) : line_tenths;
}

int tallest_form_tenths(const QStringList& questions, qsizetype first, qsizetype count) {
    int tallest = marks_tenths + 3 * line_tenths + rule_tenths;
    const qsizetype end = std::min(questions.size(), first + count);
    for (qsizetype k = std::max<qsizetype>(first, 0); k < end; ++k)
        if (!questions[k].isEmpty())
            tallest = std::max(tallest, column_form_tenths(questions[k]));
    return tallest;
}

int form_line_height(int body_px) {
    return int(std::lround(body_px * 1.35));
}

int form_row_height(int tenths, int body_px) {
    const int line = form_line_height(body_px);
    return int(std::ceil(tenths * line / 10.0)) + 2 * int(std::lround(line * 0.2)) + 2;
}

void paint_column_form(QPainter& painter, const QRectF& cell, const QString& question,
                       const FormAnswer& answer, const QFont& font, const QColor& question_colour) {
    const std::optional<ColumnWorking> w = column_working(question);
    if (!w) {
        paint_across(painter, cell, question, answer, font, question_colour);
        return;
    }
    FormLayout(cell, *w, answer, font, painter.device()).paint(painter, question_colour);
}

QRectF column_form_answer_rect(const QRectF& cell, const QString& question, const QFont& font) {
    const std::optional<ColumnWorking> w = column_working(question);
    if (!w) {
        const Measures m(font, nullptr);
        return QRectF(cell.left() + cell.width() / 2.0, cell.top() + m.pad, cell.width() / 2.0,
                      m.line);
    }
    const FormAnswer none;
    return FormLayout(cell, *w, none, font, nullptr).answer_rect();
}
