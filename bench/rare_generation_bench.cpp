// The rarest conditions a teacher might set on purpose, on the real window (not shown): three
// operands, only "÷", operands 0 to 1000, answers 0 to 20, 100000 questions. Measures how long
// the progress dialog takes to come up and how many questions a second the generation makes
// until Cancel is clicked in it. Beside it stands its floor from the same run (bench/floors.h):
// the same draws judged by integer arithmetic, with text only for what is kept, without a window.
// Run by hand (see bench/README.md).

#include "app/main_window.h"
#include "bench/floors.h"
#include "bench/measure.h"
#include "generation/generation_conditions.h"
#include "support/message_box.h"
#include "support/random.h"
#include "worksheet/grid.h"
#include "worksheet/layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Notes when the progress dialog is first shown and clicks its Cancel a while later.
class DialogClock : public QObject {
  public:
    DialogClock(const QElapsedTimer& clock, qint64 run_ms) : clock_(clock), run_ms_(run_ms) {
        qApp->installEventFilter(this);
    }
    ~DialogClock() override { qApp->removeEventFilter(this); }

    qint64 shown_ms = -1;
    qint64 cancelled_ms = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog && event->type() == QEvent::Show && shown_ms < 0) {
            shown_ms = clock_.elapsed();
            QTimer::singleShot(int(run_ms_), dialog, [this, dialog] {
                cancelled_ms = clock_.elapsed();
                dialog->findChild<QPushButton*>()->click();
            });
        }
        return false;
    }

  private:
    const QElapsedTimer& clock_;
    qint64 run_ms_;
};

int placed_questions(WorksheetGrid& grid) {
    int placed = 0;
    for (int k = 1; k <= 100000; ++k) {
        const QuestionPlace place = question_place(k);
        placed += grid.get_cell_text(place.row, place.question_column).isEmpty() ? 0 : 1;
    }
    return placed;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const qint64 run_ms = 4000;
    set_message_hook([](const QString&) {});
    MainWindow window;
    window.on_created();
    window.findChild<QLineEdit*>("编辑框_题目数量")->setText("100000");
    window.findChild<QLineEdit*>("编辑框_运算元数")->setText("3");
    window.findChild<QLineEdit*>("编辑框_参数范围_大")->setText("1000");
    window.findChild<QCheckBox*>("选择框_加")->setChecked(false);
    window.findChild<QCheckBox*>("选择框_除")->setChecked(true);

    std::vector<double> shown;
    std::vector<double> rates;
    for (int run = 0; run < runs; ++run) {
        seed_random(1000 + run);
        QElapsedTimer clock;
        DialogClock dialog(clock, run_ms);
        clock.start();
        window.findChild<QAbstractButton*>("按钮_生成题目")->click();
        const int placed = placed_questions(window.grid());
        shown.push_back(double(dialog.shown_ms));
        rates.push_back(placed * 1000.0 / double(dialog.cancelled_ms));
        std::printf("run %d: dialog after %lld ms, %d questions in %lld ms\n", run + 1,
                    static_cast<long long>(dialog.shown_ms), placed,
                    static_cast<long long>(dialog.cancelled_ms));
    }
    PlainConditions rare;
    rare.question_count = QStringLiteral("1000");
    rare.operand_high = QStringLiteral("1000");
    rare.plus = false;
    rare.divide = true;
    std::vector<double> floor_rates;
    for (int run = 0; run < runs; ++run) {
        seed_random(1000 + run);
        QElapsedTimer clock;
        clock.start();
        const qsizetype made =
            floors::triple_sample(read_generation_conditions(rare), {u'÷'}).size();
        floor_rates.push_back(double(made) * 1e9 / double(clock.nsecsElapsed()));
    }
    std::printf("three operands, only ÷, operands 0 to 1000: dialog shown after %.0f ms (median), "
                "%.0f questions a second (median); floor %.0f questions a second, ratio %.2f\n",
                bench::median(shown), bench::median(rates), bench::median(floor_rates),
                bench::median(floor_rates) / bench::median(rates));
    return 0;
}
