#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Takes the questions of a sheet out of a pool at random. Each draw picks k, a random integer
// between 1 and the number of entries left, and hands out the k-th entry left in pool order, as
// taking entry k out of the list and closing the gap would. Closing the gap costs O(n) a draw,
// O(Q²) a sheet; here a count of the entries left in each stretch of the pool (a Fenwick tree)
// finds the k-th in O(log n), and the drawn entries leave the pool together when the draw ends.
// From then on the pool holds the entries not drawn, in their order.
class QuestionDraw {
  public:
    // No pool: every draw gives the empty text.
    explicit QuestionDraw(QStringList* pool);
    ~QuestionDraw();
    QuestionDraw(const QuestionDraw&) = delete;
    QuestionDraw& operator=(const QuestionDraw&) = delete;

    // A question taken out of the pool, or the empty text when none is left. Each draw that
    // finds an entry makes exactly one random draw.
    QString draw_question();
    qsizetype remaining() const { return remaining_; }

  private:
    qsizetype index_of_kth_left(qsizetype k) const;
    void mark_taken(qsizetype index);

    QStringList* pool_;
    qsizetype size_;
    qsizetype remaining_;
    qsizetype highest_step_ = 0;
    // 1-based: counts_[i] is the number of entries left among the i & -i entries ending at i.
    std::vector<qsizetype> counts_;
    std::vector<bool> taken_;
};
