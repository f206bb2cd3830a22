/*
 * Writes a saved sheet as indented JSON and reads it back: the recipe (panel, further options,
 * sections, unit, paper settings), the sheet as the grid shows it, and the questions of sheets 2
 * to N. Each part has a *_json writer and a matching read_* reader. The readers are built on small
 * helpers that check each value's type, size and range and throw Damaged with a dotted path to the
 * field, such as "paper.layout.rows_per_page". read_sheet_file catches that and puts the
 * damaged-file caption before it. sheet_of and show_sheet move a SheetContent out of and into the
 * grid.
 */
#include "document/sheet_file.h"

#include "evaluation/question_form.h"
#include "generation/generate.h"
#include "support/text.h"
#include "worksheet/answers.h"
#include "worksheet/column_form.h"
#include "worksheet/grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

using P = PracticeOptions;

// The words each choice is written with, in the order of the choice's values.
const std::array<const char*, 3> carrying_names = {"any", "every_step", "no_step"};
const std::array<const char*, 3> division_names = {"exact", "remainder", "either"};
const std::array<const char*, 3> partial_names = {"any", "not_below_zero", "in_answer_range"};
const std::array<const char*, 3> form_names = {"result", "blank", "either"};
// Indexed by int(PaperSettings::Answers), so this order must stay none, after_each_sheet,
// all_at_end, as the enum declares them.
const std::array<const char*, 3> answers_names = {"none", "after_each_sheet", "all_at_end"};
const std::array<const char*, 2> writing_names = {"across", "columns"};

// The panel's boxes hold short texts; nothing a teacher types comes near this.
constexpr qsizetype longest_box_text = 64;
// Bounds the paper title, the sheet title, each section title and the unit. Headings may run 20
// characters longer (read_sheet).
constexpr qsizetype longest_title = 1000;
constexpr qsizetype longest_name = 200;

// ---- writing ----------------------------------------------------------------------------------

QJsonObject panel_json(const PlainConditions& panel) {
    // The ticked signs are written as one string in the order + - × ÷. For example, plus and
    // divide ticked give "+÷".
    QString operators;
    for (const auto& [on, op] : {std::pair{panel.plus, u'+'}, std::pair{panel.minus, u'-'},
                                 std::pair{panel.times, u'×'}, std::pair{panel.divide, u'÷'}})
        if (on)
            operators += QChar(op);
    // The boxes are written as the texts they hold, not as numbers. On reading, read_saved turns
    // only the question and operand counts into numbers.
    return {{"question_count", panel.question_count},
            {"operand_count", panel.operand_count},
            {"operand_low", panel.operand_low},
            {"operand_high", panel.operand_high},
            {"answer_low", panel.answer_low},
            {"answer_high", panel.answer_high},
            {"operators", operators},
            {"grading", panel.grading}};
}

// The value is used directly as an index into names, so it must lie in 0 to N-1.
template <std::size_t N> QString name_of(const std::array<const char*, N>& names, int value) {
    return QString::fromLatin1(names[std::size_t(value)]);
}

// The borrowing choice shares the carrying words, so both enums must keep the same order of
// values.
QJsonObject options_json(const P& options) {
    QJsonArray ranges;
    // An unset range is written as null and a set one as [low, high]. read_options skips the
    // nulls.
    for (const std::optional<OperandRange>& range : options.operand_ranges)
        ranges.append(range ? QJsonValue(QJsonArray{range->low, range->high}) : QJsonValue());
    return {{"carrying", name_of(carrying_names, int(options.carrying))},
            {"borrowing", name_of(carrying_names, int(options.borrowing))},
            {"division", name_of(division_names, int(options.division))},
            {"partial_results", name_of(partial_names, int(options.partial_results))},
            {"form", name_of(form_names, int(options.form))},
            {"no_repeats", options.no_repeats},
            {"reuse_when_short", options.reuse_when_short},
            {"brackets", options.brackets},
            {"ranges_per_operand", options.ranges_per_operand},
            {"operand_ranges", ranges},
            {"equal_operator_counts", options.equal_operator_counts},
            {"writing", name_of(writing_names, int(options.writing))}};
}

