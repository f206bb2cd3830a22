#include "worksheet/layout.h"

#include "worksheet/grid.h"

#include <QHeaderView>

#include <algorithm>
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

} // namespace

// Page by page: the rows of a page exist before its heading and numbers are written.
void lay_out_worksheet(WorksheetGrid& grid, int count) {
    const SheetLayout& layout = grid.layout();
    GridBatch batch(grid);
    grid.set_column_count(layout.columns());
    grid.set_row_count(layout.page_rows());
    grid.reset_grid();
    grid.set_back_colour({0, 0, layout.page_rows(), layout.columns() - 1}, colour_white);
    const int pages = layout.pages_for(count);
    for (int page = 0; page < pages; ++page) {
        const int first_row = layout.first_row_of_page(page);
        grid.set_row_count(layout.first_row_of_page(page + 1));
        write_page_heading(grid, first_row);
        size_question_rows(grid, layout, first_row);
        const int last = std::min(count, (page + 1) * layout.questions_per_page());
        for (int k = page * layout.questions_per_page() + 1; k <= last; ++k)
            place_number(grid, layout.place(k), k, layout.body_font_size());
    }
    grid.set_question_count(std::max(count, 0));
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
    const SheetLayout old_layout = grid.layout();
    const int count = grid.question_count();
    std::vector<KeptQuestion> kept;
    kept.reserve(std::size_t(count));
    const WorksheetModel& sheet = grid.sheet();
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = old_layout.place(k);
        if (!sheet.contains(place.row, place.answer_column))
            break;
        kept.push_back({sheet.text(place.row, place.question_column),
                        sheet.format(place.row, place.question_column),
                        sheet.text(place.row, place.answer_column),
                        sheet.format(place.row, place.answer_column)});
    }
    GridBatch batch(grid);
    grid.set_layout(layout, title);
    lay_out_worksheet(grid, count);
    const int old_size = old_layout.body_font_size();
    const int new_size = layout.body_font_size();
    for (int k = 1; k <= int(kept.size()); ++k) {
        const KeptQuestion& cells = kept[std::size_t(k - 1)];
        const QuestionPlace place = layout.place(k);
        write_cell(grid, place.row, place.question_column, cells.question,
                   with_body_size(cells.question_format, old_size, new_size));
        write_cell(grid, place.row, place.answer_column, cells.answer,
                   with_body_size(cells.answer_format, old_size, new_size));
    }
}
