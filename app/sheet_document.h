#pragma once

#include "app/paper_settings.h"
#include "generation/practice_options.h"
#include "generation/sections.h"
#include "printing/print_document.h"
#include "support/conditions.h"

#include <QStringList>

#include <memory>
#include <vector>

class QWidget;
class WorksheetGrid;

// The sheets a print, a preview or an export puts on paper, as the 卷面 settings ask: the sheet in
// the grid (as it stands when it prints alone, else its questions only), then the other sheets
// drawn anew under the same conditions and options (or from the same sections, each with its
// headings) when the job gets ready, each with its header line, and the answer pages after each
// sheet or all at the end. An answer page is its sheet laid out again with every answer written as
// the answer action writes it, without the pupil's entries or marks, its title followed by
// "（答案）", and of the header line only the pupil's name. One sheet is made at a time, when its
// part is asked for.
class SheetDocument final : public PrintDocument {
  public:
    SheetDocument(WorksheetGrid& grid, const PaperSettings& paper, const ConditionsView& conditions,
                  const PracticeOptions& options, const SheetSections& sections, QWidget* window);
    ~SheetDocument() override;

    // Draws the other sheets, with the generation's progress dialog; false when the user stopped
    // it. A sheet that came out short is told once, as a generation tells it.
    bool prepare() override;
    int part_count() const override;
    PrintPart part(int index) override;
    QString title() const override { return paper_.title; }

  private:
    bool draw_other_sheets(int others);
    QStringList questions_of(int sheet) const;
    SheetRows rows_of(int sheet) const;
    QList<HeaderField> header_of(int sheet, const QStringList& questions, bool answers) const;

    WorksheetGrid& grid_;
    PaperSettings paper_;
    const ConditionsView& conditions_;
    PracticeOptions options_;
    SheetSections sections_;
    QWidget* window_;
    bool prepared_ = false;
    // The questions of sheets 2 to N.
    std::vector<QStringList> drawn_;
    // The sheet made for the part asked for last, laid out anew for each: a grid is far dearer to
    // make than to lay out.
    std::unique_ptr<WorksheetGrid> made_;
};
