// The sheet file on its own: every kind of sheet written and read back whole, a sheet shown in a
// grid and taken out of it again, and a table of bad files, each refused with its reason.

#include "document/sheet_file.h"
#include "document/units.h"
#include "generation/generate.h"
#include "support/random.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <variant>

namespace {

using Change = std::function<void(QJsonObject&)>;

// Builds a section from the school unit with this name, copying its conditions and options and
// asking for count questions; the name must be one find_school_unit knows, since the result is
// dereferenced unchecked.
Section unit_section(const char* name, int count) {
    const SchoolUnit& unit = *find_school_unit(QString::fromUtf8(name));
    return {unit.conditions, unit.options, count, unit.name};
}

// A recipe with something away from its default everywhere.
SheetRecipe busy_recipe() {
    // The two sections hold 12 + 30 = 42 questions, the total the bad-file rows below expect.
    // Operand range 4 is stored with its low end above its high end, and the title holds quotes
    // and a line break, so the round trip must keep these exactly as written.
    SheetRecipe recipe;
    recipe.panel = PlainConditions::of("-5", "30", "0", "60", "+-÷", "45");
    recipe.panel.operand_count = QStringLiteral("3");
    recipe.panel.grading = true;
    recipe.options.carrying = PracticeOptions::Carrying::no_step;
    recipe.options.division = PracticeOptions::Division::either;
    recipe.options.form = PracticeOptions::Form::either;
    recipe.options.brackets = true;
    recipe.options.ranges_per_operand = true;
    recipe.options.operand_ranges[1] = OperandRange{-3, 12};
    recipe.options.operand_ranges[4] = OperandRange{9, 2};
    recipe.options.equal_operator_counts = true;
    recipe.sections = {{unit_section("表内乘法", 12), unit_section("有余数的除法", 30)}, true};
    recipe.unit = QStringLiteral("表内除法");
    recipe.paper.title = QStringLiteral("复习 \"引号\"\r\n20以内不进位加法");
    recipe.paper.name_field = recipe.paper.score_field = true;
    recipe.paper.pupils = {"王小明", "李华", "张三"};
    recipe.paper.copies = 7;
    recipe.paper.answers = PaperSettings::Answers::all_at_end;
    recipe.paper.layout = SheetLayout{2, 15};
    return recipe;
}

// A sheet made in a grid: generated, some answers written, some typed, some marked wrong.
SavedSheet made_sheet(const SheetRecipe& recipe, bool sections) {
    // The layout is set before anything is generated, so questions land in the places of this
    // layout. A fixed seed makes the same sheet every time the rows are built.
    WorksheetGrid grid;
    grid.set_layout(recipe.paper.layout, recipe.paper.title);
    seed_random(7);
    // Without sections, the recipe's own panel is not used: a fixed panel of 50 questions with +
    // and - from 0 to 20 is generated under the recipe's options.
    if (sections)
        generate_sections(recipe.sections, grid);
    else
        generate_questions(PlainConditions::of("0", "20", "0", "20", "+-", "50"), grid,
                           uninterrupted_build(), recipe.options);
    answer_or_grade(grid, 10, false);
    // Questions 3, 11 and 12 get a typed answer that is not a number and are flagged as not
    // written by "答案", so the file must keep typed text and its origin apart from written answers.
    for (const int k : {3, 11, 12}) {
        const QuestionPlace place = grid.place(k);
        grid.set_cell_text(place.row, place.answer_column, QStringLiteral("12a"));
        grid.set_from_answers(CellRange::cell(place.row, place.answer_column), false);
    }
    // This second pass runs over the first 12 questions after the typed answers are in, so those
    // three cells are part of what it works on.
    answer_or_grade(grid, 12, true);
    // The class set starts empty and gets one entry for each sheet after the first. Each entry has
    // three questions: one plain, one empty, one with brackets.
    SavedSheet saved{recipe, sheet_of(grid), {}};
    for (int sheet = 2; sheet <= recipe.paper.sheet_count(); ++sheet)
        saved.class_set.push_back({QStringLiteral("1+%1=").arg(sheet), QString(), "(3+4)×2="});
    return saved;
}

QByteArray with(const QByteArray& file, const Change& change) {
    // Reparses the good file, applies the change to the top-level object and writes it out again,
    // so each bad row differs from the good file only by that change.
    QJsonObject root = QJsonDocument::fromJson(file).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// Sets the value at a path of keys and indexes, "paper.copies" or "sheet.questions.3".
void set_at(QJsonObject& root, const QString& path, const QJsonValue& value) {
    // Qt's JSON containers are values, so a nested change cannot be made in place. Each level is
    // copied, its child rebuilt, and the copy returned to its parent, from the leaf back to the
    // root. For "paper.pupils.1": paper is an object key, pupils an object key, and 1 parses as an
    // integer, so it indexes the array. Any key made only of digits is always taken as an index.
    const QStringList keys = path.split(u'.');
    std::function<QJsonValue(QJsonValue, int)> rebuilt = [&](QJsonValue node, int at) {
        if (at == keys.size())
            return value;
        bool index = false;
        const int i = keys[at].toInt(&index);
        if (index) {
            QJsonArray array = node.toArray();
            array[i] = rebuilt(array[i], at + 1);
            return QJsonValue(array);
        }
        QJsonObject object = node.toObject();
        object[keys[at]] = rebuilt(object[keys[at]], at + 1);
        return QJsonValue(object);
    };
    root = rebuilt(root, 0).toObject();
}

// Only string literals are passed, so keeping the raw path pointer until the change runs is fine.
Change set(const char* path, const QJsonValue& value) {
    return [path, value](QJsonObject& root) { set_at(root, QString::fromUtf8(path), value); };
}

} // namespace

Q_DECLARE_METATYPE(Change)

class SheetFileTest : public QObject {
    Q_OBJECT
  private slots:
    void every_kind_of_sheet_reads_back_whole_data();
    void every_kind_of_sheet_reads_back_whole();
    void a_sheet_shown_in_a_grid_is_the_sheet_data();
    void a_sheet_shown_in_a_grid_is_the_sheet();
    void bad_files_are_refused_with_their_reason_data();
    void bad_files_are_refused_with_their_reason();
    void a_file_over_64_mb_is_refused_unread();
    void a_question_typed_by_hand_is_found_before_saving();
};

// The first row is a recipe left at its defaults with an empty sheet. The later rows vary
// sections, names, copies and writing in columns.
void SheetFileTest::every_kind_of_sheet_reads_back_whole_data() {
    QTest::addColumn<SavedSheet>("saved");
    QTest::newRow("the start") << SavedSheet{SheetRecipe{}, {}, {}};
    QTest::newRow("plain, answered and graded") << made_sheet(SheetRecipe{}, false);
    QTest::newRow("sections, names, class set") << made_sheet(busy_recipe(), true);
    SheetRecipe headed = busy_recipe();
    headed.sections.shuffled = false;
    headed.paper.pupils.clear();
    QTest::newRow("headed sections, seven copies") << made_sheet(headed, true);
    SheetRecipe in_columns;
    in_columns.options.writing = PracticeOptions::Writing::columns;
    QTest::newRow("plain, in columns") << made_sheet(in_columns, false);
    SheetRecipe mixed = busy_recipe();
    mixed.sections.shuffled = false;
    mixed.sections.sections[1].options.writing = PracticeOptions::Writing::columns;
    QTest::newRow("a section in columns") << made_sheet(mixed, true);
    mixed.sections.shuffled = true;
    QTest::newRow("shuffled, one in columns") << made_sheet(mixed, true);
    // Even row counts get three questions a row and odd ones two, so both widths are tried. For
    // example, 10 rows gives SheetLayout{3, 10}.
    for (const int rows : SheetLayout::row_choices) {
        SheetRecipe laid_out;
        laid_out.paper.layout = SheetLayout{rows % 2 == 0 ? 3 : 2, rows};
        QTest::addRow("layout %d", rows) << made_sheet(laid_out, false);
    }
}

void SheetFileTest::every_kind_of_sheet_reads_back_whole() {
    QFETCH(SavedSheet, saved);
    // The header is checked before reading, so the fixed format name and version 1 are tested on
    // their own. The final comparison is on the whole saved sheet.
    const QByteArray file = write_sheet_file(saved);
    const QJsonObject root = QJsonDocument::fromJson(file).object();
    QCOMPARE(root["format"].toString(), QStringLiteral("morvane-sheet"));
    QCOMPARE(root["version"].toInt(), 1);
    const auto read = read_sheet_file(file);
    const auto* error = std::get_if<SheetFileError>(&read);
    QVERIFY2(!error, error ? qPrintable(error->reason) : "");
    QVERIFY(std::get<SavedSheet>(read) == saved);
}

void SheetFileTest::a_sheet_shown_in_a_grid_is_the_sheet_data() {
    // Uses the same sheets as the round trip, so every kind of sheet is also shown in a grid.
    every_kind_of_sheet_reads_back_whole_data();
}

// Shown in a grid and taken out again, every question, answer, its origin and mark is there, in
// the grid's formats: blue for what "答案" wrote, red where grading marked.
void SheetFileTest::a_sheet_shown_in_a_grid_is_the_sheet() {
    QFETCH(SavedSheet, saved);
    WorksheetGrid grid;
    // Showing and then taking the sheet out must give it back unchanged before the formats of each
    // cell are checked.
    show_sheet(grid, saved.sheet);
    QVERIFY(sheet_of(grid) == saved.sheet);
    for (int k = 1; k <= int(saved.sheet.answers.size()); ++k) {
        const AnswerCell& answer = saved.sheet.answers[std::size_t(k - 1)];
        const QuestionPlace place = grid.place(k);
        const CellFormat& format = grid.sheet().format(place.row, place.answer_column);
        QCOMPARE(grid.sheet().format(place.row, place.question_column).in_columns,
                 saved.sheet.rows.in_columns(k));
        QCOMPARE(format.text_colour, answer.from_answers ? colour_blue : colour_black);
        QCOMPARE(format.back_colour, answer.marked_wrong ? colour_red : colour_white);
        QVERIFY(!format.read_only);
        QVERIFY(grid.sheet().format(place.row, place.question_column).read_only);
    }
}

void SheetFileTest::bad_files_are_refused_with_their_reason_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // Every row built with row is this good file with one change made, so the reason it expects
    // comes from that change alone.
    const QByteArray good = write_sheet_file(made_sheet(busy_recipe(), true));
    const auto row = [&](const char* name, const Change& change, const char* reason) {
        QTest::newRow(name) << with(good, change) << QString::fromUtf8(reason);
    };
    // The bytes hold embedded zeros, so the length of 16 is given; without it the array would stop
    // at the first zero.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << "不是Morvane练习卷";
    QTest::newRow("empty") << QByteArray() << "不是Morvane练习卷";
    // Half a valid file is no longer valid JSON, and the expected reason is that the file is
    // damaged, not that it is not a sheet.
    QTest::newRow("cut short") << good.left(good.size() / 2) << "文件已损坏：内容不完整或有误";
    QTest::newRow("another program's JSON")
        << QByteArray(R"({"format": "other", "version": 1})") << "不是Morvane练习卷";
    QTest::newRow("a list") << QByteArray("[1, 2, 3]") << "不是Morvane练习卷";
    row("newer", set("version", 2),
        "这个文件由较新版本的Morvane保存（文件版本2，这个Morvane能读版本1）");
    row(
        "no version", [](QJsonObject& root) { root.remove("version"); }, "文件已损坏：版本号不对");
    // Emptying paper removes every field in it, and the expected reason names paper.title.
    row(
        "no copies", [](QJsonObject& root) { set_at(root, "paper", QJsonObject{}); },
        "文件已损坏：缺少“paper.title”");
    row("copies 0", set("paper.copies", 0), "文件已损坏：“paper.copies”的值0不在1至200之间");
    row("copies 201", set("paper.copies", 201), "文件已损坏：“paper.copies”的值201不在1至200之间");
    row("copies 2.5", set("paper.copies", 2.5), "文件已损坏：“paper.copies”不是整数");
    row(
        "201 names",
        [](QJsonObject& root) {
            QJsonArray names;
            for (int i = 0; i < 201; ++i)
                names.append(QStringLiteral("学生%1").arg(i));
            set_at(root, "paper.pupils", names);
        },
        "文件已损坏：“paper.pupils”有201项，最多200项");
    // The index is zero-based, so pupil 1 is reported as the second name.
    row("a blank name", set("paper.pupils.1", " "), "文件已损坏：学生名单的第2个名字不对");
    row("12 rows a page", set("paper.layout.rows_per_page", 12),
        "文件已损坏：“paper.layout.rows_per_page”的值12不是可选的行数");
    row("4 a row", set("sheet.layout.questions_per_row", 4),
        "文件已损坏：“sheet.layout.questions_per_row”的值4不在2至3之间");
    row("an unknown operator", set("panel.operators", "+x"),
        "文件已损坏：“panel.operators”里有未知的运算符“x”");
    row("an unknown choice", set("options.division", "sometimes"),
        "文件已损坏：“options.division”的值“sometimes”不是可选的值");
    row("a section of none", set("sections.list.0.count", 0),
        "文件已损坏：“sections.list[0].count”的值0不在1至10000之间");
    row(
        "eleven sections",
        [](QJsonObject& root) {
            QJsonArray list;
            for (int i = 0; i < 11; ++i)
                list.append(root["sections"].toObject()["list"].toArray()[0]);
            set_at(root, "sections.list", list);
        },
        "文件已损坏：“sections.list”有11项，最多10项");
    row("an operand count of 6", set("panel.operand_count", "6"),
        "文件已损坏：运算元数“6”不在2至5之间");
    row("a question count of 0", set("panel.question_count", "0"),
        "文件已损坏：题目数量“0”不在1至100000之间");
    // Question index 4 is reported as question 5. In the class-set row below, entry 1 is the third
    // sheet, because the first sheet is the main one.
    row("a question it cannot read", set("sheet.questions.4", "3+=4"),
        "文件已损坏：第5题“3+=4”不是能读的题目");
    row("a class set question it cannot read", set("class_set.1.0", "1++1="),
        "文件已损坏：第3份第1题“1++1=”不是能读的题目");
    // The sections hold 12 + 30 = 42, so a stated count of 43 disagrees.
    row("a count that is not the sections'", set("sheet.count", 43),
        "文件已损坏：题目数43与各题组的题数之和42不符");
    row(
        "fewer questions than the count",
        [](QJsonObject& root) {
            QJsonArray questions = root["sheet"].toObject()["questions"].toArray();
            questions.removeLast();
            set_at(root, "sheet.questions", questions);
        },
        "文件已损坏：卷子上应有42道题");
    row(
        "a class set of the wrong size",
        [](QJsonObject& root) {
            // The busy recipe prints three sheets: the main sheet and two class-set entries.
            // Dropping one leaves two stored, which the reason reports.
            QJsonArray sheets = root["class_set"].toArray();
            sheets.removeLast();
            root["class_set"] = sheets;
        },
        "文件已损坏：印3份，存了2份的题目");
    row("an answer by nobody", set("sheet.answers.2.by", "teacher"),
        "文件已损坏：“sheet.answers[2].by”的值“teacher”不是可选的值");
    row("a number for a text", set("panel.operand_low", 5),
        "文件已损坏：“panel.operand_low”不是文字");
}

