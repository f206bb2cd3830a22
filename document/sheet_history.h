#pragma once

#include "document/class_set.h"
#include "document/sheet_file.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <QUndoCommand>

#include <functional>
#include <optional>

// What undo puts back: the grid (questions, answers, entries, marks, its rows and title), the
// recipe, the class set, the file the window shows, and what the last grading found and when the
// pupil began typing.
struct SheetState {
    WorksheetGrid::Snapshot grid;
    SheetRecipe recipe;
    ClassSet class_set;
    // The file the window saves to, kept only by the step that opened a file: "另存为" is not
    // undone, and undoing another action keeps the file it was saved to.
    std::optional<QString> file_path;
    std::optional<Grading> grading;
    std::optional<qint64> first_entry_ms;
};

// One change of the sheet that "撤销" takes back, named for the action ("答案"). It keeps the state
// before the action; undone, it keeps the state after, so that a redo puts it back.
class SheetChange final : public QUndoCommand {
  public:
    using Capture = std::function<SheetState()>;
    using Restore = std::function<void(const SheetState&)>;

    SheetChange(const QString& action, SheetState before, Capture capture, Restore restore);

    void undo() override;
    void redo() override;

  private:
    SheetState before_;
    std::optional<SheetState> after_;
    Capture capture_;
    Restore restore_;
};
