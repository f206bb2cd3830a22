#pragma once

#include "generation/practice_options.h"
#include "support/conditions.h"

#include <QString>

#include <vector>

// A sheet may hold several kinds of question, each a section: the panel's conditions as they
// stood when the section was made (their question count and grading box unused), the further
// conditions, how many questions, and the title of its heading.
struct Section {
    PlainConditions conditions;
    PracticeOptions options;
    int count = 90;
    QString title;

    bool operator==(const Section&) const = default;
};

// A sheet holds at most this many sections of at most so many questions each; together they never
// pass the largest question count of a sheet.
inline constexpr int most_sections = 10;
inline constexpr int most_section_questions = 10000;
static_assert(most_sections * most_section_questions <= largest_question_count);

// The sections of a sheet, in order, and whether their questions are shuffled together (then
// the sheet has no headings). No sections: the sheet is made from the panel.
struct SheetSections {
    std::vector<Section> sections;
    bool shuffled = false;

    bool empty() const { return sections.empty(); }
    int question_count() const {
        int count = 0;
        for (const Section& section : sections)
            count += section.count;
        return count;
    }
    bool operator==(const SheetSections&) const = default;
};
