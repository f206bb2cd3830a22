#pragma once

#include <functional>

class QDialog;
class QPrintDialog;

// Every modal dialog of printing runs through here: the print dialog, the preview window and
// the preview's own dialogs. While a hook is set it receives the dialog instead of exec() and
// answers whether the dialog was accepted, so a test can answer it and return at once.
using PrintDialogHook = std::function<bool(QDialog& dialog)>;
void set_print_dialog_hook(PrintDialogHook hook);
bool run_print_dialog(QDialog& dialog);

// The print dialog with the choices a sheet allows: no page range, no page set, no selection,
// no file.
void restrict_print_dialog(QPrintDialog& dialog);
