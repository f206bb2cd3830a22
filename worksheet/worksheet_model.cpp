/*
 * Serves the sheet to Qt's views as a flat table of cells held in fixed blocks of rows. data() and
 * flags() read cells through at(), and both setData() and the edit role send a question shown in
 * columns to the answer cell on its right. Merged ranges sit in a map ordered by their first cell,
 * and tallest_merge_ bounds how far back a search for them has to look. Every content change goes
 * through announce(): between begin_batch() and end_batch() the changes gather into one rectangle,
 * which is emitted once when the outermost batch ends. Row count changes are announced as row
 * inserts and removals, while a new column count resets the whole model.
 */
#include "worksheet/worksheet_model.h"

#include "support/cell_roles.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <climits>

namespace {

// The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red.
QColor colour_of(BgrColour bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Bounds are inclusive, so two ranges that share a single edge cell meet.
bool ranges_meet(const CellRange& a, const CellRange& b) {
    return a.first_row <= b.last_row && b.first_row <= a.last_row &&
           a.first_column <= b.last_column && b.first_column <= a.last_column;
}

// The box becomes the bounding rectangle, which can take in cells that neither range covered.
void grow_to_enclose(CellRange& box, const CellRange& range) {
    box.first_row = std::min(box.first_row, range.first_row);
    box.first_column = std::min(box.first_column, range.first_column);
    box.last_row = std::max(box.last_row, range.last_row);
    box.last_column = std::max(box.last_column, range.last_column);
}

} // namespace

WorksheetModel::WorksheetModel(int rows, int columns, const QFont& base_font)
    : rows_(rows), columns_(columns), base_font_(base_font) {
    ensure_blocks(rows);
}

int WorksheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int WorksheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant WorksheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const Cell& cell = at(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::EditRole:
        // A question in columns is typed into as its answer.
        if (cell.format.in_columns && contains(index.row(), index.column() + 1))
            return at(index.row(), index.column() + 1).text;
        return cell.text;
    case painted_by_delegate_role:
        return cell.format.in_columns;
    case from_answers_role:
        return cell.format.from_answers;
    case Qt::FontRole:
        return font(cell.format);
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignment(cell.format));
    case Qt::ForegroundRole:
        return QBrush(colour_of(cell.format.text_colour));
    case Qt::BackgroundRole:
        return QBrush(colour_of(cell.format.back_colour));
    default:
        return {};
    }
}

// The user's typing arrives here from the in-place editor.
bool WorksheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !contains(index.row(), index.column()))
        return false;
    int column = index.column();
    // Typing into a question goes to its answer cell; a question with no cell to its right refuses
    // the edit.
    if (at(index.row(), column).format.in_columns) {
        if (!contains(index.row(), column + 1))
            return false;
        ++column;
    }
    Cell& cell = at(index.row(), column);
    if (cell.format.read_only)
        return false;
    // What a pupil types shows in black, whoever wrote the cell before.
    cell.format.from_answers = false;
    cell.format.text_colour = colour_black;
    set_text(index.row(), column, value.toString());
    // set_text has already announced the answer cell; this wider announcement also repaints the
    // question cell, which is drawn from the answer.
    announce({index.row(), index.column(), index.row(), column}, {});
    emit typed(index.row(), column);
    return true;
}

Qt::ItemFlags WorksheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !contains(index.row(), index.column()))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const CellFormat& format = at(index.row(), index.column()).format;
    // A question is editable exactly when its answer cell exists and is not read-only, matching
    // the redirect in setData.
    const bool editable = format.in_columns
                              ? contains(index.row(), index.column() + 1) &&
                                    !at(index.row(), index.column() + 1).format.read_only
                              : !format.read_only;
    if (editable)
        result |= Qt::ItemIsEditable;
    return result;
}

std::shared_ptr<const WorksheetModel::Contents> WorksheetModel::contents() const {
    auto kept = std::make_shared<Contents>(Contents{rows_, columns_, {}, merges_, tallest_merge_});
    kept->cells.reserve(std::size_t(rows_) * std::size_t(columns_));
    for (int row = 0; row < rows_; ++row)
        kept->cells.insert(kept->cells.end(), &at(row, 0), &at(row, 0) + columns_);
    return kept;
}

