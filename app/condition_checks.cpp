/*
 * Tidies and checks the panel's two count boxes; an out-of-range value gets a message and then a
 * fixed value.
 */
#include "app/condition_checks.h"

#include "support/message_box.h"
#include "support/text.h"

#include <QLineEdit>

void tidy_integer_box(QLineEdit& box) {
    const QString tidied = tidied_integer_text(box.text());
    if (tidied != box.text())
        box.setText(tidied);
}

void check_question_count(QLineEdit& box) {
    const int count = text_to_int(box.text());
    if (count < 1)
        show_message(QStringLiteral("题目数量不能小于1"));
    else if (count > largest_question_count)
        show_message(QStringLiteral("题目数量不能大于%1").arg(largest_question_count));
    else
        return;
    // Reached only after one of the two messages, so 0 and a count above largest_question_count
    // both end as 90.
    box.setText(QStringLiteral("90"));
}

void check_operand_count(QLineEdit& box) {
    const int count = text_to_int(box.text());
    if (count >= 2 && count <= 5)
        return;
    show_message(QStringLiteral("只支持2到5"));
    box.setText(QStringLiteral("2"));
}
