/*
 * Sends each modal dialog either to a test's hook or to exec(), and builds the button row that
 * settings dialogs share. The hook lives in a function-local static, so once it is set it answers
 * every later run_modal_dialog call until an empty hook replaces it. settings_buttons parents the
 * box to the dialog and wires accept, reject and the restore callback, with the dialog as each
 * connection's context.
 */
#include "support/modal_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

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

QDialogButtonBox* settings_buttons(QDialog& dialog, const std::function<void()>& restore_defaults) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("按钮_确定"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("按钮_取消"));
    QPushButton* restore =
        buttons->addButton(QStringLiteral("恢复默认"), QDialogButtonBox::ResetRole);
    restore->setObjectName(QStringLiteral("按钮_恢复默认"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(restore, &QPushButton::clicked, &dialog, restore_defaults);
    return buttons;
}
