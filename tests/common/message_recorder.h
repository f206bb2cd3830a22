#pragma once

#include "support/message_box.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// While it lives, every message the program shows is recorded instead of shown; `also` runs as
// each one arrives, for tests that need to act while the message would be open.
class MessageRecorder {
  public:
    explicit MessageRecorder(std::function<void(const QString&)> also = {}) {
        set_message_hook([this, also = std::move(also)](const QString& text) {
            texts << text;
            if (also)
                also(text);
        });
    }
    ~MessageRecorder() { set_message_hook({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList texts;
};
