#pragma once

#include "generation/build_progress.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// What the user sees of a long generation: once building the pool has taken half a second, a
// modal progress dialog over the window with how many of the questions exist so far and "取消",
// which stops the build. A quick generation shows nothing.
class GenerationProgressDialog final : public BuildProgress {
  public:
    static constexpr int delay_ms = 500;

    explicit GenerationProgressDialog(QWidget* parent);
    ~GenerationProgressDialog() override;
    GenerationProgressDialog(const GenerationProgressDialog&) = delete;
    GenerationProgressDialog& operator=(const GenerationProgressDialog&) = delete;

    bool go_on(int made, int asked) override;

  private:
    void show_dialog(int asked);

    QWidget* parent_;
    QElapsedTimer since_start_;
    QElapsedTimer since_update_;
    std::unique_ptr<QProgressDialog> dialog_;
};
