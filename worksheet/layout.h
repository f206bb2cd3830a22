#pragma once

#include "worksheet/cell_format.h"

class WorksheetGrid;

// The worksheet's geometry. The layout owns it: whatever needs to know where a question or a
// heading lies on the sheet takes it from here.
//
// A page is 32 grid rows: a merged title row, a heading row ("序号", "题目", "答案" three times)
// and 30 rows of three numbered questions, 90 a page. Each question has a group of three columns:
// its number, its question and its answer.
inline constexpr int page_rows = 32;
inline constexpr int questions_per_page = 90;
inline constexpr int question_rows_per_page = 30;
inline constexpr int questions_per_row = 3;
inline constexpr int columns_per_question = 3;
inline constexpr int sheet_columns = questions_per_row * columns_per_question;

// Rows within a page.
inline constexpr int title_row_in_page = 0;
inline constexpr int heading_row_in_page = 1;
inline constexpr int first_question_row_in_page = 2;

// Widths of the number, question and answer columns of each group, in pixels.
inline constexpr int number_column_width = 40;
inline constexpr int question_column_width = 150;
inline constexpr int answer_column_width = 50;

// Pixel sizes: the title, and everything else the sheet writes (headings, numbers, questions,
// answers).
inline constexpr int title_font_size = 26;
inline constexpr int body_font_size = 18;
inline constexpr int title_row_height = 40;

// Where question k (counted from 1 over the whole sheet) lies: the questions run along each row
// from left to right, then down the page, then on to the next page.
struct QuestionPlace {
    int page;
    int row; // grid row
    int number_column;
    int question_column;
    int answer_column;

    bool operator==(const QuestionPlace&) const = default;
};

constexpr QuestionPlace question_place(int k) {
    const int page = (k - 1) / questions_per_page;
    const int on_page = (k - 1) % questions_per_page;
    const int first_column = on_page % questions_per_row * columns_per_question;
    return {page, page * page_rows + first_question_row_in_page + on_page / questions_per_row,
            first_column, first_column + 1, first_column + 2};
}

constexpr int first_row_of_page(int page) {
    return page * page_rows;
}

// The pages a sheet of count questions takes: at least one, even for a count of 0 or less.
constexpr int pages_for(int count) {
    return count <= questions_per_page ? 1 : (count - 1) / questions_per_page + 1;
}

// Empties the grid and lays out as many pages as count questions need: titles, headings, column
// widths and the numbers, with the question and answer cells left empty.
void lay_out_worksheet(WorksheetGrid& grid, int count);

// The title row and the heading row of the page that begins at first_row.
void write_page_heading(WorksheetGrid& grid, int first_row);
