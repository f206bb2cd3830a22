#include "worksheet/grid.h"

#include "support/cell_roles.h"
#include "support/text.h"
#include "support/text_fit.h"
#include "worksheet/column_form.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>

#include <climits>
#include <cmath>

namespace {

constexpr int start_rows = 32;
constexpr int columns = 9;
constexpr int default_row_height = 33;
constexpr int default_column_width = 60;
constexpr int largest_font_size = 0xFFFF;

// Whole numbers in the int range print the same in decimal as with "%.13g"; they take the quick
// road because the layout writes a hundred thousand of them.
QString number_text(double number) {
    const bool whole = number == std::trunc(number) && number >= INT_MIN && number <= INT_MAX;
    return whole ? QString::number(static_cast<int>(number)) : real_to_text(number);
}

CellAlignment alignment_of(int code) {
    switch (code) {
    case alignment_code_centred:
        return CellAlignment::centred;
    case alignment_code_right:
        return CellAlignment::right;
    default:
        return CellAlignment::left;
    }
}

// The gap the style leaves between a cell's border and its text, as the printed sheet leaves it.
constexpr double cell_text_margin = 3.0;

bool spans_columns(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    return view && view->columnSpan(index.row(), index.column()) > 1;
}

// Draws each cell as the standard delegate does, with a text too wide for its cell in a smaller
// font (see fitted_font), so that a long question or answer is seen whole; a text across the
// sheet (the title, a section heading) as the printed page draws it (see fit_lines); a question
// written in columns as its form with its answer inside, typed into where its answer stands. The
// printed pages ask this delegate to draw those forms too.
class SheetDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(painted_by_delegate_role).toBool()) {
            paint_form(painter, option, index);
            return;
        }
        if (!spans_columns(option, index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const FittedLines fitted = fit_lines(item.font, item.text, item.rect.width(),
                                             item.rect.height(), cell_text_margin, option.widget);
        if (fitted.scale == 1.0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        item.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
        painter->setPen(item.palette.color(
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        draw_fitted_lines(*painter, item.rect, cell_text_margin, int(item.displayAlignment),
                          item.font, fitted);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (index.data(painted_by_delegate_role).toBool())
            editor->setGeometry(
                column_form_answer_rect(option.rect, index.data(Qt::DisplayRole).toString(),
                                        qvariant_cast<QFont>(index.data(Qt::FontRole)))
                    .toAlignedRect());
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (spans_columns(*option, index))
            return;
        option->font = fitted_font(option->font, option->text, option->rect.width(),
                                   cell_text_margin, option->widget);
        option->fontMetrics = QFontMetrics(option->font);
    }

  private:
    static void paint_form(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) {
        // The view and the paper are white already.
        const QColor background = brush_of(index, Qt::BackgroundRole, Qt::white);
        if (background != Qt::white)
            painter->fillRect(option.rect, background);
        if (option.state.testFlag(QStyle::State_Selected))
            painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
        const QModelIndex answer = index.siblingAtColumn(index.column() + 1);
        const FormAnswer shown{answer.data(Qt::DisplayRole).toString(),
                               answer.data(from_answers_role).toBool(),
                               brush_of(answer, Qt::BackgroundRole, Qt::white) == QColor(Qt::red)};
        paint_column_form(*painter, option.rect, index.data(Qt::DisplayRole).toString(), shown,
                          qvariant_cast<QFont>(index.data(Qt::FontRole)),
                          brush_of(index, Qt::ForegroundRole, Qt::black));
    }

    static QColor brush_of(const QModelIndex& index, int role, const QColor& fallback) {
        const QVariant value = index.data(role);
        return value.canConvert<QBrush>() ? qvariant_cast<QBrush>(value).color() : fallback;
    }
};

void set_up_header(QHeaderView* header, int section_size) {
    header->setMinimumSectionSize(0);
    header->setDefaultSectionSize(section_size);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->hide();
}

} // namespace

WorksheetGrid::WorksheetGrid(QWidget* parent)
    : QTableView(parent), model_(std::make_unique<WorksheetModel>(start_rows, columns, font())) {
    set_up_header(horizontalHeader(), default_column_width);
    set_up_header(verticalHeader(), default_row_height);
    setModel(model_.get());
    setItemDelegate(new SheetDelegate(this));
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    // "序号" at 18 px only just fits its 40-px column: keep it on one line and show what fits,
    // rather than wrapping it and cutting it down to "序…".
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The grid line colour is a style hint; a style sheet pins it whatever style paints the
    // window.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: black; }"));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

// The view lets go of the model before the model goes.
WorksheetGrid::~WorksheetGrid() {
    setModel(nullptr);
}

void WorksheetGrid::set_cell_text(int row, int column, const QString& text) {
    if (model_->contains(row, column))
        model_->set_text(row, column, text);
}

void WorksheetGrid::set_cell_number(int row, int column, double number) {
    if (model_->contains(row, column))
        model_->set_text(row, column, number_text(number));
}

const QString& WorksheetGrid::get_cell_text(int row, int column) const {
    static const QString outside;
    return model_->contains(row, column) ? model_->text(row, column) : outside;
}

void WorksheetGrid::set_font_size(CellRange range, int size) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells && size >= 1 && size <= largest_font_size)
        model_->change_formats(*cells, [size](CellFormat& format) { format.font_size = size; });
}

void WorksheetGrid::set_font_style(CellRange range, int code) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells && code >= 0 && code <= 15)
        model_->change_formats(*cells, [code](CellFormat& format) {
            format.font_style = static_cast<std::uint8_t>(code);
        });
}

