#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

// Every modal dialog of the program other than a message box runs through here: the print
// dialog, the preview window and its own dialogs, the dialog of further conditions. While a hook
// is set it receives the dialog instead of exec() and answers whether the dialog was accepted,
// so a test can answer it and go on at once.
using ModalDialogHook = std::function<bool(QDialog& dialog)>;
void set_modal_dialog_hook(ModalDialogHook hook);
bool run_modal_dialog(QDialog& dialog);

// The buttons of a dialog of settings: "确定" and "取消" (Qt's own, in its catalogue's words)
// accept and reject it, "恢复默认" puts the defaults back and leaves it open. Named 按钮_确定,
// 按钮_取消 and 按钮_恢复默认.
QDialogButtonBox* settings_buttons(QDialog& dialog, const std::function<void()>& restore_defaults);