// question_rows is stored under "rows_per_page". read_layout reads it back under that key.
QJsonObject layout_json(const SheetLayout& layout) {
    return {{"questions_per_row", layout.questions_per_row},
            {"rows_per_page", layout.question_rows}};
}

QJsonObject sections_json(const SheetSections& sheet) {
    QJsonArray list;
    for (const Section& section : sheet.sections)
        list.append(QJsonObject{{"title", section.title},
                                {"count", section.count},
                                {"panel", panel_json(section.conditions)},
                                {"options", options_json(section.options)}});
    return {{"shuffled", sheet.shuffled}, {"list", list}};
}

QJsonObject paper_json(const PaperSettings& paper) {
    return {{"title", paper.title},
            {"name_field", paper.name_field},
            {"class_field", paper.class_field},
            {"date_field", paper.date_field},
            {"score_field", paper.score_field},
            {"copies", paper.copies},
            {"pupils", QJsonArray::fromStringList(paper.pupils)},
            {"answers", name_of(answers_names, int(paper.answers))},
            {"layout", layout_json(paper.layout)}};
}

// Only whether a heading's rows take column forms is written, not their tenths. read_sheet works
// the tenths out again from the questions.
QJsonObject sheet_json(const SheetContent& sheet) {
    QJsonArray headings;
    for (const SectionHeading& heading : sheet.rows.sections())
        headings.append(QJsonObject{{"heading", heading.text},
                                    {"count", heading.count},
                                    {"columns", heading.form_tenths > 0}});
    QJsonArray answers;
    for (const AnswerCell& cell : sheet.answers) {
        // An untouched cell (no text, not marked wrong, not filled from the answers) is written as
        // null. read_answer turns null back into a default AnswerCell.
        if (cell.text.isEmpty() && !cell.marked_wrong && !cell.from_answers) {
            answers.append(QJsonValue());
            continue;
        }
        answers.append(QJsonObject{{"text", cell.text},
                                   {"by", cell.from_answers ? "answers" : "pupil"},
                                   {"wrong", cell.marked_wrong}});
    }
    return {{"title", sheet.title},
            {"layout", layout_json(sheet.rows.layout())},
            {"sections", headings},
            {"headed", sheet.rows.headed()},
            {"columns", sheet.rows.form_tenths() > 0},
            {"count", sheet.rows.question_count()},
            {"questions", QJsonArray::fromStringList(sheet.questions)},
            {"answers", answers}};
}

// ---- reading ----------------------------------------------------------------------------------

// What is wrong with the file; thrown inside the reader and caught at its door.
struct Damaged {
    // Already holds the dotted path to the field, e.g. "“paper.copies”不是整数".
    QString reason;
};

[[noreturn]] void damaged(const QString& reason) {
    throw Damaged{reason};
}

// where ends in a dot, so "paper." and "copies" give "paper.copies".
QString path(const QString& where, const char* key) {
    return where + QLatin1String(key);
}

// Only a missing key is reported here. A null that is present passes, and the typed helpers below
// reject it because it has the wrong type.
QJsonValue field(const QJsonObject& object, const char* key, const QString& where) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        damaged(QStringLiteral("缺少“%1”").arg(path(where, key)));
    return value;
}

QJsonObject object_at(const QJsonObject& object, const char* key, const QString& where) {
    const QJsonValue value = field(object, key, where);
    if (!value.isObject())
        damaged(QStringLiteral("“%1”不是一组值").arg(path(where, key)));
    return value.toObject();
}

// The length is checked before any element is read. For example, a pupil list holding more than
// most_sheets names is rejected as a whole.
QJsonArray array_at(const QJsonObject& object, const char* key, const QString& where,
                    qsizetype most) {
    const QJsonValue value = field(object, key, where);
    if (!value.isArray())
        damaged(QStringLiteral("“%1”不是一列值").arg(path(where, key)));
    const QJsonArray array = value.toArray();
    if (array.size() > most)
        damaged(QStringLiteral("“%1”有%2项，最多%3项")
                    .arg(path(where, key))
                    .arg(array.size())
                    .arg(most));
    return array;
}

