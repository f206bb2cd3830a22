/*
 * Qt Test cases for worksheet layout: the question geometry (question_place, pages_for,
 * first_row_of_page and SheetLayout) and what lay_out_worksheet writes into a WorksheetGrid. They
 * also cover change_layout moving a filled sheet to another layout and back, and SheetRows fitting
 * sections of varying row height into pages. expected_cells and expect_sheet rebuild the default
 * sheet by hand, with 32 rows and 9 columns per page and 90 questions per page, and compare every
 * cell, merge and size against it. Several tests attach QAbstractItemModelTester, so a model
 * signal or answer that breaks the item-model contract fails the test.
 */
#include "worksheet/column_form.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Each page's row 1 uses these headings in turn, with column c taking headings[c % 3] for its
// number, question and answer column.
const QString title = QStringLiteral("小学数学题题库");
const QString headings[3] = {QStringLiteral("序号"), QStringLiteral("题目"),
                             QStringLiteral("答案")};

// The format of titles, headings and question numbers: centred, read-only and at the given pixel
// size. The title passes style 1, which is bold.
CellFormat centred_read_only(int font_size, std::uint8_t style = 0) {
    CellFormat format;
    format.font_size = font_size;
    format.font_style = style;
    format.alignment = CellAlignment::centred;
    format.read_only = true;
    return format;
}

struct ExpectedCell {
    QString text;
    CellFormat format;
};

// What every cell of a sheet laid out for count questions holds: the title and headings of each
// page, each question's number in its place, and nothing else.
std::vector<ExpectedCell> expected_cells(int count, int pages) {
    // The expected cells form one flat vector of 32 × 9 entries per page, indexed row × 9 +
    // column. Any entry not filled below stays empty text in a plain format.
    std::vector<ExpectedCell> cells(std::size_t(pages) * 32 * 9);
    const auto at = [&cells](int row, int column) -> ExpectedCell& {
        return cells[std::size_t(row) * 9 + std::size_t(column)];
    };
    for (int p = 0; p < pages; ++p) {
        // Only column 0 of a title row holds text; the other eight columns are covered by the
        // row's merge and stay empty.
        at(32 * p, 0) = {title, centred_read_only(26, 1)};
        for (int c = 0; c < 9; ++c)
            at(32 * p + 1, c) = {headings[c % 3], centred_read_only(18)};
    }
    for (int k = 1; k <= count; ++k)
        at(question_place(k).row, question_place(k).number_column) = {QString::number(k),
                                                                      centred_read_only(18)};
    return cells;
}

void expect_sheet(const WorksheetGrid& grid, int count) {
    // Zero or negative counts still give one page. Otherwise the page count rounds up, for example
    // 91 → (91 + 89) / 90 = 2 and 90 → 1.
    const int pages = count <= 0 ? 1 : (count + 89) / 90;
    QCOMPARE(grid.row_count(), 32 * pages);
    QCOMPARE(grid.column_count(), 9);
    std::vector<CellRange> titles;
    for (int p = 0; p < pages; ++p)
        titles.push_back({32 * p, 0, 32 * p, 8});
    // The only merges are one full-width title row per page, listed in page order.
    QVERIFY(grid.sheet().merges() == titles);
    const std::vector<ExpectedCell> cells = expected_cells(count, pages);
    // The widths repeat 40, 150, 50 per question, which adds up to 720.
    const int widths[9] = {40, 150, 50, 40, 150, 50, 40, 150, 50};
    for (int c = 0; c < 9; ++c)
        QCOMPARE(grid.columnWidth(c), widths[c]);
    for (int r = 0; r < grid.row_count(); ++r) {
        // Title rows are 40 high and span all 9 columns; every other row is 33 high and unspanned.
        QCOMPARE(grid.rowHeight(r), r % 32 == 0 ? 40 : 33);
        QCOMPARE(grid.columnSpan(r, 0), r % 32 == 0 ? 9 : 1);
        QCOMPARE(grid.rowSpan(r, 0), 1);
        for (int c = 0; c < 9; ++c) {
            const ExpectedCell& expected = cells[std::size_t(r) * 9 + std::size_t(c)];
            // A mismatch reports the text the cell actually holds, because CellFormat offers only
            // == and gives QFAIL nothing to print.
            if (grid.get_cell_text(r, c) != expected.text ||
                !(grid.sheet().format(r, c) == expected.format))
                QFAIL(qPrintable(QStringLiteral("cell (%1, %2) holds \"%3\" in the wrong format?")
                                     .arg(r)
                                     .arg(c)
                                     .arg(grid.get_cell_text(r, c))));
        }
    }
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void question_places_data();
    void question_places();
    void lays_out_pages_data();
    void lays_out_pages();
    void cells_show_their_fonts();
    void a_smaller_layout_drops_pages_and_contents();
    void layout_announces_once();
    void other_layouts_data();
    void other_layouts();
    void a_new_layout_keeps_the_sheet_data();
    void a_new_layout_keeps_the_sheet();
    void forms_fill_pages_by_height_data();
    void forms_fill_pages_by_height();
};