// The reason is the whole of what the user is told; nothing of the file is kept.
void SheetFileTest::bad_files_are_refused_with_their_reason() {
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const auto read = read_sheet_file(file);
    QVERIFY(std::holds_alternative<SheetFileError>(read));
    const QString said = std::get<SheetFileError>(read).reason;
    // Only the start of the reason is compared, so the reader may add more after it.
    QVERIFY2(said.startsWith(reason), qPrintable(said));
}

void SheetFileTest::a_file_over_64_mb_is_refused_unread() {
    const QByteArray file = write_sheet_file(made_sheet(SheetRecipe{}, false));
    QByteArray padded = file;
    // Pads with spaces up to exactly 64 × 1024 × 1024 + 1 bytes. JSON allows trailing whitespace,
    // so the size alone is what is refused. This assumes the file is smaller than the limit.
    padded.append(QByteArray(64 * 1024 * 1024 + 1 - file.size(), ' '));
    const auto read = read_sheet_file(padded);
    QVERIFY(std::holds_alternative<SheetFileError>(read));
    QCOMPARE(std::get<SheetFileError>(read).reason,
             QStringLiteral("文件太大（超过64 MB），不是Morvane练习卷"));
    // The same content a byte shorter is read.
    padded.chop(1);
    QVERIFY(std::holds_alternative<SavedSheet>(read_sheet_file(padded)));
}

void SheetFileTest::a_question_typed_by_hand_is_found_before_saving() {
    SavedSheet saved = made_sheet(SheetRecipe{}, false);
    QVERIFY(!first_unreadable_question(saved.sheet));
    // Index 6 is question 7, so the result counts questions from 1.
    saved.sheet.questions[6] = QStringLiteral("七加八");
    QCOMPARE(first_unreadable_question(saved.sheet), std::optional<int>(7));
}

// Creates the application and runs every private slot. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(SheetFileTest)
#include "sheet_file_test.moc"