void WorksheetModel::set_contents(const Contents& contents) {
    // Changing the width resets the model and drops the merges; the saved merges are put back
    // below.
    if (contents.columns != columns_)
        set_column_count(contents.columns);
    set_row_count(contents.rows);
    for (int row = 0; row < rows_; ++row)
        std::copy_n(contents.cells.begin() + std::ptrdiff_t(row) * columns_, columns_, &at(row, 0));
    merges_ = contents.merges;
    tallest_merge_ = contents.tallest_merge;
    // With no rows there is no valid range to announce.
    if (rows_ > 0)
        announce({0, 0, rows_ - 1, columns_ - 1}, {});
}

bool WorksheetModel::contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

// Few distinct fonts occur on a sheet, so data() hands out cached copies.
QFont WorksheetModel::font(const CellFormat& format) const {
    // The key is distinct for each size and style only while font_style stays below 16.
    const int key = format.font_size * 16 + format.font_style;
    const auto found = fonts_.constFind(key);
    if (found != fonts_.constEnd())
        return *found;
    QFont result = base_font_;
    // A size of zero or less keeps the base font's own size.
    if (format.font_size > 0)
        result.setPixelSize(format.font_size);
    result.setBold((format.font_style & font_bold) != 0);
    result.setItalic((format.font_style & font_italic) != 0);
    result.setUnderline((format.font_style & font_underline) != 0);
    result.setStrikeOut((format.font_style & font_strike_out) != 0);
    fonts_.insert(key, result);
    return result;
}

Qt::Alignment WorksheetModel::alignment(const CellFormat& format) {
    switch (format.alignment) {
    case CellAlignment::centred:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlignment::right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::left:
        break;
    }
    // Left, and any value not matched above, falls back to left alignment.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

std::optional<CellRange> WorksheetModel::cut(CellRange range) const {
    // Only the end is clamped: rows 5 to 900 on a 300-row sheet become 5 to 299, but a start
    // outside gives nothing.
    if (!contains(range.first_row, range.first_column))
        return std::nullopt;
    range.last_row = std::min(range.last_row, rows_ - 1);
    range.last_column = std::min(range.last_column, columns_ - 1);
    if (range.last_row < range.first_row || range.last_column < range.first_column)
        return std::nullopt;
    return range;
}

std::vector<CellRange> WorksheetModel::merges() const {
    std::vector<CellRange> result;
    result.reserve(merges_.size());
    for (const auto& entry : merges_)
        result.push_back(entry.second);
    return result;
}

std::optional<CellRange> WorksheetModel::merge_at(int row, int column) const {
    const std::vector<CellRange> found = merges_meeting(CellRange::cell(row, column));
    if (found.empty())
        return std::nullopt;
    // merge() removes every merge a new one meets, so at most one merge can cover a cell.
    return found.front();
}

// A merge meeting the area starts at most tallest_merge_ - 1 rows above it, so only that stretch
// of the ordered map is looked at.
std::vector<CellRange> WorksheetModel::merges_meeting(CellRange area) const {
    std::vector<CellRange> result;
    // This is clamped at row 0. With tallest_merge_ 5, an area starting at row 10 searches from
    // row 6, and one starting at row 2 searches from row 0.
    const int from_row = area.first_row - std::min(area.first_row, tallest_merge_ - 1);
    // INT_MIN as the column makes the search begin at the first merge of from_row; it stops once a
    // merge starts below the area.
    for (auto it = merges_.lower_bound({from_row, INT_MIN});
         it != merges_.end() && it->first.first <= area.last_row; ++it) {
        if (ranges_meet(it->second, area))
            result.push_back(it->second);
    }
    return result;
}

void WorksheetModel::set_text(int row, int column, const QString& text) {
    static const QList<int> text_roles = {Qt::DisplayRole, Qt::EditRole};
    at(row, column).text = text;
    announce(CellRange::cell(row, column), text_roles);
}

std::vector<CellRange> WorksheetModel::merge(CellRange range) {
    // Removing every merge the new range meets keeps the merges from overlapping.
    std::vector<CellRange> dropped = merges_meeting(range);
    for (const CellRange& old : dropped)
        merges_.erase({old.first_row, old.first_column});
    merges_.emplace(std::pair(range.first_row, range.first_column), range);
    // tallest_merge_ only grows here and is reset to 1 only when the merges are cleared, so a
    // stale larger value just widens searches.
    tallest_merge_ = std::max(tallest_merge_, range.last_row - range.first_row + 1);
    return dropped;
}

// Rows are announced at once even inside a batch: the views must know how many rows there are
// before anyone sizes or merges them.
void WorksheetModel::set_row_count(int rows) {
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        // Blocks are added before rows_ grows, so at() is valid for the new rows by the time
        // endInsertRows lets views read them.
        ensure_blocks(rows);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        // The removed rows are emptied so that a later growth into them starts with blank cells.
        empty_rows(rows, rows_ - 1);
        rows_ = rows;
        // Merges are cut to the new last row. A merge that started below it, or that is left as a
        // single cell, is dropped.
        for (auto it = merges_.begin(); it != merges_.end();) {
            CellRange& kept = it->second;
            kept.last_row = std::min(kept.last_row, rows - 1);
            const bool gone = kept.first_row >= rows || (kept.first_row == kept.last_row &&
                                                         kept.first_column == kept.last_column);
            it = gone ? merges_.erase(it) : std::next(it);
        }
        endRemoveRows();
    }
}