QString text_at(const QJsonObject& object, const char* key, const QString& where,
                qsizetype longest) {
    const QJsonValue value = field(object, key, where);
    if (!value.isString())
        damaged(QStringLiteral("“%1”不是文字").arg(path(where, key)));
    const QString text = value.toString();
    if (text.size() > longest)
        damaged(QStringLiteral("“%1”太长").arg(path(where, key)));
    return text;
}

bool flag_at(const QJsonObject& object, const char* key, const QString& where) {
    const QJsonValue value = field(object, key, where);
    if (!value.isBool())
        damaged(QStringLiteral("“%1”不是true或false").arg(path(where, key)));
    return value.toBool();
}

// The type is checked before the value is trusted, so the -1e300 fallback for non-numbers is never
// range-checked. The integer test compares the number with its floor, so 2.5 fails. The cast to
// int comes only after the range check, so it always fits. A caller passing INT_MIN and INT_MAX
// rejects only values outside int.
int whole_value(const QJsonValue& value, const QString& name, int low, int high) {
    const double number = value.toDouble(-1e300);
    if (!value.isDouble() || number != std::floor(number))
        damaged(QStringLiteral("“%1”不是整数").arg(name));
    if (number < low || number > high)
        damaged(
            QStringLiteral("“%1”的值%2不在%3至%4之间").arg(name).arg(number).arg(low).arg(high));
    return int(number);
}

int whole_at(const QJsonObject& object, const char* key, const QString& where, int low, int high) {
    return whole_value(field(object, key, where), path(where, key), low, high);
}

// Returns the index of the matching word, which the caller casts to its enum. A null entry in
// names never matches. Since damaged never returns, no return follows the loop.
template <std::size_t N>
int choice_at(const QJsonObject& object, const char* key, const QString& where,
              const std::array<const char*, N>& names) {
    const QString chosen = text_at(object, key, where, 40);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] != nullptr && chosen == QLatin1String(names[i]))
            return int(i);
    damaged(QStringLiteral("“%1”的值“%2”不是可选的值").arg(path(where, key), chosen));
}

// The six boxes are read as raw texts no longer than longest_box_text.
PlainConditions read_panel(const QJsonObject& object, const QString& where) {
    PlainConditions panel;
    panel.question_count = text_at(object, "question_count", where, longest_box_text);
    panel.operand_count = text_at(object, "operand_count", where, longest_box_text);
    panel.operand_low = text_at(object, "operand_low", where, longest_box_text);
    panel.operand_high = text_at(object, "operand_high", where, longest_box_text);
    panel.answer_low = text_at(object, "answer_low", where, longest_box_text);
    panel.answer_high = text_at(object, "answer_high", where, longest_box_text);
    // At most four signs, each one of + - × ÷. Each flag is set by presence, so "++" sets only
    // plus and an empty string sets none. Neither case is reported here.
    const QString operators = text_at(object, "operators", where, 4);
    for (const QChar op : operators) {
        if (!QStringView(u"+-×÷").contains(op))
            damaged(QStringLiteral("“%1operators”里有未知的运算符“%2”").arg(where, op));
    }
    panel.plus = operators.contains(u'+');
    panel.minus = operators.contains(u'-');
    panel.times = operators.contains(u'×');
    panel.divide = operators.contains(u'÷');
    panel.grading = flag_at(object, "grading", where);
    return panel;
}