void WorksheetGrid::set_alignment(CellRange range, int code) {
    const std::optional<CellRange> cells = model_->cut(range);
    const CellAlignment alignment = alignment_of(code);
    if (cells)
        model_->change_formats(*cells,
                               [alignment](CellFormat& format) { format.alignment = alignment; });
}

void WorksheetGrid::set_text_colour(CellRange range, BgrColour colour) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells)
        model_->change_formats(*cells,
                               [colour](CellFormat& format) { format.text_colour = colour; });
}

void WorksheetGrid::set_back_colour(CellRange range, BgrColour colour) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells)
        model_->change_formats(*cells,
                               [colour](CellFormat& format) { format.back_colour = colour; });
}

void WorksheetGrid::set_read_only(CellRange range, bool read_only) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells)
        model_->change_formats(*cells,
                               [read_only](CellFormat& format) { format.read_only = read_only; });
}

void WorksheetGrid::set_in_columns(CellRange range, bool in_columns) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells)
        model_->change_formats(
            *cells, [in_columns](CellFormat& format) { format.in_columns = in_columns; });
}

void WorksheetGrid::set_from_answers(CellRange range, bool from_answers) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (cells)
        model_->change_formats(
            *cells, [from_answers](CellFormat& format) { format.from_answers = from_answers; });
}

// A new merge replaces every merge it meets, so spans never overlap. Inside a batch the view's
// spans are put up when the batch ends: rows added meanwhile then find no spans to move.
void WorksheetGrid::merge_cells(CellRange range) {
    const std::optional<CellRange> cells = model_->cut(range);
    if (!cells ||
        (cells->first_row == cells->last_row && cells->first_column == cells->last_column))
        return;
    const std::vector<CellRange> replaced = model_->merge(*cells);
    if (in_batch()) {
        spans_pending_ = true;
        return;
    }
    for (const CellRange& old : replaced)
        hide_merge(old);
    show_merge(*cells);
}

void WorksheetGrid::set_row_height(int row, int pixels) {
    if (row >= 0 && row < row_count() && pixels >= 0)
        verticalHeader()->resizeSection(row, pixels);
}

void WorksheetGrid::set_row_hidden(int row, bool hidden) {
    if (row < 0 || row >= row_count() || isRowHidden(row) == hidden)
        return;
    setRowHidden(row, hidden);
    if (hidden)
        hidden_rows_.push_back(row);
}

void WorksheetGrid::set_column_width(int column, int pixels) {
    if (column >= 0 && column < column_count() && pixels >= 0)
        horizontalHeader()->resizeSection(column, pixels);
}

int WorksheetGrid::row_count() const {
    return model_->row_count();
}

// A merge that reaches past the new last row is cut there. Its span is taken down before the
// rows go and put up again cut, so the view never has to guess how to shrink it.
void WorksheetGrid::set_row_count(int rows) {
    if (rows < 1 || rows == row_count())
        return;
    if (rows > row_count()) {
        model_->set_row_count(rows);
        return;
    }
    if (in_batch()) {
        spans_pending_ = true;
        model_->set_row_count(rows);
        return;
    }
    std::vector<CellRange> crossing;
    for (const CellRange& merge : model_->merges_meeting({rows, 0, INT_MAX, INT_MAX}))
        if (merge.first_row < rows)
            crossing.push_back(merge);
    for (const CellRange& merge : crossing)
        hide_merge(merge);
    model_->set_row_count(rows);
    for (const CellRange& merge : crossing)
        if (const std::optional<CellRange> kept =
                model_->merge_at(merge.first_row, merge.first_column))
            show_merge(*kept);
}