// Questions run three per row across, then down. Page p starts at row 32p and its questions at row
// 32p + 2. For k = 100, the 10th question of page 1 lands in row 34 + 3 = 37, column 0. For k =
// 100000, page 1111 puts the 10th question at row 35552 + 2 + 3 = 35557.
void LayoutTest::question_places_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("number_column");
    QTest::addColumn<int>("pages_for_k");
    QTest::newRow("1") << 1 << 0 << 2 << 0 << 1;
    QTest::newRow("2") << 2 << 0 << 2 << 3 << 1;
    QTest::newRow("3") << 3 << 0 << 2 << 6 << 1;
    QTest::newRow("4") << 4 << 0 << 3 << 0 << 1;
    QTest::newRow("90") << 90 << 0 << 31 << 6 << 1;
    QTest::newRow("91") << 91 << 1 << 34 << 0 << 2;
    QTest::newRow("100") << 100 << 1 << 37 << 0 << 2;
    QTest::newRow("180") << 180 << 1 << 63 << 6 << 2;
    QTest::newRow("181") << 181 << 2 << 66 << 0 << 3;
    QTest::newRow("100000") << 100000 << 1111 << 35557 << 0 << 1112;
}

// The geometry every other part of the program takes its places from.
void LayoutTest::question_places() {
    QFETCH(int, k);
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(int, number_column);
    QFETCH(int, pages_for_k);
    // The question and answer columns always sit just right of the number column.
    QCOMPARE(question_place(k),
             (QuestionPlace{page, row, number_column, number_column + 1, number_column + 2}));
    QCOMPARE(pages_for(k), pages_for_k);
    QCOMPARE(first_row_of_page(page), 32 * page);
}

// Each row is a count, the expected row count and one landmark cell with its text. A count of zero
// or below still lays out one page with its title and headings.
void LayoutTest::lays_out_pages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("1: the only number") << 1 << 32 << 2 << 0 << "1";
    QTest::newRow("1: column 3 empty") << 1 << 32 << 2 << 3 << "";
    QTest::newRow("1: column 6 empty") << 1 << 32 << 2 << 6 << "";
    QTest::newRow("2: second number") << 2 << 32 << 2 << 3 << "2";
    QTest::newRow("90: first") << 90 << 32 << 2 << 0 << "1";
    QTest::newRow("90: last") << 90 << 32 << 31 << 6 << "90";
    QTest::newRow("91: second title") << 91 << 64 << 32 << 0 << title;
    QTest::newRow("91: second headings") << 91 << 64 << 33 << 7 << headings[1];
    QTest::newRow("91: 91 in row 34") << 91 << 64 << 34 << 0 << "91";
    QTest::newRow("91: rest of row 34 empty") << 91 << 64 << 34 << 3 << "";
    QTest::newRow("91: row 35 empty") << 91 << 64 << 35 << 0 << "";
    QTest::newRow("180: 91 in row 34") << 180 << 64 << 34 << 0 << "91";
    QTest::newRow("180: 180 in row 63") << 180 << 64 << 63 << 6 << "180";
    QTest::newRow("0: headings only") << 0 << 32 << 1 << 8 << headings[2];
    QTest::newRow("0: no number") << 0 << 32 << 2 << 0 << "";
    QTest::newRow("-5: title") << -5 << 32 << 0 << 0 << title;
    QTest::newRow("-5: no number") << -5 << 32 << 2 << 0 << "";
}