P read_options(const QJsonObject& object, const QString& where) {
    P options;
    options.carrying = P::Carrying(choice_at(object, "carrying", where, carrying_names));
    options.borrowing = P::Borrowing(choice_at(object, "borrowing", where, carrying_names));
    options.division = P::Division(choice_at(object, "division", where, division_names));
    options.partial_results =
        P::PartialResults(choice_at(object, "partial_results", where, partial_names));
    options.form = P::Form(choice_at(object, "form", where, form_names));
    options.no_repeats = flag_at(object, "no_repeats", where);
    // reuse_when_short is forced off when no_repeats is on, so a file cannot turn both on.
    options.reuse_when_short = flag_at(object, "reuse_when_short", where) && !options.no_repeats;
    options.brackets = flag_at(object, "brackets", where);
    options.ranges_per_operand = flag_at(object, "ranges_per_operand", where);
    // At most most_operands entries. A null entry leaves that operand's range unset.
    const QJsonArray ranges = array_at(object, "operand_ranges", where, most_operands);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        if (ranges[i].isNull())
            continue;
        const QString name = QStringLiteral("%1operand_ranges[%2]").arg(where).arg(i);
        const QJsonArray ends = ranges[i].toArray();
        // A non-array entry gives an empty ends array, so it is rejected either way. The ends may
        // be any int.
        if (!ranges[i].isArray() || ends.size() != 2)
            damaged(QStringLiteral("“%1”不是两个数").arg(name));
        options.operand_ranges[std::size_t(i)] =
            OperandRange{whole_value(ends[0], name, INT_MIN, INT_MAX),
                         whole_value(ends[1], name, INT_MIN, INT_MAX)};
    }
    options.equal_operator_counts = flag_at(object, "equal_operator_counts", where);
    options.writing = P::Writing(choice_at(object, "writing", where, writing_names));
    return options;
}

// rows_per_page must lie in 10 to 30 and also be one of SheetLayout::row_choices.
SheetLayout read_layout(const QJsonObject& object, const QString& where) {
    SheetLayout layout;
    layout.questions_per_row = whole_at(object, "questions_per_row", where, 2, 3);
    layout.question_rows = whole_at(object, "rows_per_page", where, 10, 30);
    if (std::find(std::begin(SheetLayout::row_choices), std::end(SheetLayout::row_choices),
                  layout.question_rows) == std::end(SheetLayout::row_choices))
        damaged(QStringLiteral("“%1rows_per_page”的值%2不是可选的行数")
                    .arg(where)
                    .arg(layout.question_rows));
    return layout;
}

// Each entry is read through the paths "sections.list[i].panel." and "sections.list[i].options.".
// The braced list is evaluated left to right, so a bad panel is reported before a bad count or
// title.
SheetSections read_sections(const QJsonObject& object) {
    const QString where = QStringLiteral("sections.");
    SheetSections sheet;
    sheet.shuffled = flag_at(object, "shuffled", where);
    const QJsonArray list = array_at(object, "list", where, most_sections);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = QStringLiteral("sections.list[%1].").arg(i);
        if (!list[i].isObject())
            damaged(QStringLiteral("“sections.list[%1]”不是一组值").arg(i));
        const QJsonObject section = list[i].toObject();
        sheet.sections.push_back({read_panel(object_at(section, "panel", at), at + "panel."),
                                  read_options(object_at(section, "options", at), at + "options."),
                                  whole_at(section, "count", at, 1, most_section_questions),
                                  text_at(section, "title", at, longest_title)});
    }
    return sheet;
}

PaperSettings read_paper(const QJsonObject& object) {
    const QString where = QStringLiteral("paper.");
    PaperSettings paper;
    paper.title = text_at(object, "title", where, longest_title);
    paper.name_field = flag_at(object, "name_field", where);
    paper.class_field = flag_at(object, "class_field", where);
    paper.date_field = flag_at(object, "date_field", where);
    paper.score_field = flag_at(object, "score_field", where);
    paper.copies = whole_at(object, "copies", where, 1, PaperSettings::most_sheets);
    // Each name must look as pupil_names leaves it: a non-blank string with no outer spaces, no
    // newline and at most longest_name characters. For example, " A" is rejected. Names are
    // counted from 1 in the reason.
    const QJsonArray pupils = array_at(object, "pupils", where, PaperSettings::most_sheets);
    for (qsizetype i = 0; i < pupils.size(); ++i) {
        const QString name = pupils[i].toString();
        if (!pupils[i].isString() || name.trimmed().isEmpty() || name != name.trimmed() ||
            name.size() > longest_name || name.contains(u'\n'))
            damaged(QStringLiteral("学生名单的第%1个名字不对").arg(i + 1));
        paper.pupils << name;
    }
    paper.answers = PaperSettings::Answers(choice_at(object, "answers", where, answers_names));
    paper.layout = read_layout(object_at(object, "layout", where), where + "layout.");
    return paper;
}

