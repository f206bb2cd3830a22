#include "app/sheet_document.h"

#include "app/action_reports.h"
#include "app/generation_progress.h"
#include "generation/generate.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <algorithm>

SheetDocument::SheetDocument(WorksheetGrid& grid, const PaperSettings& paper,
                             const ConditionsView& conditions, const PracticeOptions& options,
                             const SheetSections& sections, QWidget* window)
    : grid_(grid), paper_(paper), conditions_(conditions), options_(options), sections_(sections),
      window_(window) {}

SheetDocument::~SheetDocument() = default;

bool SheetDocument::prepare() {
    if (prepared_)
        return true;
    const int others = paper_.sheet_count() - 1;
    if (others > 0 && !draw_other_sheets(others))
        return false;
    prepared_ = true;
    return true;
}

// The first short sheet is told, as a generation tells it.
bool SheetDocument::draw_other_sheets(int others) {
    GenerationProgressDialog progress(window_);
    if (!sections_.empty()) {
        std::vector<DrawnSections> sheets = draw_section_sheets(sections_, others, progress);
        if (int(sheets.size()) < others || sheets.back().cancelled())
            return false;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const auto& results = sheets[i].results;
            if (std::any_of(results.begin(), results.end(),
                            [](const GenerationResult& r) { return r.placed < r.asked; })) {
                report_short_sections(int(i) + 2, sections_, results);
                break;
            }
        }
        for (DrawnSections& sheet : sheets)
            drawn_.push_back(std::move(sheet.questions));
        return true;
    }
    std::vector<DrawnSheet> sheets = draw_sheets(conditions_, options_, others, progress);
    if (int(sheets.size()) < others || sheets.back().result.why_short == ShortReason::cancelled)
        return false;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].result.placed < sheets[i].result.asked) {
            report_short_sheet(int(i) + 2, sheets[i].result);
            break;
        }
    }
    for (DrawnSheet& sheet : sheets)
        drawn_.push_back(std::move(sheet.questions));
    return true;
}

int SheetDocument::part_count() const {
    const int sheets = paper_.sheet_count();
    return paper_.answers == PaperSettings::Answers::none ? sheets : 2 * sheets;
}

// Parts run sheet by sheet; answer pages follow each sheet or come after every sheet. One sheet
// alone prints the grid as it stands; in a class set or beside its key, sheet 1 is a pupil's copy
// like the others, its questions without the answers written to look it over, a pupil's entries
// or the marks of grading.
PrintPart SheetDocument::part(int index) {
    const int sheets = paper_.sheet_count();
    int sheet = index + 1;
    bool answers = false;
    if (paper_.answers == PaperSettings::Answers::after_each_sheet) {
        sheet = index / 2 + 1;
        answers = index % 2 == 1;
    } else if (paper_.answers == PaperSettings::Answers::all_at_end && index >= sheets) {
        sheet = index - sheets + 1;
        answers = true;
    }
    const WorksheetGrid* table = &grid_;
    const QStringList questions = questions_of(sheet);
    if (part_count() > 1) {
        if (!made_)
            made_ = std::make_unique<WorksheetGrid>();
        made_->set_layout(paper_.layout,
                          answers ? paper_.title + QStringLiteral("（答案）") : paper_.title);
        write_sheet(*made_, questions, rows_of(sheet).in_layout(paper_.layout));
        if (answers)
            answer_or_grade(*made_, int(questions.size()), false);
        table = made_.get();
    }
    return {table, table->layout().page_rows(), header_of(sheet, questions, answers), sheet,
            sheets};
}

QStringList SheetDocument::questions_of(int sheet) const {
    if (sheet > 1)
        return drawn_[std::size_t(sheet - 2)];
    QStringList questions;
    for (int k = 1; k <= grid_.question_count(); ++k) {
        const QuestionPlace place = grid_.place(k);
        questions << grid_.get_cell_text(place.row, place.question_column);
    }
    return questions;
}

// Sheet 1 is laid out as the grid is, with its sections if it has any; the others as they were
// drawn.
SheetRows SheetDocument::rows_of(int sheet) const {
    if (sheet == 1)
        return grid_.rows();
    if (sections_.empty())
        return SheetRows(paper_.layout, int(drawn_[std::size_t(sheet - 2)].size()));
    return SheetRows(paper_.layout, section_headings(sections_), !sections_.shuffled);
}

// The fields ticked, in their order; a pupil's name brings the name field even unticked. An answer
// page is matched to its pupil by the name alone; the blanks are the pupil's to fill.
QList<HeaderField> SheetDocument::header_of(int sheet, const QStringList& questions,
                                            bool answers) const {
    const bool named = !paper_.pupils.isEmpty();
    const HeaderField name{
        QStringLiteral("姓名"), named ? paper_.pupils[sheet - 1] : QString(), {}};
    if (answers)
        return named ? QList<HeaderField>{name} : QList<HeaderField>{};
    QList<HeaderField> fields;
    if (paper_.name_field || named)
        fields << name;
    if (paper_.class_field)
        fields << HeaderField{QStringLiteral("班级"), {}, {}};
    if (paper_.date_field)
        fields << HeaderField{QStringLiteral("日期"), {}, {}};
    if (paper_.score_field) {
        const auto asked = std::count_if(questions.begin(), questions.end(),
                                         [](const QString& q) { return !q.isEmpty(); });
        fields << HeaderField{QStringLiteral("得分"), {}, QStringLiteral(" / %1").arg(asked)};
    }
    return fields;
}
