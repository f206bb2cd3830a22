#include "generation/question_draw.h"

#include "support/random.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr int word_bits = 64;

// Position of the k-th set bit (k from 1) of a word that has at least k of them: a byte at a
// time, then a bit at a time.
int kth_set_bit(std::uint64_t word, int k) {
    int position = 0;
    for (int in_byte = std::popcount(word & 0xFFu); in_byte < k;
         in_byte = std::popcount(word & 0xFFu)) {
        k -= in_byte;
        word >>= 8;
        position += 8;
    }
    for (;; word >>= 1, ++position) {
        if ((word & 1u) != 0 && --k == 0)
            return position;
    }
}

} // namespace

QuestionDraw::QuestionDraw(QStringList* pool)
    : pool_(pool), size_(pool ? pool->size() : 0), remaining_(size_) {
    const std::size_t words = static_cast<std::size_t>((size_ + word_bits - 1) / word_bits);
    words_.assign(words, ~std::uint64_t{0});
    if (size_ % word_bits != 0)
        words_.back() = (std::uint64_t{1} << (size_ % word_bits)) - 1;
    counts_.assign(words + 1, 0);
    for (std::size_t w = 1; w <= words; ++w) {
        counts_[w] += std::popcount(words_[w - 1]);
        const std::size_t parent = w + (w & (~w + 1));
        if (parent <= words)
            counts_[parent] += counts_[w];
    }
    highest_step_ = words == 0 ? 0 : std::bit_floor(words);
}

QuestionDraw::~QuestionDraw() {
    if (pool_ == nullptr || remaining_ == size_)
        return;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size_; ++i) {
        if (left(i))
            (*pool_)[kept++] = std::move((*pool_)[i]);
    }
    pool_->resize(kept);
}

QString QuestionDraw::draw_question() {
    if (remaining_ == 0)
        return QString();
    const qsizetype index = take_kth_left(random_between(1, static_cast<int>(remaining_)));
    // The entry leaves the pool when the draw ends, so its text can move out now.
    return std::move((*pool_)[index]);
}

// Walks down the tree from the widest stretch, passing every stretch of words that ends before
// the k-th entry left; the word after the last one passed holds it.
qsizetype QuestionDraw::take_kth_left(int k) {
    std::size_t passed = 0;
    for (std::size_t step = highest_step_; step > 0; step /= 2) {
        const std::size_t next = passed + step;
        if (next < counts_.size() && counts_[next] < k) {
            passed = next;
            k -= counts_[next];
        }
    }
    std::uint64_t& word = words_[passed];
    const int bit = kth_set_bit(word, k);
    word &= ~(std::uint64_t{1} << bit);
    for (std::size_t w = passed + 1; w < counts_.size(); w += w & (~w + 1))
        --counts_[w];
    --remaining_;
    return static_cast<qsizetype>(passed) * word_bits + bit;
}

bool QuestionDraw::left(qsizetype index) const {
    return (words_[static_cast<std::size_t>(index / word_bits)] >> (index % word_bits) & 1u) != 0;
}

// A round begins with an entry other than the one the last round ended with: swapping its first
// entry with a later one keeps every neighbour within the round different.
QStringList draw_in_rounds(const QStringList& pool, int count) {
    QStringList questions;
    questions.reserve(count);
    QStringList round = pool;
    const int n = int(pool.size());
    while (n > 0 && questions.size() < count) {
        for (int left = n; left > 1; --left)
            round.swapItemsAt(left - 1, random_between(1, left) - 1);
        if (n > 1 && !questions.isEmpty() && round.front() == questions.back())
            round.swapItemsAt(0, random_between(2, n) - 1);
        const int take = int(std::min<qsizetype>(n, count - questions.size()));
        questions.append(round.mid(0, take));
    }
    return questions;
}