// Questions as a sheet holds them: empty where the pool ran dry, else texts the question reader
// reads. sheet names the sheet in the reason, where it is not the one in the grid.
QStringList read_questions(const QJsonArray& array, const QString& sheet) {
    // An empty text stands for a place where the pool ran dry and is kept as it is. Any other text
    // must be readable by read_question_form. At most its first 40 characters appear in the
    // reason.
    QStringList questions;
    questions.reserve(array.size());
    for (qsizetype k = 0; k < array.size(); ++k) {
        const QJsonValue value = array[k];
        const QString question = value.toString();
        if (!value.isString() || (!question.isEmpty() && !read_question_form(question)))
            damaged(QStringLiteral("%1第%2题“%3”不是能读的题目")
                        .arg(sheet)
                        .arg(k + 1)
                        .arg(question.left(40)));
        questions << question;
    }
    return questions;
}

// The three values follow AnswerCell's order: text, from_answers (the word "answers", index 1),
// then marked_wrong, as sheet_of fills them.
AnswerCell read_answer(const QJsonValue& value, qsizetype k) {
    if (value.isNull())
        return {};
    const QString where = QStringLiteral("sheet.answers[%1].").arg(k);
    if (!value.isObject())
        damaged(QStringLiteral("“sheet.answers[%1]”不是一组值").arg(k));
    const QJsonObject cell = value.toObject();
    static const std::array<const char*, 2> by_names = {"pupil", "answers"};
    return {text_at(cell, "text", where, longest_box_text),
            choice_at(cell, "by", where, by_names) == 1, flag_at(cell, "wrong", where)};
}

// The rows' forms are worked out from the questions, as the generation works them out, so that a
// file cannot make a row too short for its forms.
SheetContent read_sheet(const QJsonObject& object) {
    const QString where = QStringLiteral("sheet.");
    SheetContent sheet;
    sheet.title = text_at(object, "title", where, longest_title);
    const SheetLayout layout = read_layout(object_at(object, "layout", where), where + "layout.");
    // count may be 0. The questions and answers arrays below must each hold exactly count entries.
    const int count = whole_at(object, "count", where, 0, largest_question_count);
    const bool columns = flag_at(object, "columns", where);
    const QJsonArray headings = array_at(object, "sections", where, most_sections);
    std::vector<SectionHeading> sections;
    std::vector<bool> sections_in_columns;
    int counted = 0;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QString at = QStringLiteral("sheet.sections[%1].").arg(i);
        // A heading that is not an object reads as an empty one, so it is reported by its missing
        // "heading".
        const QJsonObject heading = headings[i].toObject();
        sections.push_back({text_at(heading, "heading", at, longest_title + 20),
                            whole_at(heading, "count", at, 1, most_section_questions)});
        sections_in_columns.push_back(flag_at(heading, "columns", at));
        counted += sections.back().count;
    }
    // With sections, their counts must add up to count. For example, sections of 10 and 15 need
    // count 25. With no sections, nothing is summed.
    if (!sections.empty() && counted != count)
        damaged(QStringLiteral("题目数%1与各题组的题数之和%2不符").arg(count).arg(counted));
    const QJsonArray questions = array_at(object, "questions", where, largest_question_count);
    const QJsonArray answers = array_at(object, "answers", where, largest_question_count);
    if (questions.size() != count || answers.size() != count)
        damaged(QStringLiteral("卷子上应有%1道题").arg(count));
    sheet.questions = read_questions(questions, {});
    // Without sections, columns alone decides whether the rows get the tallest form of the whole
    // sheet or no column form.
    if (sections.empty()) {
        sheet.rows =
            SheetRows(layout, count, columns ? tallest_form_tenths(sheet.questions, 0, count) : 0);
    } else {
        // "headed" is read only when there are sections. A headed sheet sizes each column section
        // from its own questions: with sections of 10 and 15, the second is sized from questions
        // 10 to 24, since first is then 10. An unheaded sheet gives every column section the
        // tallest form of the whole sheet.
        const bool headed = flag_at(object, "headed", where);
        int first = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (sections_in_columns[i])
                sections[i].form_tenths =
                    headed ? tallest_form_tenths(sheet.questions, first, sections[i].count)
                           : tallest_form_tenths(sheet.questions, 0, count);
            first += sections[i].count;
        }
        sheet.rows = SheetRows(layout, sections, headed);
    }
    for (qsizetype k = 0; k < answers.size(); ++k)
        sheet.answers.push_back(read_answer(answers[k], k));
    return sheet;
}

