#include "worksheet/layout.h"

#include "worksheet/grid.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void place_number(WorksheetGrid& grid, const QuestionPlace& place, int number, int font_size) {
    const CellRange cell = CellRange::cell(place.row, place.number_column);
    grid.set_cell_number(place.row, place.number_column, static_cast<double>(number));
    grid.set_font_size(cell, font_size);
    grid.set_read_only(cell, true);
    grid.set_alignment(cell, alignment_code_centred);
    grid.set_cell_text(place.row, place.question_column, QString());
    grid.set_cell_text(place.row, place.answer_column, QString());
}

// Today's rows take the grid's default height; only a layout of fewer rows sizes them.
void size_question_rows(WorksheetGrid& grid, const SheetLayout& layout, int first_row) {
    if (layout.question_row_height() == grid.verticalHeader()->defaultSectionSize())
        return;
    for (int i = 0; i < layout.question_rows; ++i)
        grid.set_row_height(first_row + first_question_row_in_page + i,
                            layout.question_row_height());
}

// What a question's two cells hold, to be written back after a new layout.
struct KeptQuestion {
    QString question;
    CellFormat question_format;
    QString answer;
    CellFormat answer_format;
};

CellFormat with_body_size(CellFormat format, int old_size, int new_size) {
    if (format.font_size == old_size)
        format.font_size = new_size;
    return format;
}

void write_cell(WorksheetGrid& grid, int row, int column, const QString& text,
                const CellFormat& format) {
    const CellRange cell = CellRange::cell(row, column);
    grid.set_cell_text(row, column, text);
    if (format.font_size > 0)
        grid.set_font_size(cell, format.font_size);
    grid.set_font_style(cell, format.font_style);
    grid.set_alignment(cell, format.alignment == CellAlignment::centred ? alignment_code_centred
                             : format.alignment == CellAlignment::right ? alignment_code_right
                                                                        : 0);
    grid.set_text_colour(cell, format.text_colour);
    grid.set_back_colour(cell, format.back_colour);
    grid.set_read_only(cell, format.read_only);
}

const QString chinese_digits[] = {QStringLiteral("零"), QStringLiteral("一"), QStringLiteral("二"),
                                  QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                  QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                  QStringLiteral("九")};

// 一 to 九十九, as a heading counts its sections.
QString chinese_ordinal(int n) {
    if (n < 10)
        return chinese_digits[n];
    const QString tens = n / 10 == 1 ? QString() : chinese_digits[n / 10];
    return tens + QStringLiteral("十") + (n % 10 == 0 ? QString() : chinese_digits[n % 10]);
}

// A heading row: one cell across the sheet, bold, in the body's type.
void write_section_heading(WorksheetGrid& grid, int row, const QString& text) {
    const SheetLayout& layout = grid.layout();
    const CellRange cell = CellRange::cell(row, 0);
    grid.merge_cells({row, 0, row, layout.columns() - 1});
    grid.set_cell_text(row, 0, text);
    grid.set_font_size(cell, layout.body_font_size());
    grid.set_font_style(cell, font_bold);
    grid.set_read_only(cell, true);
}

// Every page's rows exist before any heading or number is written.
void lay_out_rows(WorksheetGrid& grid, const SheetRows& rows) {
    const SheetLayout& layout = rows.layout();
    GridBatch batch(grid);
    grid.set_rows(rows);
    grid.set_column_count(layout.columns());
    grid.set_row_count(layout.page_rows());
    grid.reset_grid();
    grid.set_back_colour({0, 0, layout.page_rows(), layout.columns() - 1}, colour_white);
    const int pages = rows.pages();
    grid.set_row_count(layout.first_row_of_page(pages));
    for (int page = 0; page < pages; ++page) {
        const int first_row = layout.first_row_of_page(page);
        write_page_heading(grid, first_row);
        size_question_rows(grid, layout, first_row);
    }
    if (rows.headed())
        for (int i = 0; i < int(rows.sections().size()); ++i)
            write_section_heading(grid, rows.heading_row(i), rows.sections()[std::size_t(i)].text);
    for (int k = 1; k <= rows.question_count(); ++k)
        place_number(grid, rows.place(k), k, layout.number_font_size());
}

} // namespace

QString section_heading_text(int index, const QString& title, int count) {
    return QStringLiteral("%1、%2（%3题）").arg(chinese_ordinal(index + 1), title).arg(count);
}

SheetRows::SheetRows(const SheetLayout& layout, int count)
    : layout_(layout), count_(std::max(count, 0)) {}

SheetRows::SheetRows(const SheetLayout& layout, std::vector<SectionHeading> sections, bool headed)
    : layout_(layout), sections_(std::move(sections)), headed_(headed && !sections_.empty()) {
    place_sections();
}

SheetRows SheetRows::in_layout(const SheetLayout& layout) const {
    if (!has_sections())
        return SheetRows(layout, count_);
    return SheetRows(layout, sections_, headed_);
}

