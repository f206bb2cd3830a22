#pragma once

#include <QList>
#include <QString>

#include <utility>

class QTableView;

// One field of the line at the head of a printed page: the caption, "：", and a ruled blank to
// write on, with what is already written there (a pupil's name) and what follows it (" / 90").
struct HeaderField {
    QString caption;
    QString filled;
    QString suffix;

    bool operator==(const HeaderField&) const = default;
};

// A table to print, cut into blocks of rows: each block (a page of the worksheet) begins a
// printed page. The header line is printed at the head of each of its pages. When several sheets
// print, sheet counts them from 1 of sheet_count; the pages of a run of parts of the same sheet
// are numbered among themselves. With one sheet, sheet_count is 1 and every page of the job
// counts together.
struct PrintPart {
    const QTableView* table = nullptr;
    int block_rows = 0; // 0: the whole table is one block
    QList<HeaderField> header;
    int sheet = 1;
    int sheet_count = 1;
};

// What a print, a preview or an export puts on paper: a list of parts, made one at a time when
// asked for, so that a job of many sheets holds one sheet's pages at a time. Making a part may
// take a while; the part lives until the next is asked for.
class PrintDocument {
  public:
    virtual ~PrintDocument() = default;

    // Gets the document ready before its first page is drawn, once, after the print or save
    // dialog and before the drawing: false when the user stopped it there.
    virtual bool prepare() { return true; }
    virtual int part_count() const = 0;
    virtual PrintPart part(int index) = 0;
    // The title the document carries (the PDF's title).
    virtual QString title() const = 0;
};

// One table on its own, cut into blocks of block_rows rows, without a header line.
class TableDocument final : public PrintDocument {
  public:
    TableDocument(const QTableView& table, int block_rows, QString title = {})
        : table_(table), block_rows_(block_rows), title_(std::move(title)) {}

    int part_count() const override { return 1; }
    PrintPart part(int) override { return {&table_, block_rows_, {}, 1, 1}; }
    QString title() const override { return title_; }

  private:
    const QTableView& table_;
    int block_rows_;
    QString title_;
};
