#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Takes the questions of a sheet out of a pool at random. Each draw picks k, a random integer
// between 1 and the number of entries left, and hands out the k-th entry left in pool order, as
// taking entry k out of the list and closing the gap would. Closing the gap costs O(n) a draw,
// O(Q²) a sheet; here the entries left are bits, 64 to a word, and a Fenwick tree counts the
// bits left in each stretch of words, so a draw walks down the tree to its word in O(log n) and
// picks the bit there. The drawn entries leave the pool together when the draw ends; from then on
// the pool holds the entries not drawn, in their order.
class QuestionDraw {
  public:
    // No pool: every draw gives the empty text.
    explicit QuestionDraw(QStringList* pool);
    ~QuestionDraw();
    QuestionDraw(const QuestionDraw&) = delete;
    QuestionDraw& operator=(const QuestionDraw&) = delete;

    // A question taken out of the pool, or the empty text when none is left. A draw that finds
    // an entry asks for one random integer, as the plain list's draw does.
    QString draw_question();
    qsizetype remaining() const { return remaining_; }

  private:
    qsizetype take_kth_left(int k);
    bool left(qsizetype index) const;

    QStringList* pool_;
    qsizetype size_;
    qsizetype remaining_;
    // Bit i % 64 of word i / 64 is set while entry i is in the pool.
    std::vector<std::uint64_t> words_;
    // 1-based over the words: counts_[w] is the number of entries left in the w & -w words that
    // end with word w. For the largest pool it is a few kilobytes, so the walk stays in the cache.
    std::vector<int> counts_;
    std::size_t highest_step_ = 0;
};

// A sheet of count questions out of a pool of fewer different ones: every entry once, in a random
// order, then every one again in a fresh random order, and so on, the last round cut short. No
// entry comes up twice more often than another, and where the pool holds more than one entry no
// two equal entries stand side by side, across the end of a round either.
QStringList draw_in_rounds(const QStringList& pool, int count);