void SheetRows::place_sections() {
    const int rows_a_page = layout_.question_rows;
    int slot = 0;
    for (const SectionHeading& section : sections_) {
        first_numbers_.push_back(count_ + 1);
        count_ += std::max(section.count, 0);
        if (!headed_)
            continue;
        if (rows_a_page > 1 && slot % rows_a_page == rows_a_page - 1)
            ++slot;
        heading_slots_.push_back(slot);
        slot += 1 + (std::max(section.count, 0) + layout_.questions_per_row - 1) /
                        layout_.questions_per_row;
    }
    slots_used_ = slot;
}

int SheetRows::pages() const {
    if (!headed_)
        return layout_.pages_for(count_);
    return std::max(1, (slots_used_ + layout_.question_rows - 1) / layout_.question_rows);
}

int SheetRows::row_of_slot(int slot) const {
    return layout_.first_row_of_page(slot / layout_.question_rows) + first_question_row_in_page +
           slot % layout_.question_rows;
}

int SheetRows::section_of(int k) const {
    if (!has_sections() || k < 1 || k > count_)
        return -1;
    const auto after = std::upper_bound(first_numbers_.begin(), first_numbers_.end(), k);
    return int(after - first_numbers_.begin()) - 1;
}

QuestionPlace SheetRows::place(int k) const {
    if (!headed_)
        return layout_.place(k);
    const int i = section_of(k);
    const int j = k - first_numbers_[std::size_t(i)];
    const int slot = heading_slots_[std::size_t(i)] + 1 + j / layout_.questions_per_row;
    const int first_column = j % layout_.questions_per_row * columns_per_question;
    return {slot / layout_.question_rows, row_of_slot(slot), first_column, first_column + 1,
            first_column + 2};
}

void lay_out_worksheet(WorksheetGrid& grid, int count) {
    lay_out_rows(grid, SheetRows(grid.layout(), count));
}

void lay_out_worksheet(WorksheetGrid& grid, const SheetRows& rows) {
    lay_out_rows(grid, rows);
}

void write_page_heading(WorksheetGrid& grid, int first_row) {
    const SheetLayout& layout = grid.layout();
    const int columns = layout.columns();
    const int title_row = first_row + title_row_in_page;
    const int heading_row = first_row + heading_row_in_page;
    const CellRange title = CellRange::cell(title_row, 0);
    grid.merge_cells({title_row, 0, title_row, columns - 1});
    grid.set_cell_text(title_row, 0, grid.title());
    grid.set_alignment(title, alignment_code_centred);
    grid.set_font_style(title, font_bold);
    grid.set_font_size(title, title_font_size);
    grid.set_row_height(title_row, title_row_height);
    grid.set_read_only(title, true);
    const ColumnWidths sizes = layout.column_widths();
    const int widths[columns_per_question] = {sizes.number, sizes.question, sizes.answer};
    const QString headings[columns_per_question] = {QStringLiteral("序号"), QStringLiteral("题目"),
                                                    QStringLiteral("答案")};
    for (int column = 0; column < columns; ++column)
        grid.set_column_width(column, widths[column % columns_per_question]);
    for (int column = 0; column < columns; ++column)
        grid.set_cell_text(heading_row, column, headings[column % columns_per_question]);
    const CellRange headings_range = {heading_row, 0, heading_row, columns - 1};
    grid.set_font_size(headings_range, heading_font_size);
    grid.set_alignment(headings_range, alignment_code_centred);
    grid.set_read_only(headings_range, true);
}

void change_layout(WorksheetGrid& grid, const SheetLayout& layout, const QString& title) {
    const SheetRows old_rows = grid.rows();
    const SheetLayout old_layout = old_rows.layout();
    const int count = old_rows.question_count();
    std::vector<KeptQuestion> kept;
    kept.reserve(std::size_t(count));
    const WorksheetModel& sheet = grid.sheet();
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = old_rows.place(k);
        if (!sheet.contains(place.row, place.answer_column))
            break;
        kept.push_back({sheet.text(place.row, place.question_column),
                        sheet.format(place.row, place.question_column),
                        sheet.text(place.row, place.answer_column),
                        sheet.format(place.row, place.answer_column)});
    }
    GridBatch batch(grid);
    grid.set_layout(layout, title);
    const SheetRows rows = old_rows.in_layout(layout);
    lay_out_rows(grid, rows);
    const int old_size = old_layout.body_font_size();
    const int new_size = layout.body_font_size();
    for (int k = 1; k <= int(kept.size()); ++k) {
        const KeptQuestion& cells = kept[std::size_t(k - 1)];
        const QuestionPlace place = rows.place(k);
        write_cell(grid, place.row, place.question_column, cells.question,
                   with_body_size(cells.question_format, old_size, new_size));
        write_cell(grid, place.row, place.answer_column, cells.answer,
                   with_body_size(cells.answer_format, old_size, new_size));
    }
}