// A landmark of each case, then every cell, merge and size against the page geometry.
void LayoutTest::lays_out_pages() {
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    WorksheetGrid grid;
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    lay_out_worksheet(grid, count);
    QCOMPARE(grid.row_count(), rows);
    QCOMPARE(grid.get_cell_text(row, column), text);
    // After the landmark, expect_sheet checks every cell, merge and size of the laid-out sheet.
    expect_sheet(grid, count);
}

void LayoutTest::cells_show_their_fonts() {
    WorksheetGrid grid;
    // 91 questions make a second page, so the checks also look at page 2's title, headings and
    // first number.
    lay_out_worksheet(grid, 91);
    const WorksheetModel& sheet = grid.sheet();
    const QFont title_font = sheet.index(32, 0).data(Qt::FontRole).value<QFont>();
    QCOMPARE(title_font.pixelSize(), 26);
    QVERIFY(title_font.bold());
    const QFont heading_font = sheet.index(33, 4).data(Qt::FontRole).value<QFont>();
    QCOMPARE(heading_font.pixelSize(), 18);
    QVERIFY(!heading_font.bold());
    QCOMPARE(sheet.index(34, 0).data(Qt::FontRole).value<QFont>().pixelSize(), 18);
    QCOMPARE(sheet.index(34, 0).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(!(sheet.flags(sheet.index(34, 0)) & Qt::ItemIsEditable));
    // Question and answer cells stay editable and carry no size of their own, so their font is the
    // grid's own font.
    QVERIFY(sheet.flags(sheet.index(34, 1)) & Qt::ItemIsEditable);
    QVERIFY(sheet.flags(sheet.index(34, 2)) & Qt::ItemIsEditable);
    QCOMPARE(sheet.index(34, 1).data(Qt::FontRole).value<QFont>(), grid.font());
}

// Questions, answers, marks and extra merges of an earlier sheet are gone after a new layout,
// and pages that come back come back clean.
void LayoutTest::a_smaller_layout_drops_pages_and_contents() {
    WorksheetGrid grid;
    // The sheet starts with two pages, and a filled-in question, colours, an extra merge and a row
    // height are added on top.
    lay_out_worksheet(grid, 180);
    grid.set_cell_text(2, 1, QStringLiteral("7+5="));
    grid.set_cell_text(2, 2, QStringLiteral("12"));
    grid.set_back_colour(CellRange::cell(2, 2), 255);
    grid.set_text_colour(CellRange::cell(40, 5), 0xFF0000);
    grid.set_cell_text(63, 7, QStringLiteral("1+1="));
    grid.merge_cells({50, 1, 52, 2});
    grid.set_row_height(45, 70);

    // Shrinking to one page and then growing back to two must give exactly the freshly laid-out
    // sheet. None of the earlier texts, colours, the merge {50,1,52,2} or row 45's height of 70
    // may return.
    lay_out_worksheet(grid, 90);
    expect_sheet(grid, 90);
    lay_out_worksheet(grid, 100);
    expect_sheet(grid, 100);
}

void LayoutTest::layout_announces_once() {
    WorksheetGrid grid;
    lay_out_worksheet(grid, 180);
    QSignalSpy changed(&grid.sheet(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&grid.sheet(), &QAbstractItemModel::modelReset);
    // Growing from 180 to 270 questions takes 64 rows to 96. The layout is sent as one dataChanged
    // rather than a reset, ending at (95, 8), the last cell of page 3.
    lay_out_worksheet(grid, 270);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed[0][1].toModelIndex(), grid.sheet().index(95, 8));
    expect_sheet(grid, 270);
}

// per_row is questions per row and rows is question rows per page. Question row heights keep each
// page's body near 990 pixels, for example 30 × 33 or 10 × 99. In this table the number size
// equals the body size up to 26 and stays at 26 above it.
void LayoutTest::other_layouts_data() {
    QTest::addColumn<int>("per_row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row_height");
    QTest::addColumn<int>("body_size");
    QTest::addColumn<int>("number_size");
    QTest::addColumn<QList<int>>("widths");
    const QList<int> three = {40, 150, 50, 40, 150, 50, 40, 150, 50};
    const QList<int> two = {40, 226, 94, 40, 226, 94};
    QTest::newRow("3 × 30") << 3 << 30 << 33 << 18 << 18 << three;
    QTest::newRow("3 × 25") << 3 << 25 << 39 << 22 << 22 << three;
    QTest::newRow("3 × 20") << 3 << 20 << 49 << 25 << 25 << three;
    QTest::newRow("3 × 15") << 3 << 15 << 66 << 28 << 26 << three;
    QTest::newRow("3 × 10") << 3 << 10 << 99 << 34 << 26 << three;
    QTest::newRow("2 × 30") << 2 << 30 << 33 << 18 << 18 << two;
    QTest::newRow("2 × 25") << 2 << 25 << 39 << 22 << 22 << two;
    QTest::newRow("2 × 20") << 2 << 20 << 49 << 25 << 25 << two;
    QTest::newRow("2 × 10") << 2 << 10 << 99 << 34 << 26 << two;
}

// Every layout: its pages, its places, its sizes; 50 questions run onto a second page where a
// page holds fewer, and each page keeps about the height of today's.
void LayoutTest::other_layouts() {
    QFETCH(int, per_row);
    QFETCH(int, rows);
    QFETCH(int, row_height);
    QFETCH(int, body_size);
    QFETCH(int, number_size);
    QFETCH(QList<int>, widths);
    const SheetLayout layout{per_row, rows};
    WorksheetGrid grid;
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.set_layout(layout, title);
    // One more than two full pages gives exactly three pages, the last holding a single question.
    // For 3 × 30 that is 181.
    const int count = 2 * per_row * rows + 1;
    lay_out_worksheet(grid, count);

    QCOMPARE(grid.column_count(), 3 * per_row);
    // Each page adds a title row and a heading row to its question rows.
    QCOMPARE(grid.row_count(), 3 * (rows + 2));
    QCOMPARE(grid.question_count(), count);
    int width = 0;
    for (int c = 0; c < grid.column_count(); ++c) {
        QCOMPARE(grid.columnWidth(c), widths[c]);
        width += widths[c];
    }
    QCOMPARE(width, 720);
    for (int page = 0; page < 3; ++page) {
        const int first = page * (rows + 2);
        QCOMPARE(grid.get_cell_text(first, 0), title);
        QCOMPARE(grid.columnSpan(first, 0), 3 * per_row);
        QCOMPARE(grid.rowHeight(first), 40);
        QCOMPARE(grid.rowHeight(first + 1), 33);
        QCOMPARE(grid.get_cell_text(first + 1, 3 * per_row - 1), headings[2]);
        int height = 0;
        for (int r = first; r < first + rows + 2; ++r)
            height += grid.rowHeight(r);
        // A default page is 40 + 33 + 30 × 33 = 1063 high. 3 × 25 gives 40 + 33 + 975 = 1048,
        // within the allowed 20.
        QVERIFY2(std::abs(height - 1063) <= 20, qPrintable(QString::number(height)));
        for (int r = first + 2; r < first + rows + 2; ++r)
            QCOMPARE(grid.rowHeight(r), row_height);
    }
    // Along the rows, then down, then on: the last of page 0, the first of page 1, and the one
    // question of page 2.
    const int per_page = per_row * rows;
    // The points are (column, row). For 3 × 10, question 30 ends page 0 at row 11, column 6, and
    // question 31 opens page 1 at row 14, column 0.
    const QList<std::pair<int, QPoint>> landmarks = {{1, {0, 2}},
                                                     {per_row, {3 * (per_row - 1), 2}},
                                                     {per_row + 1, {0, 3}},
                                                     {per_page, {3 * (per_row - 1), rows + 1}},
                                                     {per_page + 1, {0, rows + 4}},
                                                     {count, {0, 2 * (rows + 2) + 2}}};
    for (const auto& [k, cell] : landmarks) {
        QCOMPARE(layout.place(k).row, cell.y());
        QCOMPARE(layout.place(k).number_column, cell.x());
        QCOMPARE(grid.get_cell_text(cell.y(), cell.x()), QString::number(k));
        QCOMPARE(grid.sheet().format(cell.y(), cell.x()).font_size, number_size);
    }
    QCOMPARE(layout.body_font_size(), body_size);
    // Page 2 holds one question, so the next number column in its row is empty.
    QCOMPARE(grid.get_cell_text(2 * (rows + 2) + 2, 3), QString());
}

void LayoutTest::a_new_layout_keeps_the_sheet_data() {
    QTest::addColumn<int>("per_row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("new_title");
    // The new titles include an empty one, which must still be written to each title cell.
    QTest::newRow("2 × 10") << 2 << 10 << QStringLiteral("口算练习");
    QTest::newRow("3 × 15") << 3 << 15 << QStringLiteral("小学数学题题库");
    QTest::newRow("2 × 30, no title") << 2 << 30 << QString();
}

// A sheet with questions, answers in blue, a pupil's entries and red marks, laid out anew: each
// question's cells arrive in its new place as they were, in the new type size; back in today's
// layout the sheet is the one it was.
void LayoutTest::a_new_layout_keeps_the_sheet() {
    QFETCH(int, per_row);
    QFETCH(int, rows);
    QFETCH(QString, new_title);
    WorksheetGrid grid;
    lay_out_worksheet(grid, 100);
    // Each question text is "k+k=". Answers are written only where k is not a multiple of 4, as 2k
    // + k % 2, so odd k get a value other than the sum. Multiples of 3 get blue answers and odd k
    // a red background.
    for (int k = 1; k <= 100; ++k) {
        const QuestionPlace place = question_place(k);
        const CellRange question = CellRange::cell(place.row, place.question_column);
        const CellRange answer = CellRange::cell(place.row, place.answer_column);
        grid.set_cell_text(place.row, place.question_column, QStringLiteral("%1+%1=").arg(k));
        grid.set_font_size(question, 18);
        grid.set_read_only(question, true);
        grid.set_alignment(question, alignment_code_centred);
        grid.set_font_size(answer, 18);
        grid.set_alignment(answer, alignment_code_centred);
        if (k % 3 == 0)
            grid.set_text_colour(answer, colour_blue);
        if (k % 4 != 0)
            grid.set_cell_text(place.row, place.answer_column, QString::number(2 * k + k % 2));
        if (k % 2 == 1)
            grid.set_back_colour(answer, colour_red);
    }
    // A snapshot of every cell's text and format in today's layout, compared with the sheet after
    // changing to the new layout and back.
    std::vector<std::pair<QString, CellFormat>> before;
    for (int r = 0; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c)
            before.emplace_back(grid.get_cell_text(r, c), grid.sheet().format(r, c));

    const SheetLayout layout{per_row, rows};
    change_layout(grid, layout, new_title);
    QCOMPARE(grid.layout(), layout);
    QCOMPARE(grid.question_count(), 100);
    // The row count must be the new layout's pages for 100 questions times its rows per page.
    QCOMPARE(grid.row_count(), layout.pages_for(100) * layout.page_rows());
    for (int page = 0; page < layout.pages_for(100); ++page)
        QCOMPARE(grid.get_cell_text(layout.first_row_of_page(page), 0), new_title);
    const int size = layout.body_font_size();
    for (int k = 1; k <= 100; ++k) {
        const QuestionPlace place = layout.place(k);
        const CellFormat question = grid.sheet().format(place.row, place.question_column);
        const CellFormat answer = grid.sheet().format(place.row, place.answer_column);
        QCOMPARE(grid.get_cell_text(place.row, place.number_column), QString::number(k));
        QCOMPARE(grid.get_cell_text(place.row, place.question_column),
                 QStringLiteral("%1+%1=").arg(k));
        QCOMPARE(grid.get_cell_text(place.row, place.answer_column),
                 k % 4 != 0 ? QString::number(2 * k + k % 2) : QString());
        // Question and answer cells take the new layout's body size, while their read-only flag,
        // alignment and colours carry over.
        QCOMPARE(question.font_size, size);
        QVERIFY(question.read_only);
        QCOMPARE(answer.font_size, size);
        QVERIFY(!answer.read_only);
        QCOMPARE(answer.alignment, CellAlignment::centred);
        // Answers that were never coloured are expected to hold colour_black text on colour_white.
        QCOMPARE(answer.text_colour, k % 3 == 0 ? colour_blue : colour_black);
        QCOMPARE(answer.back_colour, k % 2 == 1 ? colour_red : colour_white);
    }

    // Back in the default layout every cell must match the snapshot. The only merges left are the
    // two title rows, since 100 questions take two pages.
    change_layout(grid, SheetLayout{}, title);
    QCOMPARE(grid.row_count() * grid.column_count(), int(before.size()));
    for (int r = 0; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c) {
            const auto& [text, format] = before[std::size_t(r * grid.column_count() + c)];
            QCOMPARE(grid.get_cell_text(r, c), text);
            QVERIFY2(grid.sheet().format(r, c) == format,
                     qPrintable(QStringLiteral("(%1, %2)").arg(r).arg(c)));
        }
    for (int r = 0; r < grid.row_count(); ++r)
        QCOMPARE(grid.rowHeight(r), r % 32 == 0 ? 40 : 33);
    QCOMPARE(grid.sheet().merges().size(), std::size_t(2));
}

void LayoutTest::forms_fill_pages_by_height_data() {
    QTest::addColumn<SheetLayout>("layout");
    QTest::addColumn<QList<int>>("counts");
    // A positive tenths value lays that section's questions out in columns, with rows of
    // form_row_height(tenths, body size).
    QTest::addColumn<QList<int>>("tenths"); // 0: written across
    QTest::addColumn<bool>("headed");
    QTest::newRow("plain, additions") << SheetLayout{} << QList<int>{90} << QList<int>{39} << false;
    QTest::newRow("plain, long divisions")
        << SheetLayout{2, 10} << QList<int>{25} << QList<int>{89} << false;
    QTest::newRow("across, then in columns, then across")
        << SheetLayout{} << QList<int>{40, 20, 30} << QList<int>{0, 66, 0} << true;
    QTest::newRow("tall sections, two a row")
        << SheetLayout{2, 20} << QList<int>{7, 9, 11} << QList<int>{43, 112, 39} << true;
    // Two sections without headings go through the section constructor even though nothing is
    // headed.
    QTest::newRow("shuffled") << SheetLayout{} << QList<int>{10, 10} << QList<int>{0, 66} << false;
}

// Every page's shown rows fit in its height, the next row would not, no heading ends a page, and
// the questions follow one another in rows that are shown.
void LayoutTest::forms_fill_pages_by_height() {
    QFETCH(SheetLayout, layout);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, tenths);
    QFETCH(bool, headed);
    std::vector<SectionHeading> sections;
    for (qsizetype i = 0; i < counts.size(); ++i)
        sections.push_back({QStringLiteral("第%1组").arg(i + 1), counts[i], tenths[i]});
    // Only a single unheaded section uses the count-and-tenths constructor; every other row uses
    // the section list.
    const SheetRows rows = sections.size() == 1 && !headed ? SheetRows(layout, counts[0], tenths[0])
                                                           : SheetRows(layout, sections, headed);
    WorksheetGrid grid;
    grid.set_layout(layout, title);
    lay_out_worksheet(grid, rows);
    // The room for question rows on a page is the height they have when all of them are shown at
    // the layout's normal row height.
    const int page_height = layout.question_rows * layout.question_row_height();
    for (int page = 0; page < rows.pages(); ++page) {
        int used = 0;
        int last_shown = -1;
        for (int i = 0; i < layout.question_rows; ++i) {
            const int row = layout.first_row_of_page(page) + first_question_row_in_page + i;
            const int height = rows.question_row_height(page, i);
            // A row is hidden exactly when SheetRows gives it no height.
            QCOMPARE(grid.isRowHidden(row), height == 0);
            if (height > 0) {
                QCOMPARE(grid.rowHeight(row), height);
                // Shown rows must run without gaps from the top of the page's question rows.
                QVERIFY2(last_shown == i - 1, "a hidden row between shown ones");
                last_shown = i;
            }
            used += height;
        }
        QVERIFY(used <= page_height);
        // A heading goes over with the row under it, which must not have fitted either.
        int next = rows.question_row_height(page + 1, 0);
        const int next_first = layout.first_row_of_page(page + 1) + first_question_row_in_page;
        if (headed)
            for (int s = 0; s < int(sections.size()); ++s)
                if (rows.heading_row(s) == next_first)
                    next += rows.question_row_height(page + 1, 1);
        // A page may stop short only if the next row, with its heading, would overflow, or if the
        // page has used its last or second-to-last question row.
        if (page + 1 < rows.pages())
            QVERIFY2(used + next > page_height || last_shown == layout.question_rows - 1 ||
                         last_shown == layout.question_rows - 2,
                     "a page left short");
        // No section heading may be the last shown row of a page.
        if (headed)
            for (int s = 0; s < int(sections.size()); ++s)
                QVERIFY(rows.heading_row(s) !=
                        layout.first_row_of_page(page) + first_question_row_in_page + last_shown);
    }
    int previous_row = -1;
    for (int k = 1; k <= rows.question_count(); ++k) {
        const QuestionPlace place = rows.place(k);
        QVERIFY(!grid.isRowHidden(place.row));
        // Question rows never go back up the sheet, and every question sits in a shown row.
        QVERIFY(place.row >= previous_row);
        previous_row = place.row;
        const int section = headed ? rows.section_of(k) : 0;
        // With headings, each section's own tenths decide; without them, the largest tenths value
        // decides for all questions.
        const bool in_columns =
            headed ? tenths[section] > 0 : *std::max_element(tenths.begin(), tenths.end()) > 0;
        QCOMPARE(rows.in_columns(k), in_columns);
        if (in_columns)
            QCOMPARE(grid.rowHeight(place.row),
                     form_row_height(headed ? tenths[section]
                                            : *std::max_element(tenths.begin(), tenths.end()),
                                     layout.body_font_size()));
    }
    // Laid out again, no row stays hidden that the new sheet shows.
    lay_out_worksheet(grid, 90);
    // A plain 90-question layout must show every row again, including rows the form layout had
    // hidden.
    for (int r = 0; r < grid.row_count(); ++r)
        QVERIFY(!grid.isRowHidden(r));
}

// Supplies main() for the suite; the moc include below is needed because LayoutTest is declared in
// this file.
QTEST_MAIN(LayoutTest)

#include "layout_test.moc"
