/*
 * Turns a SheetRows description into rows, headings and numbered cells on a WorksheetGrid, and
 * moves a filled sheet into a new layout. A uniform sheet is answered by SheetLayout arithmetic
 * alone. Any other sheet has place_runs give every heading and every line of questions a slot,
 * which is a question row counted across all pages, with a pixel height. place, number_at, pages
 * and question_row_height then read those vectors back. lay_out_rows stores the rows in the grid,
 * resets it, sizes it to whole pages, then writes page headings, row heights, section headings
 * and, last, the numbers. change_layout copies each question's cells out before laying out and
 * writes them back after, because place_number clears the question and answer text.
 */
#include "worksheet/layout.h"

#include "worksheet/column_form.h"
#include "worksheet/grid.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Writes k as a number, not text, in the layout's number size, and blanks the question and answer
// text beside it.
void place_number(WorksheetGrid& grid, const QuestionPlace& place, int number, int font_size) {
    const CellRange cell = CellRange::cell(place.row, place.number_column);
    grid.set_cell_number(place.row, place.number_column, static_cast<double>(number));
    grid.set_font_size(cell, font_size);
    grid.set_read_only(cell, true);
    grid.set_alignment(cell, alignment_code_centred);
    grid.set_cell_text(place.row, place.question_column, QString());
    grid.set_cell_text(place.row, place.answer_column, QString());
}

// What a question's two cells hold, to be written back after a new layout.
struct KeptQuestion {
    QString question;
    CellFormat question_format;
    QString answer;
    CellFormat answer_format;
};

// Only a cell still at the old body size takes the new one. Going from 30 rows to 10, a cell at 18
// becomes 34, while a cell drawn at 14 for a long question keeps 14.
CellFormat with_body_size(CellFormat format, int old_size, int new_size) {
    if (format.font_size == old_size)
        format.font_size = new_size;
    return format;
}

void write_cell(WorksheetGrid& grid, int row, int column, const QString& text,
                const CellFormat& format) {
    const CellRange cell = CellRange::cell(row, column);
    grid.set_cell_text(row, column, text);
    // A size of 0 or less leaves the cell's size as the grid has it.
    if (format.font_size > 0)
        grid.set_font_size(cell, format.font_size);
    grid.set_font_style(cell, format.font_style);
    // Any alignment other than centred or right is written as code 0.
    grid.set_alignment(cell, format.alignment == CellAlignment::centred ? alignment_code_centred
                             : format.alignment == CellAlignment::right ? alignment_code_right
                                                                        : 0);
    grid.set_text_colour(cell, format.text_colour);
    grid.set_back_colour(cell, format.back_colour);
    grid.set_read_only(cell, format.read_only);
    grid.set_from_answers(cell, format.from_answers);
}

// Indexed by digit value, 0 to 9.
const QString chinese_digits[] = {QStringLiteral("零"), QStringLiteral("一"), QStringLiteral("二"),
                                  QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                  QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                  QStringLiteral("九")};

