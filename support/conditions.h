#pragma once

#include <QString>

// The largest question count a worksheet may hold: 1,112 pages of 90. The question count box
// refuses more when it is left, and a generation never lays out more, however the box got its
// text.
inline constexpr int largest_question_count = 100000;

// The generation conditions as the panel shows them at this moment. The main window implements
// it over its live controls; tests implement it over a plain struct. Texts are handed out as
// they stand: each reader turns them into numbers with text_to_int when it needs them.
class ConditionsView {
  public:
    virtual ~ConditionsView() = default;

    virtual QString question_count_text() const = 0;
    virtual QString operand_count_text() const = 0;
    virtual QString operand_low_text() const = 0;
    virtual QString operand_high_text() const = 0;
    virtual QString answer_low_text() const = 0;
    virtual QString answer_high_text() const = 0;
    virtual bool plus_ticked() const = 0;
    virtual bool minus_ticked() const = 0;
    virtual bool times_ticked() const = 0;
    virtual bool divide_ticked() const = 0;
    virtual bool grading_ticked() const = 0;
};

// The panel's initial state, for tests and tools that run without a window.
struct PlainConditions final : ConditionsView {
    // The boxes' texts, and the operators ticked among "+-×÷".
    static PlainConditions of(const QString& operand_low, const QString& operand_high,
                              const QString& answer_low, const QString& answer_high,
                              const QString& ticked, const QString& question_count) {
        PlainConditions c;
        c.operand_low = operand_low;
        c.operand_high = operand_high;
        c.answer_low = answer_low;
        c.answer_high = answer_high;
        c.question_count = question_count;
        c.plus = ticked.contains(u'+');
        c.minus = ticked.contains(u'-');
        c.times = ticked.contains(u'×');
        c.divide = ticked.contains(u'÷');
        return c;
    }

    // What a panel shows at this moment, kept.
    static PlainConditions copy_of(const ConditionsView& panel) {
        PlainConditions c;
        c.question_count = panel.question_count_text();
        c.operand_count = panel.operand_count_text();
        c.operand_low = panel.operand_low_text();
        c.operand_high = panel.operand_high_text();
        c.answer_low = panel.answer_low_text();
        c.answer_high = panel.answer_high_text();
        c.plus = panel.plus_ticked();
        c.minus = panel.minus_ticked();
        c.times = panel.times_ticked();
        c.divide = panel.divide_ticked();
        c.grading = panel.grading_ticked();
        return c;
    }

    bool operator==(const PlainConditions& o) const {
        return question_count == o.question_count && operand_count == o.operand_count &&
               operand_low == o.operand_low && operand_high == o.operand_high &&
               answer_low == o.answer_low && answer_high == o.answer_high && plus == o.plus &&
               minus == o.minus && times == o.times && divide == o.divide && grading == o.grading;
    }

    QString question_count = QStringLiteral("90");
    QString operand_count = QStringLiteral("2");
    QString operand_low = QStringLiteral("0");
    QString operand_high = QStringLiteral("20");
    QString answer_low = QStringLiteral("0");
    QString answer_high = QStringLiteral("20");
    bool plus = true;
    bool minus = false;
    bool times = false;
    bool divide = false;
    bool grading = false;

    QString question_count_text() const override { return question_count; }
    QString operand_count_text() const override { return operand_count; }
    QString operand_low_text() const override { return operand_low; }
    QString operand_high_text() const override { return operand_high; }
    QString answer_low_text() const override { return answer_low; }
    QString answer_high_text() const override { return answer_high; }
    bool plus_ticked() const override { return plus; }
    bool minus_ticked() const override { return minus; }
    bool times_ticked() const override { return times; }
    bool divide_ticked() const override { return divide; }
    bool grading_ticked() const override { return grading; }
};

// Whether two panels ask for the same questions: the same operand count, ranges and operators,
// whatever their question counts and grading boxes.
inline bool same_conditions(const PlainConditions& a, const PlainConditions& b) {
    PlainConditions c = b;
    c.question_count = a.question_count;
    c.grading = a.grading;
    return a == c;
}
