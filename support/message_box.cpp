#include "support/message_box.h"

#include <QMessageBox>

#include <utility>

namespace {
MessageHook& hook() {
    static MessageHook h;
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