// 一 to 九十九, as a heading counts its sections.
QString chinese_ordinal(int n) {
    if (n < 10)
        return chinese_digits[n];
    // From 10 to 19 the tens digit is dropped. 12 gives 十 then 二, while 23 gives 二, 十 and 三, and a
    // trailing 0 adds nothing.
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

// The question rows of a page: today's rows keep the grid's default height, as they always did;
// others take their own, and a row the page has no room for is hidden.
void size_question_rows(WorksheetGrid& grid, const SheetRows& rows, int page) {
    const SheetLayout& layout = rows.layout();
    // The grid row of the page's question row 0, below its title and heading rows.
    const int first_row = layout.first_row_of_page(page) + first_question_row_in_page;
    for (int i = 0; i < layout.question_rows; ++i) {
        const int height = rows.question_row_height(page, i);
        // Height 0 marks a slot that place_runs skipped or never reached.
        if (height == 0)
            grid.set_row_hidden(first_row + i, true);
        else if (height != grid.verticalHeader()->defaultSectionSize())
            grid.set_row_height(first_row + i, height);
    }
}

// Every page's rows exist before any heading or number is written.
void lay_out_rows(WorksheetGrid& grid, const SheetRows& rows) {
    const SheetLayout& layout = rows.layout();
    // The batch lives until the function returns, so every change below falls within it.
    GridBatch batch(grid);
    grid.set_rows(rows);
    grid.set_column_count(layout.columns());
    grid.set_row_count(layout.page_rows());
    grid.reset_grid();
    // The white background is set while the grid holds one page's rows. The count then grows to
    // whole pages: 3 pages of 32 rows give 96.
    grid.set_back_colour({0, 0, layout.page_rows(), layout.columns() - 1}, colour_white);
    const int pages = rows.pages();
    grid.set_row_count(layout.first_row_of_page(pages));
    for (int page = 0; page < pages; ++page) {
        write_page_heading(grid, layout.first_row_of_page(page));
        size_question_rows(grid, rows, page);
    }
    // A shuffled sheet has sections but no headed_, so no heading rows are written.
    if (rows.headed())
        for (int i = 0; i < int(rows.sections().size()); ++i)
            write_section_heading(grid, rows.heading_row(i), rows.sections()[std::size_t(i)].text);
    // Numbers come last, and each blanks its question and answer cells.
    for (int k = 1; k <= rows.question_count(); ++k)
        place_number(grid, rows.place(k), k, layout.number_font_size());
}

} // namespace

QString section_heading_text(int index, const QString& title, int count) {
    // Index 10 gives the ordinal 十一.
    return QStringLiteral("%1、%2（%3题）").arg(chinese_ordinal(index + 1), title).arg(count);
}

SheetRows::SheetRows(const SheetLayout& layout, int count, int form_tenths)
    : layout_(layout), count_(std::max(count, 0)), form_tenths_(std::max(form_tenths, 0)) {
    if (!uniform())
        place_runs({{count_, form_tenths_, false}});
}

SheetRows::SheetRows(const SheetLayout& layout, std::vector<SectionHeading> sections, bool headed)
    : layout_(layout), sections_(std::move(sections)), headed_(headed && !sections_.empty()) {
    std::vector<Run> runs;
    for (const SectionHeading& section : sections_) {
        // Each section's first number is one past the running total. Counts {20, 0, 15} give {1,
        // 21, 21} and a count of 35.
        first_numbers_.push_back(count_ + 1);
        count_ += std::max(section.count, 0);
        form_tenths_ = std::max(form_tenths_, section.form_tenths);
        runs.push_back({std::max(section.count, 0), section.form_tenths, true});
    }
    // A headed sheet keeps its forms per section, so form_tenths_ returns to 0 and uniform() then
    // depends on headed_ alone. A shuffled sheet becomes one run as tall as its tallest form, and
    // with no forms it is uniform and gets no slots.
    if (headed_)
        form_tenths_ = 0;
    else
        runs = {{count_, form_tenths_, false}};
    if (!uniform())
        place_runs(runs);
}

SheetRows SheetRows::in_layout(const SheetLayout& layout) const {
    // Built again from the stored inputs, so the slots are placed anew for the new row count and
    // height.
    if (!has_sections())
        return SheetRows(layout, count_, form_tenths_);
    return SheetRows(layout, sections_, headed_);
}

