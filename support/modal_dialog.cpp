#include "support/modal_dialog.h"

#include <QDialog>

#include <utility>

namespace {

ModalDialogHook& dialog_hook() {
    static ModalDialogHook hook;
    return hook;
}

} // namespace

void set_modal_dialog_hook(ModalDialogHook hook) {
    dialog_hook() = std::move(hook);
}

bool run_modal_dialog(QDialog& dialog) {
    if (dialog_hook())
        return dialog_hook()(dialog);
    return dialog.exec() == QDialog::Accepted;
}
