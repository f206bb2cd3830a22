#pragma once

#include "document/class_set.h"
#include "document/paper_settings.h"
#include "printing/print_document.h"
#include "worksheet/layout.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;
class WorksheetGrid;

// The sheets a print, a preview or an export puts on paper, as the 卷面 settings ask: the sheet in
// the grid (as it stands when it prints alone, else its questions only), then the other sheets of
// the class set, each with its header line, and the answer pages after each sheet or all at the
// end. The other sheets are the class set's, drawn when the job gets ready if it holds none for
// what they are drawn from now. An answer page is its sheet laid out again with every answer
// written as the answer action writes it, without the pupil's entries or marks, its title followed
// by "（答案）", and of the header line only the pupil's name. One sheet is made at a time, when
// its part is asked for.
class SheetDocument final : public PrintDocument {
  public:
    SheetDocument(WorksheetGrid& grid, const PaperSettings& paper, const ClassSetSource& source,
                  ClassSet& class_set, QWidget* window);
    ~SheetDocument() override;

    // Draws the other sheets if the class set does not hold them, with the generation's progress
    // dialog; false when the user stopped it. A sheet that came out short is told once, as a
    // generation tells it.
    bool prepare() override;
    int part_count() const override;
    PrintPart part(int index) override;
    QString title() const override { return paper_.title; }
    // The right answers grading found on the sheet in the grid, for its "得分" field.
    void set_score(std::optional<int> right) { score_ = right; }

  private:
    QStringList questions_of(int sheet) const;
    SheetRows rows_of(int sheet) const;
    QList<HeaderField> header_of(int sheet, const QStringList& questions, bool answers) const;

    WorksheetGrid& grid_;
    PaperSettings paper_;
    ClassSetSource source_;
    ClassSet& class_set_;
    QWidget* window_;
    std::optional<int> score_;
    // The sheet made for the part asked for last, laid out anew for each: a grid is far dearer to
    // make than to lay out.
    std::unique_ptr<WorksheetGrid> made_;
};

// Makes sure the class set holds sheets 2 to N for source, drawing them with the generation's
// progress dialog over window where it does not; false when the user stopped the drawing. The
// first sheet that came out short is told, as a generation tells it.
bool draw_class_set(ClassSet& class_set, const ClassSetSource& source, QWidget* window);
