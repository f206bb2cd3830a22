#include "app/sheet_document.h"

#include "app/action_reports.h"
#include "app/generation_progress.h"
#include "generation/generate.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <algorithm>
#include <optional>
#include <utility>

SheetDocument::SheetDocument(WorksheetGrid& grid, const PaperSettings& paper,
                             const ClassSetSource& source, ClassSet& class_set, QWidget* window)
    : grid_(grid), paper_(paper), source_(source), class_set_(class_set), window_(window) {}

SheetDocument::~SheetDocument() = default;

bool SheetDocument::prepare() {
    return draw_class_set(class_set_, source_, window_);
}

namespace {

bool short_sheet(const GenerationResult& result) {
    return result.placed < result.asked;
}

// The other sheets of plain sheets, or nothing when the user stopped the drawing.
std::optional<std::vector<QStringList>> draw_plain_sheets(const ClassSetSource& source, int others,
                                                          BuildProgress& progress) {
    std::vector<DrawnSheet> sheets = draw_sheets(source.panel, source.options, others, progress);
    if (int(sheets.size()) < others || sheets.back().result.why_short == ShortReason::cancelled)
        return std::nullopt;
    const auto first_short = std::find_if(
        sheets.begin(), sheets.end(), [](const DrawnSheet& s) { return short_sheet(s.result); });
    if (first_short != sheets.end())
        report_short_sheet(int(first_short - sheets.begin()) + 2, first_short->result);
    std::vector<QStringList> questions;
    for (DrawnSheet& sheet : sheets)
        questions.push_back(std::move(sheet.questions));
    return questions;
}

std::optional<std::vector<QStringList>>
draw_sheets_of_sections(const ClassSetSource& source, int others, BuildProgress& progress) {
    std::vector<DrawnSections> sheets = draw_section_sheets(source.sections, others, progress);
    if (int(sheets.size()) < others || sheets.back().cancelled())
        return std::nullopt;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const auto& results = sheets[i].results;
        if (std::any_of(results.begin(), results.end(), short_sheet)) {
            report_short_sections(int(i) + 2, source.sections, results);
            break;
        }
    }
    std::vector<QStringList> questions;
    for (DrawnSections& sheet : sheets)
        questions.push_back(std::move(sheet.questions));
    return questions;
}

} // namespace

bool draw_class_set(ClassSet& class_set, const ClassSetSource& source, QWidget* window) {
    const int others = source.sheets - 1;
    if (others < 1 || class_set.holds_for(source))
        return true;
    std::optional<std::vector<QStringList>> drawn;
    {
        GenerationProgressDialog progress(window);
        drawn = source.sections.empty() ? draw_plain_sheets(source, others, progress)
                                        : draw_sheets_of_sections(source, others, progress);
    }
    if (!drawn)
        return false;
    class_set.keep(source, std::move(*drawn));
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
        return class_set_.sheets()[std::size_t(sheet - 2)];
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
    const SheetSections& sections = source_.sections;
    if (sections.empty())
        return rows_of_plain_sheet(paper_.layout, questions_of(sheet),
                                   written_in_columns(source_.panel, source_.options));
    return rows_of_sections(paper_.layout, sections, questions_of(sheet));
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
        // A graded sheet printed alone, as it stands, shows its score.
        const bool scored = score_ && sheet == 1 && paper_.sheet_count() == 1 &&
                            paper_.answers == PaperSettings::Answers::none;
        fields << HeaderField{QStringLiteral("得分"), scored ? QString::number(*score_) : QString(),
                              QStringLiteral(" / %1").arg(asked)};
    }
    return fields;
}
