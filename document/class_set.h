#pragma once

#include "document/paper_settings.h"
#include "generation/practice_options.h"
#include "generation/sections.h"
#include "support/conditions.h"

#include <QStringList>

#include <vector>

// What the sheets 2 to N of a class set are drawn from: the panel (its grading box aside), the
// further conditions, the sections, how many sheets and the pupils' names.
struct ClassSetSource {
    PlainConditions panel;
    PracticeOptions options;
    SheetSections sections;
    int sheets = 1;
    QStringList pupils;

    ClassSetSource() = default;
    ClassSetSource(const PlainConditions& conditions, const PracticeOptions& practice,
                   const SheetSections& sheet_sections, const PaperSettings& paper)
        : panel(conditions), options(practice), sections(sheet_sections),
          sheets(paper.sheet_count()), pupils(paper.pupils) {
        panel.grading = false;
    }

    bool operator==(const ClassSetSource&) const = default;
};

// The questions of sheets 2 to N, drawn once when a print, a preview, an export or a save first
// needs them and kept while what they were drawn from stays the same, so that every one of those
// shows the same sheets. A new sheet forgets them.
class ClassSet {
  public:
    bool holds_for(const ClassSetSource& source) const { return kept_ && source_ == source; }
    const std::vector<QStringList>& sheets() const { return sheets_; }
    void keep(const ClassSetSource& source, std::vector<QStringList> sheets) {
        source_ = source;
        sheets_ = std::move(sheets);
        kept_ = true;
    }
    void forget() {
        kept_ = false;
        sheets_.clear();
    }

  private:
    bool kept_ = false;
    ClassSetSource source_;
    std::vector<QStringList> sheets_;
};