// Entries are numbered from 2 in reasons, since sheet 1 is the one held under "sheet". Each entry
// is bounded and checked like the sheet's own questions.
std::vector<QStringList> read_class_set(const QJsonArray& sheets) {
    std::vector<QStringList> class_set;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (!sheets[i].isArray() || sheets[i].toArray().size() > largest_question_count)
            damaged(QStringLiteral("第%1份不是一列题目").arg(i + 2));
        class_set.push_back(
            read_questions(sheets[i].toArray(), QStringLiteral("第%1份").arg(i + 2)));
    }
    return class_set;
}

// The parts are read in a fixed order, so the first damaged part is the one reported.
SavedSheet read_saved(const QJsonObject& root) {
    SavedSheet saved;
    saved.recipe.panel = read_panel(object_at(root, "panel", {}), QStringLiteral("panel."));
    // The question count must come out of text_to_int between 1 and largest_question_count. The
    // operand count must lie between fewest_operands and most_operands.
    const int questions = text_to_int(saved.recipe.panel.question_count);
    if (questions < 1 || questions > largest_question_count)
        damaged(QStringLiteral("题目数量“%1”不在1至%2之间")
                    .arg(saved.recipe.panel.question_count)
                    .arg(largest_question_count));
    const int operands = text_to_int(saved.recipe.panel.operand_count);
    if (operands < fewest_operands || operands > most_operands)
        damaged(QStringLiteral("运算元数“%1”不在2至5之间").arg(saved.recipe.panel.operand_count));
    saved.recipe.options = read_options(object_at(root, "options", {}), QStringLiteral("options."));
    saved.recipe.sections = read_sections(object_at(root, "sections", {}));
    saved.recipe.unit = text_at(root, "unit", {}, longest_title);
    saved.recipe.paper = read_paper(object_at(root, "paper", {}));
    saved.sheet = read_sheet(object_at(root, "sheet", {}));
    saved.class_set =
        read_class_set(array_at(root, "class_set", {}, PaperSettings::most_sheets - 1));
    // An empty class set is accepted. Otherwise it must hold one list per sheet after the first.
    // For example, 30 pupils need 29 lists.
    if (!saved.class_set.empty() &&
        int(saved.class_set.size()) != saved.recipe.paper.sheet_count() - 1)
        damaged(QStringLiteral("印%1份，存了%2份的题目")
                    .arg(saved.recipe.paper.sheet_count())
                    .arg(saved.class_set.size() + 1));
    return saved;
}

// Puts the damaged-file caption before the reason, for every failure found after the file was
// recognised.
SheetFileError damaged_file(const QString& reason) {
    return {QStringLiteral("文件已损坏：") + reason};
}

} // namespace

