#pragma once

#include "document/paper_settings.h"
#include "generation/practice_options.h"
#include "generation/sections.h"
#include "support/conditions.h"
#include "worksheet/layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

class WorksheetGrid;

// What makes a sheet and its paper: the panel's conditions (its six boxes, the operators and the
// grading box), the further conditions, the sections, the unit the label names, the 卷面 settings.
struct SheetRecipe {
    PlainConditions panel;
    PracticeOptions options;
    SheetSections sections;
    QString unit;
    PaperSettings paper;

    bool operator==(const SheetRecipe&) const = default;
};

// An answer cell: its text, whether the answer action wrote it or a pupil typed it, and whether
// grading marked it wrong.
struct AnswerCell {
    QString text;
    bool from_answers = false;
    bool marked_wrong = false;

    bool operator==(const AnswerCell&) const = default;
};

// The sheet in the grid: its rows (layout, count, section headings), title, every question and
// every answer cell, in the order of the numbers.
struct SheetContent {
    SheetRows rows;
    QString title;
    QStringList questions;
    std::vector<AnswerCell> answers;

    bool operator==(const SheetContent&) const = default;
};

// A sheet file's whole content: the recipe, the sheet, and the class set (the questions of sheets
// 2 to N, none where they were never drawn).
struct SavedSheet {
    SheetRecipe recipe;
    SheetContent sheet;
    std::vector<QStringList> class_set;

    bool operator==(const SavedSheet&) const = default;
};

// The file's format name and version, and the largest file read at all.
inline const QString sheet_file_format = QStringLiteral("morvane-sheet");
inline constexpr int sheet_file_version = 1;
inline constexpr qint64 largest_sheet_file = 64LL * 1024 * 1024;

// The sheet as UTF-8 JSON.
QByteArray write_sheet_file(const SavedSheet& saved);

// Why a file could not be read, in words for the user: "不是Morvane练习卷", "文件已损坏：…", or
// that a newer Morvane saved it.
struct SheetFileError {
    QString reason;
};

// Reads every value and checks it: the format and version, every count, choice and range within
// what the dialogs offer, every question readable by the question reader. A file that is not
// wholly right gives the reason and nothing else.
std::variant<SavedSheet, SheetFileError> read_sheet_file(const QByteArray& bytes);

// The number of the first question the question reader cannot read (one typed into the sheet by
// hand), if any: a file holding it could not be opened again.
std::optional<int> first_unreadable_question(const SheetContent& sheet);

// The sheet the grid shows, and the grid made to show a sheet.
SheetContent sheet_of(const WorksheetGrid& grid);
void show_sheet(WorksheetGrid& grid, const SheetContent& sheet);
