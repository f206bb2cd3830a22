#pragma once

#include <QString>

#include <functional>

// The program's one message box: the text, a single OK button, no icon, caption "信息：",
// application-modal and without an owner. Returns when the user has closed it.
void show_message(const QString& text);

// The same box for a failure the program cannot mend (no printer, a print job that failed, the
// fatal end): the error icon and the caption "错误".
void show_error(const QString& text);

// A question with two answers, yes_text and "取消", the caption "请确认", the warning icon and
// "取消" as the default: true when the user chose yes_text.
bool ask_to_confirm(const QString& text, const QString& yes_text);

// Tests answer the box here: while a hook is set it receives each text instead of a dialog.
using MessageHook = std::function<void(const QString& text)>;
void set_message_hook(MessageHook hook);

// And the question here: while a hook is set it receives each question and gives the answer.
using QuestionHook = std::function<bool(const QString& text)>;
void set_question_hook(QuestionHook hook);