// Each sheet of the class set is written as a plain array of its question texts. The format and
// version keys are what read_sheet_file checks first.
QByteArray write_sheet_file(const SavedSheet& saved) {
    QJsonArray class_set;
    for (const QStringList& sheet : saved.class_set)
        class_set.append(QJsonArray::fromStringList(sheet));
    const SheetRecipe& recipe = saved.recipe;
    const QJsonObject root{{"format", sheet_file_format},
                           {"version", sheet_file_version},
                           {"panel", panel_json(recipe.panel)},
                           {"options", options_json(recipe.options)},
                           {"sections", sections_json(recipe.sections)},
                           {"unit", recipe.unit},
                           {"paper", paper_json(recipe.paper)},
                           {"sheet", sheet_json(saved.sheet)},
                           {"class_set", class_set}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A file that does not even begin as JSON is not ours; one that does but breaks off is damaged.
std::variant<SavedSheet, SheetFileError> read_sheet_file(const QByteArray& bytes) {
    // The size is checked before parsing, so an oversized file is never handed to the JSON parser.
    if (bytes.size() > largest_sheet_file)
        return SheetFileError{QStringLiteral("文件太大（超过64 MB），不是Morvane练习卷")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // error.offset is the byte near which parsing stopped, quoted in the reason.
    if (error.error != QJsonParseError::NoError) {
        if (!bytes.trimmed().startsWith('{'))
            return SheetFileError{QStringLiteral("不是Morvane练习卷")};
        return damaged_file(QStringLiteral("内容不完整或有误（第%1个字节附近）").arg(error.offset));
    }
    const QJsonObject root = document.object();
    // A top-level array reads as an empty object here, so it fails the format test and is not
    // recognised as a sheet file.
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != sheet_file_format)
        return SheetFileError{QStringLiteral("不是Morvane练习卷")};
    // The version must be a whole number of at least 1. A version above sheet_file_version gets
    // its own message naming both versions. Any version up to it is read by the same reader.
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != std::floor(version.toDouble()))
        return damaged_file(QStringLiteral("版本号不对"));
    if (version.toDouble() > sheet_file_version)
        return SheetFileError{
            QStringLiteral("这个文件由较新版本的Morvane保存（文件版本%1，这个Morvane能读版本%2）")
                .arg(version.toDouble())
                .arg(sheet_file_version)};
    // Only Damaged is caught and turned into an error. Any other exception passes to the caller.
    try {
        return read_saved(root);
    } catch (const Damaged& wrong) {
        return damaged_file(wrong.reason);
    }
}

// Returns the 1-based number of the first non-empty question that read_question_form cannot read,
// or nullopt when every question is readable or empty.
std::optional<int> first_unreadable_question(const SheetContent& sheet) {
    for (int k = 1; k <= int(sheet.questions.size()); ++k) {
        const QString& question = sheet.questions[k - 1];
        if (!question.isEmpty() && !read_question_form(question))
            return k;
    }
    return std::nullopt;
}

// Walks the question numbers 1 to count through grid.place. A place whose answer cell the model
// does not hold gives an empty question and a default answer, the same forms the reader accepts. A
// red background is read back as marked wrong.
SheetContent sheet_of(const WorksheetGrid& grid) {
    SheetContent sheet;
    sheet.rows = grid.rows();
    sheet.title = grid.title();
    const WorksheetModel& model = grid.sheet();
    for (int k = 1; k <= sheet.rows.question_count(); ++k) {
        const QuestionPlace place = grid.place(k);
        if (!model.contains(place.row, place.answer_column)) {
            sheet.questions << QString();
            sheet.answers.emplace_back();
            continue;
        }
        const CellFormat& format = model.format(place.row, place.answer_column);
        sheet.questions << model.text(place.row, place.question_column);
        sheet.answers.push_back({model.text(place.row, place.answer_column), format.from_answers,
                                 format.back_colour == colour_red});
    }
    return sheet;
}

// The batch lives for the whole function, so the layout, questions and answers are written within
// it. The layout is set first because write_sheet places the questions by the rows of that layout.
// The answers follow, by 1-based question number.
void show_sheet(WorksheetGrid& grid, const SheetContent& sheet) {
    GridBatch batch(grid);
    grid.set_layout(sheet.rows.layout(), sheet.title);
    write_sheet(grid, sheet.questions, sheet.rows);
    for (int k = 1; k <= int(sheet.answers.size()); ++k) {
        const AnswerCell& cell = sheet.answers[std::size_t(k - 1)];
        write_answer(grid, k, cell.text, cell.from_answers, cell.marked_wrong);
    }
}