// Row after row from the top of the first page; a row that does not fit in what is left of its
// page's height, or is the page's last but a heading, goes to the next page.
void SheetRows::place_runs(const std::vector<Run>& runs) {
    const int rows_a_page = layout_.question_rows;
    const int across = layout_.question_row_height();
    // The page height comes from whole rows after integer division: 30 rows give 33 × 30 = 990
    // pixels, while 25 rows give 39 × 25 = 975.
    const int page_height = rows_a_page * across;
    int slot = 0;
    int used = 0;
    const auto next_page = [&] {
        // Jumps to the next page's first slot: slot 12 at 30 rows a page goes to 30.
        slot = (slot / rows_a_page + 1) * rows_a_page;
        used = 0;
    };
    const auto put = [&](int height) {
        // A row moves on only when its page already holds something. The cap below keeps any row
        // within one page's height.
        if (used > 0 && used + height > page_height)
            next_page();
        // Slots passed over keep height 0 and are hidden when the rows are sized.
        if (slot_heights_.size() <= std::size_t(slot))
            slot_heights_.resize(std::size_t(slot) + 1, 0);
        slot_heights_[std::size_t(slot)] = height;
        used += height;
        if (++slot % rows_a_page == 0)
            used = 0;
        // Slots only rise, so line_slots_ stays sorted for number_at's lower_bound.
        return slot - 1;
    };
    int number = 1;
    for (const Run& run : runs) {
        // At 30 rows and a run height of 99, ten lines fill slots 0 to 9 and 990 pixels. The
        // eleventh line goes to slot 30, and slots 10 to 29 stay 0.
        const int height =
            run.form_tenths > 0
                ? std::min(page_height, form_row_height(run.form_tenths, layout_.body_font_size()))
                : across;
        if (run.heading) {
            // The heading moves on if it would take the page's last slot, or if it and the run's
            // first line would not both fit.
            if ((rows_a_page > 1 && slot % rows_a_page == rows_a_page - 1) ||
                (used > 0 && used + across + height > page_height))
                next_page();
            heading_slots_.push_back(put(across));
        }
        // A run of 0 questions is still recorded, with no lines. 20 questions at 3 a row take 7
        // lines.
        run_first_lines_.push_back(int(line_slots_.size()));
        run_first_numbers_.push_back(number);
        run_counts_.push_back(run.count);
        const int lines = (run.count + layout_.questions_per_row - 1) / layout_.questions_per_row;
        for (int line = 0; line < lines; ++line)
            line_slots_.push_back(put(height));
        number += run.count;
    }
}

int SheetRows::pages() const {
    if (uniform())
        return layout_.pages_for(count_);
    // 31 slots at 30 rows a page make 2 pages, and no slots still make 1.
    return std::max(1, (int(slot_heights_.size()) + layout_.question_rows - 1) /
                           layout_.question_rows);
}

int SheetRows::question_row_height(int page, int i) const {
    if (uniform())
        return layout_.question_row_height();
    const std::size_t slot = std::size_t(page * layout_.question_rows + i);
    return slot < slot_heights_.size() ? slot_heights_[slot] : 0;
}

int SheetRows::number_at(int row, int column) const {
    const int page_rows = layout_.page_rows();
    // Title and heading rows give a negative in_page. In the default layout, row 35 is in_page 1
    // of page 1, so slot 31.
    const int in_page = row % page_rows - first_question_row_in_page;
    const int group = column / columns_per_question;
    if (row < 0 || column < 0 || in_page < 0 || group >= layout_.questions_per_row)
        return 0;
    const int slot = row / page_rows * layout_.question_rows + in_page;
    if (uniform()) {
        // Slot 31 at column 4 (group 1) gives 31 × 3 + 2 = 95. Page 1 begins at 91, so that row
        // holds 94 to 96.
        const int k = slot * layout_.questions_per_row + group + 1;
        return k <= count_ ? k : 0;
    }
    // Heading slots are not in line_slots_, so a heading row yields 0.
    const auto line = std::lower_bound(line_slots_.begin(), line_slots_.end(), slot);
    if (line == line_slots_.end() || *line != slot)
        return 0;
    const int index = int(line - line_slots_.begin());
    // The last run starting at or before this line. A run with no lines shares its start with the
    // next run, so it is passed over.
    const int run = int(std::upper_bound(run_first_lines_.begin(), run_first_lines_.end(), index) -
                        run_first_lines_.begin()) -
                    1;
    const int j = (index - run_first_lines_[std::size_t(run)]) * layout_.questions_per_row + group;
    // Groups past the run's count on its last, part-filled line yield 0.
    return j < run_counts_[std::size_t(run)] ? run_first_numbers_[std::size_t(run)] + j : 0;
}

