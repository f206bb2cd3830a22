/*
 * Shows information, error and confirmation boxes, all application-modal, unless a hook is set. A
 * message hook receives the text of both information and error messages in place of a box. A
 * question hook answers confirmations in place of the user. Each hook lives in a function-local
 * static, so it exists before its first use.
 */
#include "support/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}

QuestionHook& question_hook() {
    static QuestionHook h;
    return h;
}

void show_box(const QString& text, const QString& caption, QMessageBox::Icon icon) {
    if (hook()) {
        hook()(text);
        return;
    }
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
} // namespace

void set_message_hook(MessageHook h) {
    hook() = std::move(h);
}

void show_message(const QString& text) {
    show_box(text, QStringLiteral("信息："), QMessageBox::NoIcon);
}

void show_error(const QString& text) {
    show_box(text, QStringLiteral("错误"), QMessageBox::Critical);
}

void set_question_hook(QuestionHook h) {
    question_hook() = std::move(h);
}

bool ask_to_confirm(const QString& text, const QString& yes_text) {
    if (question_hook())
        return question_hook()(text);
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("请确认"));
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    QPushButton* yes = box.addButton(yes_text, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Cancel is the default button, so pressing Enter refuses. Only a click on the yes_text button
    // returns true.
    box.setDefaultButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == yes;
}
