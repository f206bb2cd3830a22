#pragma once

#include "worksheet/cell_format.h"

#include <QString>

class WorksheetGrid;

// The worksheet's geometry. The layout owns it: whatever needs to know where a question or a
// heading lies on the sheet takes it from here.
//
// A page is a merged title row, a heading row ("序号", "题目", "答案" once for each question of a
// row) and its question rows. Each question has a group of three columns: its number, its
// question and its answer. Today's sheet is three questions a row and 30 rows a page, 90 a page;
// a layout for young pupils has fewer, larger cells.

// Rows within a page.
inline constexpr int title_row_in_page = 0;
inline constexpr int heading_row_in_page = 1;
inline constexpr int first_question_row_in_page = 2;
inline constexpr int columns_per_question = 3;

// Pixel sizes that every layout shares: the title, the headings and their rows.
inline constexpr int title_font_size = 26;
inline constexpr int heading_font_size = 18;
inline constexpr int title_row_height = 40;
inline constexpr int heading_row_height = 33;
// The nine columns of today's sheet are 720 pixels wide; every layout keeps that width.
inline constexpr int sheet_width = 720;

inline const QString default_sheet_title = QStringLiteral("小学数学题题库");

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

struct ColumnWidths {
    int number;
    int question;
    int answer;
};

// How many questions a row and how many rows a page, and everything that follows from them.
struct SheetLayout {
    static constexpr int row_choices[] = {30, 25, 20, 15, 10};
    static constexpr int per_row_choices[] = {3, 2};

    int questions_per_row = 3;
    int question_rows = 30;

    constexpr int page_rows() const { return question_rows + first_question_row_in_page; }
    constexpr int questions_per_page() const { return questions_per_row * question_rows; }
    constexpr int columns() const { return questions_per_row * columns_per_question; }
    constexpr int first_row_of_page(int page) const { return page * page_rows(); }

    // The pages a sheet of count questions takes: at least one, even for a count of 0 or less.
    constexpr int pages_for(int count) const {
        return count <= questions_per_page() ? 1 : (count - 1) / questions_per_page() + 1;
    }

    constexpr QuestionPlace place(int k) const {
        const int page = (k - 1) / questions_per_page();
        const int on_page = (k - 1) % questions_per_page();
        const int first_column = on_page % questions_per_row * columns_per_question;
        return {page,
                first_row_of_page(page) + first_question_row_in_page + on_page / questions_per_row,
                first_column, first_column + 1, first_column + 2};
    }

    // Fewer rows share today's page height, so each is taller; the page stays about 1063 pixels.
    constexpr int question_row_height() const { return 990 / question_rows; }

    // Taller rows get a larger type. Two a row stop where a question of five two-digit operands
    // with brackets, "(99+99)×99-99÷99=", and an answer such as "10……9" still fit their columns
    // in the widest of the usual desktop faces (DejaVu Sans).
    constexpr int body_font_size() const {
        const int by_rows = question_rows >= 30   ? 18
                            : question_rows >= 25 ? 20
                            : question_rows >= 20 ? 22
                            : question_rows >= 15 ? 24
                                                  : 26;
        return questions_per_row == 3 ? by_rows : (by_rows < 20 ? by_rows : 20);
    }

    // Within the same 720 pixels, two a row get wider question and answer columns.
    constexpr ColumnWidths column_widths() const {
        return questions_per_row == 3 ? ColumnWidths{40, 150, 50} : ColumnWidths{40, 226, 94};
    }

    bool operator==(const SheetLayout&) const = default;
};

// Today's sheet: its geometry, for the code and tests that know no other.
inline constexpr SheetLayout default_layout{};
inline constexpr int page_rows = default_layout.page_rows();
inline constexpr int questions_per_page = default_layout.questions_per_page();
inline constexpr int sheet_columns = default_layout.columns();
inline constexpr int body_font_size = default_layout.body_font_size();

constexpr QuestionPlace question_place(int k, const SheetLayout& layout = default_layout) {
    return layout.place(k);
}

constexpr int first_row_of_page(int page, const SheetLayout& layout = default_layout) {
    return layout.first_row_of_page(page);
}

constexpr int pages_for(int count, const SheetLayout& layout = default_layout) {
    return layout.pages_for(count);
}

// Empties the grid and lays out, in the grid's layout and with its title, as many pages as count
// questions need: titles, headings, column widths, row heights and the numbers, with the question
// and answer cells left empty. The grid remembers the count.
void lay_out_worksheet(WorksheetGrid& grid, int count);

// The title row and the heading row of the page that begins at first_row.
void write_page_heading(WorksheetGrid& grid, int first_row);

// Lays the sheet out anew in another layout or under another title and keeps it: every question,
// answer, pupil's entry and mark moves, in the order of the numbers, into the new pages, with the
// type size of the new layout.
void change_layout(WorksheetGrid& grid, const SheetLayout& layout, const QString& title);