// Cells are stored row after row, so the blocks are made anew for the new width.
void WorksheetModel::set_column_count(int columns) {
    beginResetModel();
    columns_ = columns;
    // at() finds a cell from columns_, so blocks laid out for the old width would be read wrongly.
    blocks_.clear();
    ensure_blocks(rows_);
    merges_.clear();
    tallest_merge_ = 1;
    // A pending batch rectangle is dropped because the reset repaints everything anyway.
    pending_.reset();
    endResetModel();
}

void WorksheetModel::clear() {
    empty_rows(0, rows_ - 1);
    merges_.clear();
    tallest_merge_ = 1;
    if (rows_ > 0)
        announce({0, 0, rows_ - 1, columns_ - 1}, {});
}

void WorksheetModel::ensure_blocks(int rows) {
    // This rounds up: 257 rows need 2 blocks of 256.
    const std::size_t needed = static_cast<std::size_t>((rows + block_rows - 1) / block_rows);
    const std::size_t block_cells = static_cast<std::size_t>(block_rows * columns_);
    while (blocks_.size() < needed)
        blocks_.push_back(std::make_unique<Cell[]>(block_cells));
}

void WorksheetModel::empty_rows(int first, int last) {
    for (int row = first; row <= last; ++row)
        std::fill_n(&at(row, 0), columns_, Cell{});
}

void WorksheetModel::set_base_font(const QFont& font) {
    base_font_ = font;
    // Cached fonts were built from the old base, so they are thrown away.
    fonts_.clear();
}

void WorksheetModel::begin_batch() {
    ++batch_depth_;
}

void WorksheetModel::end_batch() {
    // Only the outermost end_batch announces. The rectangle is cut first because rows may have
    // been removed during the batch.
    if (--batch_depth_ > 0 || !pending_)
        return;
    const std::optional<CellRange> changed = cut(*pending_);
    pending_.reset();
    if (changed)
        announce(*changed, {});
}

void WorksheetModel::announce(const CellRange& range, const QList<int>& roles) {
    if (batch_depth_ > 0) {
        // Inside a batch the roles are dropped, and the final announcement passes an empty list,
        // which tells views that every role changed.
        if (pending_)
            grow_to_enclose(*pending_, range);
        else
            pending_ = range;
        return;
    }
    emit dataChanged(index(range.first_row, range.first_column),
                     index(range.last_row, range.last_column), roles);
}
