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

// The floors under the practice options take them from conditions.options, one option at a time
// as the benchmarks set them, and write each rule inline: the carry and the borrow on the digits,
// the kind of division, each partial result, the coin of "either" and the blank's place, a hash
// set of the numbers for no repeats. Operands are drawn from 0 up, and the benchmarks keep them
// small enough that the evaluator's 32-bit bounds never bite. They fill a pool the caller keeps
// from run to run, emptied first with its capacity kept, as the builders fill theirs: a pool
// freed at the end of every run would have the next one fault its memory in afresh.

// The draws of the pair sampler, with its quotas, under the practice options (each operand from
// its own range where the options give each its own); a text only for a pair kept. attempts
// counts the pairs drawn.
void pair_sample_options(const GenerationConditions& conditions, const QList<QChar>& operators,
                         QStringList& pool, long long* attempts = nullptr);

// The draws of the chain builder for count operands (3 to 5): the operands, each from its own
// range where the options give each its own, then the operators, and with brackets a coin and
// then a pick among the places that keep. Judged by integer arithmetic, × and ÷ first, left to
// right, every division exact (and, by the evaluator's rules, none of 0 for three operands
// without brackets), each step kept to the options as it is done; a text only for a candidate
// kept. attempts counts the candidates drawn.
void chain_sample(const GenerationConditions& conditions, int count, const QList<QChar>& operators,
                  QStringList& pool, long long* attempts = nullptr);

// No repeats over a space small enough to list, without brackets: every candidate judged once in
// the chain builder's numbering, the kept ones' numbers listed, then taken out at random.
void chain_list(const GenerationConditions& conditions, int count, const QList<QChar>& operators,
                QStringList& pool);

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
