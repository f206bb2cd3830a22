#pragma once

#include "generation/build_progress.h"
#include "generation/outcome.h"
#include "generation/practice_options.h"
#include "generation/sections.h"
#include "support/conditions.h"
#include "worksheet/layout.h"

#include <QStringList>

#include <vector>

class WorksheetGrid;

// The generate action: rebuilds the operator list from the ticked boxes, has the pool builder of
// the operand count fill its pool, lays the worksheet out for the question count and writes a
// question drawn at random out of the pool into every question cell, page by page and row by
// row. A question count above largest_question_count counts as that bound. The sheet is laid out
// and filled even when the pool holds fewer questions than asked for; the rest stay empty. The
// conditions are read once, when the generation starts; a long build reports to progress, which
// can stop it, and the sheet then holds what was made. The practice options narrow the questions
// further; at their defaults the sheet is the one the conditions alone make.
GenerationResult generate_questions(const ConditionsView& conditions, WorksheetGrid& grid,
                                    BuildProgress& progress = uninterrupted_build(),
                                    const PracticeOptions& options = {});

// The questions of one sheet, in the order of their numbers (an empty text where the pool ran
// dry), and how the drawing went.
struct DrawnSheet {
    QStringList questions;
    GenerationResult result;
};

// Sheets for printing several at once: each drawn anew, from a pool of its own, under the
// conditions and options a generation would use now. progress hears of them all together; when the
// user stops them there, fewer sheets come back than asked for, or the last is short as cancelled.
std::vector<DrawnSheet> draw_sheets(const ConditionsView& conditions,
                                    const PracticeOptions& options, int sheets,
                                    BuildProgress& progress = uninterrupted_build());

// Lays the grid out for the questions, in its layout, and writes them in as a generation does.
// Returns how many cells received a question.
int write_sheet(WorksheetGrid& grid, const QStringList& questions);

// A sheet of sections, drawn: its questions in the order of their numbers (an empty text where a
// section ran dry), each section's questions on their own, and how the drawing of each section
// went, in the sections' order.
struct DrawnSections {
    QStringList questions;
    std::vector<QStringList> by_section;
    std::vector<GenerationResult> results;

    bool cancelled() const;
};

// The generate action for a sheet of sections: each section drawn under its own conditions and
// further conditions, its own count of questions (no repeats within the section where it asks for
// none), the sections one after another under their headings or, shuffled, every question in one
// random order without headings. A section that comes out short does not stop the others; when
// the user stops the generation there, the sections not yet drawn stay empty. progress hears of
// the whole sheet.
DrawnSections generate_sections(const SheetSections& sheet, WorksheetGrid& grid,
                                BuildProgress& progress = uninterrupted_build());

// Sheets of the same sections for printing several at once, each drawn anew; as draw_sheets.
std::vector<DrawnSections> draw_section_sheets(const SheetSections& sheet, int sheets,
                                               BuildProgress& progress = uninterrupted_build());

// The headings of a sheet of the sections, numbered from "一", written across.
std::vector<SectionHeading> section_headings(const SheetSections& sheet);

// The rows of a sheet of the sections holding these questions in layout: a section written in
// columns has rows as tall as its tallest form; shuffled sections are all written in columns
// where one of them is, in rows as tall as the tallest form of the sheet.
SheetRows rows_of_sections(const SheetLayout& layout, const SheetSections& sheet,
                           const QStringList& questions);
// Whether a sheet of these conditions is written in columns: "竖式" with two operands.
bool written_in_columns(const ConditionsView& conditions, const PracticeOptions& options);
// The options as the questions are written: "竖式" waits for two operands, and until then the
// questions are written across.
PracticeOptions as_written(const ConditionsView& conditions, PracticeOptions options);

// The rows of a plain sheet of these questions, written across or in columns.
SheetRows rows_of_plain_sheet(const SheetLayout& layout, const QStringList& questions,
                              bool in_columns);

// Lays the grid out for the questions of a sheet of the sections and writes them in.
int write_sheet(WorksheetGrid& grid, const QStringList& questions, const SheetSections& sheet);
// The same in rows given whole.
int write_sheet(WorksheetGrid& grid, const QStringList& questions, const SheetRows& rows);
