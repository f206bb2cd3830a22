#include "printing/printing_progress.h"

#include <QProgressDialog>

namespace {
constexpr int update_interval_ms = 50;
} // namespace

PageProgress::PageProgress(const QString& title, int pages, QWidget* parent) {
    if (pages < pages_worth_a_dialog)
        return;
    dialog_ =
        std::make_unique<QProgressDialog>(QString(), QStringLiteral("取消"), 0, pages, parent);
    dialog_->setObjectName(QStringLiteral("进度框_打印"));
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
}

PageProgress::~PageProgress() = default;

// The dialog lays itself out and paints at each step, and Cancel is heard only then: a step
// every 50 ms moves the count smoothly and answers at once, where a step at every page took a
// tenth of an export's time.
bool PageProgress::done(int pages) {
    if (!dialog_)
        return false;
    if (pages < dialog_->maximum() && since_update_.isValid() &&
        since_update_.elapsed() < update_interval_ms)
        return dialog_->wasCanceled();
    since_update_.start();
    dialog_->setLabelText(
        QStringLiteral("正在生成第 %1 页，共 %2 页…").arg(pages).arg(dialog_->maximum()));
    dialog_->setValue(pages);
    return dialog_->wasCanceled();
}
