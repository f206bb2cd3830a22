#include "generation/question_draw.h"

#include "support/random.h"

#include <utility>

QuestionDraw::QuestionDraw(QStringList* pool)
    : pool_(pool), size_(pool ? pool->size() : 0), remaining_(size_),
      counts_(static_cast<std::size_t>(size_ + 1), 1), taken_(static_cast<std::size_t>(size_)) {
    counts_[0] = 0;
    for (qsizetype i = 1; i <= size_; ++i) {
        const qsizetype parent = i + (i & -i);
        if (parent <= size_)
            counts_[static_cast<std::size_t>(parent)] += counts_[static_cast<std::size_t>(i)];
    }
    while (highest_step_ * 2 <= size_)
        highest_step_ = highest_step_ == 0 ? 1 : highest_step_ * 2;
}

QuestionDraw::~QuestionDraw() {
    if (pool_ == nullptr || remaining_ == size_)
        return;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size_; ++i) {
        if (!taken_[static_cast<std::size_t>(i)])
            (*pool_)[kept++] = std::move((*pool_)[i]);
    }
    pool_->resize(kept);
}

QString QuestionDraw::draw_question() {
    if (remaining_ == 0)
        return QString();
    const qsizetype k = random_between(1, static_cast<int>(remaining_));
    const qsizetype index = index_of_kth_left(k);
    mark_taken(index);
    // The entry leaves the pool when the draw ends, so its text can move out now.
    return std::move((*pool_)[index]);
}

// Walks down the tree from the widest stretch, skipping every stretch that ends before the k-th
// entry left.
qsizetype QuestionDraw::index_of_kth_left(qsizetype k) const {
    qsizetype position = 0;
    for (qsizetype step = highest_step_; step > 0; step /= 2) {
        const qsizetype next = position + step;
        if (next <= size_ && counts_[static_cast<std::size_t>(next)] < k) {
            position = next;
            k -= counts_[static_cast<std::size_t>(next)];
        }
    }
    return position;
}

void QuestionDraw::mark_taken(qsizetype index) {
    taken_[static_cast<std::size_t>(index)] = true;
    --remaining_;
    for (qsizetype i = index + 1; i <= size_; i += i & -i)
        --counts_[static_cast<std::size_t>(i)];
}
