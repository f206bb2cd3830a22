#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the program other than a message box runs through here: the print
// dialog, the preview window and its own dialogs, the dialog of further conditions. While a hook
// is set it receives the dialog instead of exec() and answers whether the dialog was accepted,
// so a test can answer it and go on at once.
using ModalDialogHook = std::function<bool(QDialog& dialog)>;
void set_modal_dialog_hook(ModalDialogHook hook);
bool run_modal_dialog(QDialog& dialog);
