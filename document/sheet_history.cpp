#include "document/sheet_history.h"

#include <utility>

SheetChange::SheetChange(const QString& action, SheetState before, Capture capture, Restore restore)
    : QUndoCommand(action), before_(std::move(before)), capture_(std::move(capture)),
      restore_(std::move(restore)) {}

void SheetChange::undo() {
    after_ = capture_();
    restore_(before_);
}

// Pushed, the action has been done already; only a redo after an undo puts the sheet back.
void SheetChange::redo() {
    if (after_)
        restore_(*after_);
}
