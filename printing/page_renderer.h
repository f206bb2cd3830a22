#pragma once

#include "printing/page_geometry.h"
#include "printing/print_document.h"

#include <QFont>
#include <QSizeF>

#include <vector>

class QModelIndex;
class QPagedPaintDevice;
class QPainter;
class QRectF;
class QTableView;
class ShapedTexts;

// Cuts a part's table into printed pages and paints one page at a time. Each block of rows (a
// page of the worksheet) begins a printed page. The columns are scaled together to the width
// inside the side margins and the heights by the same factor, unless the tallest block would then
// be taller than the room between the header and footer bands: then the table is made smaller
// until it fits, and centred across the paper. Only where that would shrink it below half its
// width do the rows of a block that do not fit go on to the next page; a row is never split.
// Pagination is arithmetic over the row heights, so a sheet of any length costs one pass and a
// few bytes a page before the first page is drawn.
class PageRenderer {
  public:
    // paper: the sheet in device pixels; dots_per_tenth_mm: the device's resolution.
    PageRenderer(const PrintPart& part, const PageGeometry& geometry, QSizeF paper,
                 double dots_per_tenth_mm);
    // The paper and resolution of a device that paints on the full page.
    PageRenderer(const PrintPart& part, const PageGeometry& geometry,
                 const QPagedPaintDevice& device);

    int page_count() const { return static_cast<int>(first_rows_.size()); }
    // Device pixels a grid pixel takes on paper.
    double scale() const { return scale_; }

    // Paints page (counted from 0) with the header line and the footer onto a painter on the
    // paper; the cells' texts are shaped once for the whole job in texts.
    void render_page(QPainter& painter, int page, const QString& footer, ShapedTexts& texts) const;

  private:
    struct Span {
        int first_row;
        int rows;
        int columns;
    };

    void paginate();
    int block_rows() const;
    int row_count() const;
    double tallest_block() const;
    int end_row(int page) const;
    double table_left() const;
    void render_table(QPainter& painter, int page, ShapedTexts& texts) const;
    void render_header(QPainter& painter) const;
    void render_footer(QPainter& painter, const QString& footer) const;
    Span span_at(int row, int column, bool first_on_page) const;
    double rows_height(int first, int end) const;
    // across: the cell spans columns (the title, a section heading); a text too wide for it
    // may take two lines.
    void draw_cell(QPainter& painter, const QModelIndex& index, const QRectF& rect, bool across,
                   ShapedTexts& texts) const;

    const QTableView& grid_;
    PrintPart part_;
    PageGeometry geometry_;
    QSizeF paper_;
    double dots_;
    double scale_ = 1.0;        // device pixels a grid pixel
    double table_height_ = 0.0; // the room for the table, in grid pixels
    std::vector<double> column_lefts_;
    std::vector<int> first_rows_;
    QFont default_font_;
};
