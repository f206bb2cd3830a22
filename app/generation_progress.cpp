#include "app/generation_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {
// Often enough that the count moves and Cancel answers at once, seldom enough to cost nothing.
constexpr int update_interval_ms = 50;
} // namespace

GenerationProgressDialog::GenerationProgressDialog(QWidget* parent) : parent_(parent) {
    since_start_.start();
}

GenerationProgressDialog::~GenerationProgressDialog() = default;

void GenerationProgressDialog::show_dialog(int asked) {
    dialog_ = std::make_unique<QProgressDialog>(QString(), QStringLiteral("取消"), 0,
                                                std::max(asked, 1), parent_);
    dialog_->setObjectName(QStringLiteral("进度框_生成题目"));
    dialog_->setWindowTitle(QStringLiteral("生成题目"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    since_update_.invalidate();
}

// The builder runs on the GUI thread, so the dialog only moves, and Cancel is only heard, when
// the events are processed here.
bool GenerationProgressDialog::go_on(int made, int asked) {
    if (!dialog_) {
        if (since_start_.elapsed() < delay_ms)
            return true;
        show_dialog(asked);
    }
    if (since_update_.isValid() && since_update_.elapsed() < update_interval_ms)
        return !dialog_->wasCanceled();
    since_update_.start();
    const int shown = std::clamp(made, 0, dialog_->maximum());
    dialog_->setLabelText(
        QStringLiteral("正在生成题目：已生成 %1 道，共 %2 道…").arg(shown).arg(asked));
    dialog_->setValue(shown);
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}
