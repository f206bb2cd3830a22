#pragma once

#include "worksheet/cell_format.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet_model.h"

#include <QString>
#include <QTableView>

#include <memory>
#include <vector>

// The worksheet grid. The rest of the program touches the sheet only through these operations.
// A range is cut to the grid; an empty range, or one whose first cell lies outside, does nothing.
class WorksheetGrid : public QTableView {
    Q_OBJECT
  public:
    explicit WorksheetGrid(QWidget* parent = nullptr);
    ~WorksheetGrid() override;

    void set_cell_text(int row, int column, const QString& text);
    void set_cell_number(int row, int column, double number);
    // The cell's text as it stands, the empty text outside the grid. It stays valid until the
    // cell is next changed.
    const QString& get_cell_text(int row, int column) const;

    // Pixels, 1 to 65535; other sizes change nothing.
    void set_font_size(CellRange range, int size);
    // 1 bold, 2 italic, 4 underline, 8 strike-out, summed; outside 0..15 nothing changes.
    void set_font_style(CellRange range, int code);
    // 2 centred, 3 right, anything else left; always vertically centred.
    void set_alignment(CellRange range, int code);
    void set_text_colour(CellRange range, BgrColour colour);
    void set_back_colour(CellRange range, BgrColour colour);
    void set_read_only(CellRange range, bool read_only);
    // Whether the cells' texts were written by the answer action rather than typed.
    void set_from_answers(CellRange range, bool from_answers);
    // Whether the cells are questions written in columns, drawn and typed into as one form.
    void set_in_columns(CellRange range, bool in_columns);
    void merge_cells(CellRange range);

    // Exact sizes, 0 included; a negative size or a row or column outside changes nothing.
    void set_row_height(int row, int pixels);
    // A hidden row is neither shown nor printed, and the keyboard passes over it.
    void set_row_hidden(int row, bool hidden);
    void set_column_width(int column, int pixels);

    int row_count() const;
    // Rows beyond the count go; new rows are empty with the default height; below 1 is ignored.
    void set_row_count(int rows);
    int column_count() const;
    // Columns beyond the count go and new ones come, every cell of the sheet empty afterwards:
    // only a new layout changes the columns.
    void set_column_count(int columns);

    // The sheet as it stands, kept to be put back later: its cells and merges, its rows and title.
    struct Snapshot {
        std::shared_ptr<const WorksheetModel::Contents> cells;
        SheetRows rows;
        QString title;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

    // Every cell empty with the default format, no merges, default sizes, no row hidden; counts
    // unchanged.
    void reset_grid();

    // Texts, formats and merges; the sizes are the headers' section sizes (rowHeight,
    // columnWidth).
    const WorksheetModel& sheet() const;

    // The layout and title the next lay_out_worksheet uses, and the rows the last one laid out
    // (the question count, the sections): the sheet's own description, kept with its cells. Set
    // by the layout alone.
    const SheetLayout& layout() const { return rows_.layout(); }
    const QString& title() const { return title_; }
    const SheetRows& rows() const { return rows_; }
    int question_count() const { return rows_.question_count(); }
    QuestionPlace place(int k) const { return rows_.place(k); }
    void set_layout(const SheetLayout& layout, const QString& title);
    void set_rows(const SheetRows& rows) { rows_ = rows; }

  protected:
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab, and Enter after typing, go to the answer of the next or the previous
    // question by number, across rows, pages and headings; the arrows keep to the cells.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // Where the answer to the question step questions on from the one at index is typed: its
    // answer cell, or its form written in columns; an invalid index where there is none.
    QModelIndex answer_after(const QModelIndex& index, int step) const;
    void show_merge(const CellRange& range);
    void hide_merge(const CellRange& range);
    void begin_batch();
    void end_batch();
    bool in_batch() const;

    friend class GridBatch;
    std::unique_ptr<WorksheetModel> model_;
    bool updates_before_batch_ = true;
    std::vector<int> hidden_rows_;
    bool spans_pending_ = false;
    SheetRows rows_;
    QString title_ = default_sheet_title;
};

// Bulk work (layout, fill, answering) runs inside a batch: the grid announces its changes once,
// when the batch ends, instead of once per cell, and paints again then. Row counts and section
// sizes reach the view at once; the view's spans catch up at the end (sheet().merges() is always
// current).
class GridBatch {
  public:
    explicit GridBatch(WorksheetGrid& grid);
    ~GridBatch();
    GridBatch(const GridBatch&) = delete;
    GridBatch& operator=(const GridBatch&) = delete;

  private:
    WorksheetGrid& grid_;
};