int WorksheetGrid::column_count() const {
    return model_->column_count();
}

// Setting a header's default size also brings every section back to it.
void WorksheetGrid::reset_grid() {
    model_->clear();
    clearSpans();
    for (const int row : hidden_rows_)
        if (row < row_count())
            setRowHidden(row, false);
    hidden_rows_.clear();
    verticalHeader()->setDefaultSectionSize(default_row_height);
    horizontalHeader()->setDefaultSectionSize(default_column_width);
}

void WorksheetGrid::set_column_count(int count) {
    if (count < 1 || count == column_count())
        return;
    clearSpans();
    model_->set_column_count(count);
}

void WorksheetGrid::set_layout(const SheetLayout& layout, const QString& title) {
    rows_ = rows_.in_layout(layout);
    title_ = title;
}

const WorksheetModel& WorksheetGrid::sheet() const {
    return *model_;
}

WorksheetGrid::Snapshot WorksheetGrid::snapshot() const {
    return {model_->contents(), rows_, title_};
}

// Where the rows are the same, the cells alone go back; else the sheet is laid out as it was first,
// its heights and hidden rows with it.
void WorksheetGrid::restore(const Snapshot& snapshot) {
    GridBatch batch(*this);
    const bool same_shape = snapshot.rows == rows_ && snapshot.title == title_ &&
                            snapshot.cells->rows == row_count() &&
                            snapshot.cells->columns == column_count();
    if (!same_shape) {
        title_ = snapshot.title;
        lay_out_worksheet(*this, snapshot.rows);
    }
    const bool same_merges = snapshot.cells->merges == model_->merges_;
    model_->set_contents(*snapshot.cells);
    if (!same_merges)
        spans_pending_ = true;
}

QModelIndex WorksheetGrid::answer_after(const QModelIndex& index, int step) const {
    if (!index.isValid())
        return {};
    int k = rows_.number_at(index.row(), index.column());
    if (k == 0)
        return {};
    for (k += step; k >= 1 && k <= rows_.question_count(); k += step) {
        const QuestionPlace place = rows_.place(k);
        if (!model_->contains(place.row, place.answer_column) ||
            model_->text(place.row, place.question_column).isEmpty())
            continue;
        const bool form = model_->format(place.row, place.question_column).in_columns;
        return model_->index(place.row, form ? place.question_column : place.answer_column);
    }
    return {};
}

QModelIndex WorksheetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveNext || action == MovePrevious) {
        const QModelIndex next = answer_after(currentIndex(), action == MoveNext ? 1 : -1);
        if (next.isValid())
            return next;
        if (rows_.number_at(currentIndex().row(), currentIndex().column()) > 0)
            return currentIndex();
    }
    return QTableView::moveCursor(action, modifiers);
}

void WorksheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool forward = hint == QAbstractItemDelegate::EditNextItem ||
                         hint == QAbstractItemDelegate::SubmitModelCache;
    const bool backward = hint == QAbstractItemDelegate::EditPreviousItem;
    const QModelIndex from = currentIndex();
    if (!(forward || backward) || rows_.number_at(from.row(), from.column()) == 0) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next = answer_after(from, forward ? 1 : -1);
    if (next.isValid()) {
        setCurrentIndex(next);
        scrollTo(next);
    }
}

void WorksheetGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        model_->set_base_font(font());
    QTableView::changeEvent(event);
}

void WorksheetGrid::show_merge(const CellRange& range) {
    setSpan(range.first_row, range.first_column, range.last_row - range.first_row + 1,
            range.last_column - range.first_column + 1);
}

// A one-cell span on a span's first cell is how the view takes a span down.
void WorksheetGrid::hide_merge(const CellRange& range) {
    setSpan(range.first_row, range.first_column, 1, 1);
}

// Painting waits for the batch as well: a shown header otherwise works out where every resized
// section lies on screen.
void WorksheetGrid::begin_batch() {
    if (!in_batch()) {
        updates_before_batch_ = updatesEnabled();
        setUpdatesEnabled(false);
    }
    model_->begin_batch();
}

void WorksheetGrid::end_batch() {
    model_->end_batch();
    if (in_batch())
        return;
    if (spans_pending_) {
        clearSpans();
        for (const CellRange& merge : model_->merges())
            show_merge(merge);
        spans_pending_ = false;
    }
    setUpdatesEnabled(updates_before_batch_);
}

bool WorksheetGrid::in_batch() const {
    return model_->batch_depth_ > 0;
}

GridBatch::GridBatch(WorksheetGrid& grid) : grid_(grid) {
    grid_.begin_batch();
}

GridBatch::~GridBatch() {
    grid_.end_batch();
}
