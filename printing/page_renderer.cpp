#include "printing/page_renderer.h"

#include "printing/header_line.h"
#include "printing/shaped_texts.h"
#include "support/cell_roles.h"
#include "support/text_fit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QBrush>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

// The gap between a cell's border and its text, in grid pixels, as the grid leaves it on screen.
constexpr double text_margin = 3.0;
// The footer's type is 3.5 mm high whatever the band, so the page number stays readable.
constexpr double footer_text_height = 35.0;
// The header line's type: 3.6 mm, a little over 10 points, as large as the band allows.
constexpr double header_text_height = 36.0;
// Fitting a block to the page never makes the table narrower than this share of its width.
constexpr double smallest_fit = 0.5;
// Lets a row that fits exactly stay on its page despite rounding of the scaled heights.
constexpr double fit_tolerance = 1e-6;

// Cell fonts are sized in screen pixels; one sized in points gets the pixels it has on screen,
// so the painter's scale makes it as large on paper as everything else.
QFont in_screen_pixels(QFont font, const QTableView& grid) {
    if (font.pixelSize() <= 0)
        font.setPixelSize(qRound(font.pointSizeF() * grid.logicalDpiY() / 72.0));
    return font;
}

QColor colour_of(const QVariant& value, const QColor& fallback) {
    if (value.canConvert<QBrush>())
        return qvariant_cast<QBrush>(value).color();
    return value.isValid() ? qvariant_cast<QColor>(value) : fallback;
}

QSizeF full_page(const QPagedPaintDevice& device) {
    return device.pageLayout().fullRectPixels(device.logicalDpiY()).size();
}

} // namespace

PageRenderer::PageRenderer(const PrintPart& part, const PageGeometry& geometry, QSizeF paper,
                           double dots_per_tenth_mm)
    : grid_(*part.table), part_(part), geometry_(geometry), paper_(paper), dots_(dots_per_tenth_mm),
      default_font_(in_screen_pixels(grid_.font(), grid_)) {
    const int columns = grid_.model() ? grid_.model()->columnCount() : 0;
    column_lefts_.assign(columns + 1, 0.0);
    for (int c = 0; c < columns; ++c)
        column_lefts_[c + 1] = column_lefts_[c] + grid_.columnWidth(c);

    const double usable_width = std::max(1.0, paper.width() - 2.0 * geometry.side_margin * dots_);
    const double usable_height =
        std::max(1.0, paper.height() - geometry.height_around_table() * dots_);
    if (column_lefts_.back() > 0)
        scale_ = usable_width / column_lefts_.back();
    const double tallest = tallest_block();
    if (tallest > 0)
        scale_ = std::max(std::min(scale_, usable_height / tallest), scale_ * smallest_fit);
    table_height_ = usable_height / scale_;
    paginate();
}

PageRenderer::PageRenderer(const PrintPart& part, const PageGeometry& geometry,
                           const QPagedPaintDevice& device)
    : PageRenderer(part, geometry, full_page(device), device.logicalDpiY() / 254.0) {}

int PageRenderer::row_count() const {
    return grid_.model() ? grid_.model()->rowCount() : 0;
}

int PageRenderer::block_rows() const {
    return part_.block_rows > 0 ? part_.block_rows : std::max(1, row_count());
}

double PageRenderer::tallest_block() const {
    double tallest = 0.0;
    double block = 0.0;
    for (int r = 0; r < row_count(); ++r) {
        if (r % block_rows() == 0)
            block = 0.0;
        block += grid_.rowHeight(r);
        tallest = std::max(tallest, block);
    }
    return tallest;
}

int PageRenderer::end_row(int page) const {
    if (page + 1 < page_count())
        return first_rows_[page + 1];
    return row_count();
}

void PageRenderer::paginate() {
    first_rows_.assign(1, 0);
    double used = 0.0;
    for (int r = 0; r < row_count(); ++r) {
        const double height = grid_.rowHeight(r);
        const bool block_starts = r % block_rows() == 0;
        if (r > first_rows_.back() &&
            (block_starts || used + height > table_height_ + fit_tolerance)) {
            first_rows_.push_back(r);
            used = 0.0;
        }
        used += height;
    }
}

double PageRenderer::rows_height(int first, int end) const {
    double height = 0.0;
    for (int r = first; r < end; ++r)
        height += grid_.rowHeight(r);
    return height;
}

double PageRenderer::table_left() const {
    return (paper_.width() - column_lefts_.back() * scale_) / 2.0;
}

void PageRenderer::render_page(QPainter& painter, int page, const QString& footer,
                               ShapedTexts& texts) const {
    render_header(painter);
    render_table(painter, page, texts);
    render_footer(painter, footer);
}

// A merged range met at (row, column) in a top-down, left-to-right walk. Only on the first row
// of a page can it have begun higher up, on an earlier page.
PageRenderer::Span PageRenderer::span_at(int row, int column, bool first_on_page) const {
    Span span{row, grid_.rowSpan(row, column), grid_.columnSpan(row, column)};
    if (first_on_page && span.rows > 1) {
        const QRect rect = grid_.visualRect(grid_.model()->index(row, column));
        span.first_row = std::max(0, grid_.rowAt(rect.top()));
    }
    return span;
}

