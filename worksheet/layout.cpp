#include "worksheet/layout.h"

#include "worksheet/grid.h"

#include <algorithm>

namespace {

void place_number(WorksheetGrid& grid, const QuestionPlace& place, int number) {
    const CellRange cell = CellRange::cell(place.row, place.number_column);
    grid.set_cell_number(place.row, place.number_column, static_cast<double>(number));
    grid.set_font_size(cell, body_font_size);
    grid.set_read_only(cell, true);
    grid.set_alignment(cell, alignment_code_centred);
    grid.set_cell_text(place.row, place.question_column, QString());
    grid.set_cell_text(place.row, place.answer_column, QString());
}

} // namespace

// Page by page: the rows of a page exist before its heading and numbers are written.
void lay_out_worksheet(WorksheetGrid& grid, int count) {
    GridBatch batch(grid);
    grid.set_row_count(page_rows);
    grid.reset_grid();
    grid.set_back_colour({0, 0, page_rows, sheet_columns - 1}, colour_white);
    const int pages = pages_for(count);
    for (int page = 0; page < pages; ++page) {
        grid.set_row_count(first_row_of_page(page + 1));
        write_page_heading(grid, first_row_of_page(page));
        const int last = std::min(count, (page + 1) * questions_per_page);
        for (int k = page * questions_per_page + 1; k <= last; ++k)
            place_number(grid, question_place(k), k);
    }
}

void write_page_heading(WorksheetGrid& grid, int first_row) {
    const int title_row = first_row + title_row_in_page;
    const int heading_row = first_row + heading_row_in_page;
    const CellRange title = CellRange::cell(title_row, 0);
    grid.merge_cells({title_row, 0, title_row, sheet_columns - 1});
    grid.set_cell_text(title_row, 0, QStringLiteral("小学数学题题库"));
    grid.set_alignment(title, alignment_code_centred);
    grid.set_font_style(title, font_bold);
    grid.set_font_size(title, title_font_size);
    grid.set_row_height(title_row, title_row_height);
    grid.set_read_only(title, true);
    const int widths[columns_per_question] = {number_column_width, question_column_width,
                                              answer_column_width};
    const QString headings[columns_per_question] = {QStringLiteral("序号"), QStringLiteral("题目"),
                                                    QStringLiteral("答案")};
    for (int column = 0; column < sheet_columns; ++column)
        grid.set_column_width(column, widths[column % columns_per_question]);
    for (int column = 0; column < sheet_columns; ++column)
        grid.set_cell_text(heading_row, column, headings[column % columns_per_question]);
    const CellRange headings_range = {heading_row, 0, heading_row, sheet_columns - 1};
    grid.set_font_size(headings_range, body_font_size);
    grid.set_alignment(headings_range, alignment_code_centred);
    grid.set_read_only(headings_range, true);
}
