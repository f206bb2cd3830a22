#pragma once

// Floors: bare loops that do the least each measured task needs, timed in the same run beside
// the program's own figure, so that a figure means something on a shared machine whose speed
// changes from day to day. A floor makes the same random draws as the program (the draws are
// part of the task) but judges candidates by plain integer arithmetic, keeps its sheet in one
// vector of cells, and announces each change to the view once.

#include "generation/generation_conditions.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPrinter;
class QTableView;

namespace floors {

// Every pair of the operand range once per operator, with the pair builders' acceptance.
QStringList pair_enumerate(const GenerationConditions& conditions, const QList<QChar>& operators);

// The draws of the pair sampler, with its quotas and acceptance; a text only for a pair kept.
QStringList pair_sample(const GenerationConditions& conditions, const QList<QChar>& operators);

// The draws of the three-operand sampler, judged by integer arithmetic (× and ÷ first, exact
// division); a text only for a candidate kept. attempts counts the candidates drawn.
QStringList triple_sample(const GenerationConditions& conditions, const QList<QChar>& operators,
                          long long* attempts = nullptr);

// A question text read by a bare scanner and valued by integer arithmetic (× and ÷ first, exact
// division), -1 where it has no value: what valuing a question needs at the least.
int plain_value(const QString& question);

// A sheet in one vector of cells (text, and a word of format), nine columns.
class BareSheet final : public QAbstractTableModel {
  public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Pages of 32 rows for count questions: every cell emptied, titles, headings and numbers
    // written; spans and title heights on the view. The rows and the cells are announced once.
    void lay_out(QTableView& view, int count);
    // The first count question cells take texts picked at random out of pool (taken out by
    // swapping with the last), as the generate action does. One change announced.
    void fill(QStringList pool, int count);
    // The texts, in order, into the first question cells. One change announced.
    void write_questions(const QStringList& texts);
    // The answer walk: each question valued by the evaluator, the value written, or compared with
    // the answer cell and the cell's colour set. One change announced.
    void answer(int count, bool grading);

    // What a pupil wrote into the answer cell of question k.
    void put_answer(int k, const QString& text);

    const QString& text(int row, int column) const;

  private:
    struct Cell {
        QString text;
        unsigned format = 0;
    };
    Cell& at(int row, int column) { return cells_[std::size_t(row) * 9 + std::size_t(column)]; }

    int rows_ = 0;
    std::vector<Cell> cells_;
};

// Prints the view's sheet onto printer: its rows scaled to the paper's width between margins of
// 4 mm, cut into pages by the row heights, each cell's background, text and border, the page
// number in the footer. Read through the model's text and colours alone, with the two fonts of
// the sheet set by hand. Returns the number of pages.
int print_bare(const QTableView& view, QPrinter& printer, QPainter& painter);

} // namespace floors
