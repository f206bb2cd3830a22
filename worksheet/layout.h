#pragma once

#include "worksheet/cell_format.h"

#include <QString>

#include <vector>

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

    // Taller rows get a larger type, for the pupils who write large: on A4 a question's digits
    // stand at least 6 mm high at 10 rows, 5 mm at 15 and 4.5 mm at 20, today's 3.4 mm at 30. At
    // these sizes two two-digit operands fit a question column of three a row in the widest of
    // the usual desktop faces (DejaVu Sans); a longer question is drawn smaller in its cell alone.
    constexpr int body_font_size() const {
        return question_rows >= 30   ? 18
               : question_rows >= 25 ? 22
               : question_rows >= 20 ? 25
               : question_rows >= 15 ? 28
                                     : 34;
    }

    // The numbers take the body's type until two digits no longer fit the number column.
    constexpr int number_font_size() const { return body_font_size() < 26 ? body_font_size() : 26; }

    // Within the same 720 pixels, two a row get wider question and answer columns.
    constexpr ColumnWidths column_widths() const {
        return questions_per_row == 3 ? ColumnWidths{40, 150, 50} : ColumnWidths{40, 226, 94};
    }

    bool operator==(const SheetLayout&) const = default;
};

// A section of a sheet: the text of its heading row, how many questions follow it, and, when its
// questions are written in columns (竖式), how tall its tallest form is in tenths of a line
// (column_form.h); 0 when they are written across.
struct SectionHeading {
    QString text;
    int count = 0;
    int form_tenths = 0;

    bool operator==(const SectionHeading&) const = default;
};

// "一、20以内的退位减法（20题）": the heading of section index (from 0) of count questions.
QString section_heading_text(int index, const QString& title, int count);

// Where every question and every section heading of a sheet lies. A plain sheet runs its
// questions over the pages as SheetLayout::place says. A sheet of sections gives each section a
// heading row across the sheet's width, then the section's questions from the start of the next
// row; a heading takes one of a page's question rows and never the last one, where it would stand
// apart from its questions. A sheet whose sections were shuffled together has no headings and runs
// as a plain sheet, but still knows its sections.
//
// Questions written in columns take taller rows, as tall as the tallest form among them, and a
// page holds as many of them as fit in the height of its question rows; the page's rows left over
// are hidden. A page keeps its title row, its heading row and as many grid rows as ever, so that
// every page begins at the same grid row whatever its questions.
class SheetRows {
  public:
    SheetRows() = default;
    // A plain sheet of count questions (none below 1), written across, or in columns whose
    // tallest form takes form_tenths.
    SheetRows(const SheetLayout& layout, int count, int form_tenths = 0);
    // A sheet of sections, headed or shuffled together; its count is the sum of theirs. Shuffled,
    // every row is as tall as the tallest form of any section.
    SheetRows(const SheetLayout& layout, std::vector<SectionHeading> sections, bool headed);

    const SheetLayout& layout() const { return layout_; }
    int question_count() const { return count_; }
    // The sections, in order; none for a plain sheet.
    const std::vector<SectionHeading>& sections() const { return sections_; }
    bool has_sections() const { return !sections_.empty(); }
    bool headed() const { return headed_; }
    // The tallest form of a plain sheet, in tenths of a line; 0 when it is written across.
    int form_tenths() const { return form_tenths_; }
    // The same sheet in another layout.
    SheetRows in_layout(const SheetLayout& layout) const;

    // At least one page.
    int pages() const;
    // Question k, from 1 over the whole sheet.
    QuestionPlace place(int k) const;
    // The grid row of section i's heading; only for a headed sheet.
    int heading_row(int i) const { return row_of_slot(heading_slots_[std::size_t(i)]); }
    // The section question k belongs to, or -1 on a plain sheet; the number of its first question.
    int section_of(int k) const;
    int first_number_of(int i) const { return first_numbers_[std::size_t(i)]; }
    // The number of the question whose number, question or answer cell is at (row, column) of
    // the grid, or 0 where none is.
    int number_at(int row, int column) const;
    // Whether question k is written in columns, as its section's or the sheet's forms are.
    bool in_columns(int k) const;
    // The height of question row i of page (i from 0), 0 for a row the page has no room for.
    int question_row_height(int page, int i) const;

    bool operator==(const SheetRows& other) const {
        return layout_ == other.layout_ && count_ == other.count_ && sections_ == other.sections_ &&
               headed_ == other.headed_ && form_tenths_ == other.form_tenths_;
    }

  private:
    // A run of questions under one heading (or none), its rows of one height.
    struct Run {
        int count;
        int form_tenths;
        bool heading;
    };

    void place_runs(const std::vector<Run>& runs);
    int row_of_slot(int slot) const;
    // Whether the sheet is today's plain sheet, placed by arithmetic alone.
    bool uniform() const { return !headed_ && form_tenths_ == 0; }

    SheetLayout layout_;
    int count_ = 0;
    std::vector<SectionHeading> sections_;
    bool headed_ = false;
    int form_tenths_ = 0;
    // Question rows are counted as slots over the whole sheet, a page's rows one after another;
    // a line is a row of questions. Empty for a uniform sheet.
    std::vector<int> heading_slots_;
    std::vector<int> first_numbers_;
    std::vector<int> run_first_numbers_;
    std::vector<int> run_counts_;
    std::vector<int> run_first_lines_;
    std::vector<int> line_slots_;
    std::vector<int> slot_heights_;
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

// The same for a sheet of rows given whole, in their layout: with section headings, each heading
// row bold in the body's type. The grid remembers the rows and takes their layout.
void lay_out_worksheet(WorksheetGrid& grid, const SheetRows& rows);

// The title row and the heading row of the page that begins at first_row.
void write_page_heading(WorksheetGrid& grid, int first_row);

// A question cell written in columns: it takes its answer cell into its span, and is drawn, and
// typed into, as one form (column_form.h).
void write_in_columns(WorksheetGrid& grid, const QuestionPlace& place);

// Lays the sheet out anew in another layout or under another title and keeps it: every question,
// answer, pupil's entry and mark moves, in the order of the numbers, into the new pages, with the
// type size of the new layout; a section heading moves with its section.
void change_layout(WorksheetGrid& grid, const SheetLayout& layout, const QString& title);