bool SheetRows::in_columns(int k) const {
    // On a shuffled sheet every question counts as in columns once any section has forms.
    if (!headed_)
        return form_tenths_ > 0;
    const int i = section_of(k);
    return i >= 0 && sections_[std::size_t(i)].form_tenths > 0;
}

int SheetRows::row_of_slot(int slot) const {
    return layout_.first_row_of_page(slot / layout_.question_rows) + first_question_row_in_page +
           slot % layout_.question_rows;
}

int SheetRows::section_of(int k) const {
    if (!has_sections() || k < 1 || k > count_)
        return -1;
    // With equal first numbers, upper_bound picks the last of them. For {1, 21, 21}, k = 21 gives
    // section 2, the one that holds questions.
    const auto after = std::upper_bound(first_numbers_.begin(), first_numbers_.end(), k);
    return int(after - first_numbers_.begin()) - 1;
}

QuestionPlace SheetRows::place(int k) const {
    if (uniform())
        return layout_.place(k);
    // A shuffled or plain sheet is one run from the first question.
    const int run = headed_ ? section_of(k) : 0;
    const int j = k - run_first_numbers_[std::size_t(run)];
    const int line = run_first_lines_[std::size_t(run)] + j / layout_.questions_per_row;
    // A line past the last placed one falls back to slot 0.
    const int slot = line < int(line_slots_.size()) ? line_slots_[std::size_t(line)] : 0;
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

void write_in_columns(WorksheetGrid& grid, const QuestionPlace& place) {
    // The span runs from the question cell through the answer cell of the same row.
    grid.merge_cells({place.row, place.question_column, place.row, place.answer_column});
    grid.set_in_columns(CellRange::cell(place.row, place.question_column), true);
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
    // Widths repeat every three columns, and each page sets them again to the same values.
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
    // Held by value, so it outlasts set_rows inside lay_out_rows.
    const SheetRows old_rows = grid.rows();
    const SheetLayout old_layout = old_rows.layout();
    const int count = old_rows.question_count();
    std::vector<KeptQuestion> kept;
    kept.reserve(std::size_t(count));
    const WorksheetModel& sheet = grid.sheet();
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = old_rows.place(k);
        // Copying stops at the first answer cell the model lacks, and only the questions copied
        // are written back.
        if (!sheet.contains(place.row, place.answer_column))
            break;
        kept.push_back({sheet.text(place.row, place.question_column),
                        sheet.format(place.row, place.question_column),
                        sheet.text(place.row, place.answer_column),
                        sheet.format(place.row, place.answer_column)});
    }
    GridBatch batch(grid);
    // Layout and title must be set first: the page and section headings read grid.layout() and
    // grid.title().
    grid.set_layout(layout, title);
    const SheetRows rows = old_rows.in_layout(layout);
    lay_out_rows(grid, rows);
    const int old_size = old_layout.body_font_size();
    const int new_size = layout.body_font_size();
    // Cells return in number order, so question k lands at its new place, whatever page that now
    // is.
    for (int k = 1; k <= int(kept.size()); ++k) {
        const KeptQuestion& cells = kept[std::size_t(k - 1)];
        const QuestionPlace place = rows.place(k);
        write_cell(grid, place.row, place.question_column, cells.question,
                   with_body_size(cells.question_format, old_size, new_size));
        // The span is rebuilt from the kept format's flag, after the question cell and before the
        // answer cell.
        if (cells.question_format.in_columns)
            write_in_columns(grid, place);
        write_cell(grid, place.row, place.answer_column, cells.answer,
                   with_body_size(cells.answer_format, old_size, new_size));
    }
}