void PageRenderer::render_table(QPainter& painter, int page, ShapedTexts& texts) const {
    const int first = first_rows_[page];
    const int end = end_row(page);
    const int columns = static_cast<int>(column_lefts_.size()) - 1;
    const QAbstractItemModel* model = grid_.model();

    painter.save();
    painter.translate(table_left(),
                      (geometry_.top_margin + geometry_.header_band + geometry_.header_gap) *
                          dots_);
    painter.scale(scale_, scale_);
    // The clip keeps a row taller than the band inside it; it reaches a line's width further,
    // so the table's outer lines print as wide as the inner ones.
    painter.setClipRect(QRectF(-1.0, -1.0, column_lefts_.back() + 2.0, table_height_ + 2.0));

    std::vector<QRectF> borders;
    std::vector<int> covered_to(columns, -1); // last row each column is covered by a merge
    double top = 0.0;
    for (int r = first; r < end; ++r) {
        const double height = grid_.rowHeight(r);
        // A row the page has no room for (below tall forms) is hidden and holds nothing; its
        // cells would be drawn flat, their borders over the row above.
        if (height <= 0.0)
            continue;
        for (int c = 0; c < columns; ++c) {
            if (covered_to[c] >= r)
                continue;
            const Span span = span_at(r, c, r == first);
            const int last_column = std::min(columns, c + span.columns);
            const double span_top = top - rows_height(span.first_row, r);
            const QRectF rect(column_lefts_[c], span_top,
                              column_lefts_[last_column] - column_lefts_[c],
                              rows_height(span.first_row, span.first_row + span.rows));
            std::fill(covered_to.begin() + c, covered_to.begin() + last_column,
                      span.first_row + span.rows - 1);
            draw_cell(painter, model->index(span.first_row, c), rect, span.columns > 1, texts);
            borders.push_back(rect);
        }
        top += height;
    }
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(borders.data(), static_cast<int>(borders.size()));
    painter.restore();
}

void PageRenderer::draw_cell(QPainter& painter, const QModelIndex& index, const QRectF& rect,
                             bool across, ShapedTexts& texts) const {
    // A cell the window's delegate draws itself is drawn by it here too.
    if (index.data(painted_by_delegate_role).toBool()) {
        QStyleOptionViewItem option;
        option.rect = rect.toAlignedRect();
        option.state = QStyle::State_Enabled;
        grid_.itemDelegateForIndex(index)->paint(&painter, option, index);
        return;
    }
    // The paper is white already: only another colour is painted.
    const QColor background = colour_of(index.data(Qt::BackgroundRole), Qt::white);
    if (background != Qt::white)
        painter.fillRect(rect, background);

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant font = index.data(Qt::FontRole);
    const QFont cell_font =
        font.isValid() ? in_screen_pixels(qvariant_cast<QFont>(font), grid_) : default_font_;
    painter.setPen(colour_of(index.data(Qt::ForegroundRole), Qt::black));
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int flags =
        alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    const double width = rect.width();
    const QRectF inside = rect.adjusted(text_margin, 0, -text_margin, 0);
    if (texts.width(text, cell_font) <= width - 2.0) {
        texts.draw(painter, inside, flags, text, cell_font);
        return;
    }
    const QPaintDevice* device = painter.device();
    if (across) {
        draw_fitted_lines(painter, rect, text_margin, flags, cell_font,
                          fit_lines(cell_font, text, width, rect.height(), text_margin, device));
        return;
    }
    // Made as small as is still legible, a text may yet be too wide: it is cut at the margins
    // rather than run into the next cell.
    const QFont smaller = fitted_font(cell_font, text, width, text_margin, device);
    const bool cut = texts.width(text, smaller) > inside.width();
    if (cut) {
        painter.save();
        painter.setClipRect(inside, Qt::IntersectClip);
    }
    texts.draw(painter, inside, flags, text, smaller);
    if (cut)
        painter.restore();
}

// The header line spans the table's width, so it lines up with the table however it is scaled.
void PageRenderer::render_header(QPainter& painter) const {
    const QRectF band(table_left(), geometry_.top_margin * dots_, column_lefts_.back() * scale_,
                      geometry_.header_band * dots_);
    draw_header_line(painter, part_.header, band, default_font_, header_text_height * dots_);
}

void PageRenderer::render_footer(QPainter& painter, const QString& footer) const {
    QFont font = default_font_;
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(footer_text_height * dots_)));
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double band_top =
        paper_.height() - (geometry_.bottom_margin + geometry_.footer_band) * dots_;
    const QRectF band(geometry_.side_margin * dots_, band_top,
                      paper_.width() - 2.0 * geometry_.side_margin * dots_,
                      geometry_.footer_band * dots_);
    painter.drawText(band, Qt::AlignCenter | Qt::TextDontClip, footer);
    painter.restore();
}
