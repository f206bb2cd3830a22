// Times saving and opening a class set of 200 sheets of 90 questions with the pupils' names:
// the sheet file written (write_sheet_file, then a QSaveFile) and read (the file read, then
// read_sheet_file, which checks every value and reads every question with the question reader),
// each beside its floor from the same run: the same texts (every question, every name, the
// title) written as JSON arrays by QJsonDocument alone into a QSaveFile, and read back from the
// file by QJsonDocument into lists of texts. Prints a Markdown table for bench/README.md and the
// file's size.
//
//     bench_sheet_file [runs, default 7]

#include "bench/measure.h"
#include "bench/side_by_side.h"
#include "document/sheet_file.h"
#include "generation/generate.h"
#include "support/random.h"
#include "worksheet/answers.h"
#include "worksheet/grid.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

// The class set: the sheet in a grid, answered, and 199 sheets more drawn as a print draws them.
SavedSheet class_of_two_hundred() {
    SavedSheet saved;
    for (int i = 1; i <= 200; ++i)
        saved.recipe.paper.pupils << QStringLiteral("学生%1").arg(i);
    saved.recipe.paper.answers = PaperSettings::Answers::after_each_sheet;
    saved.recipe.paper.name_field = true;
    WorksheetGrid grid;
    generate_questions(saved.recipe.panel, grid);
    answer_or_grade(grid, 90, false);
    saved.sheet = sheet_of(grid);
    for (const DrawnSheet& sheet : draw_sheets(saved.recipe.panel, saved.recipe.options, 199))
        saved.class_set.push_back(sheet.questions);
    return saved;
}

// The same texts as the floor writes them: the title, the names, every sheet's questions.
QJsonObject bare_texts(const SavedSheet& saved) {
    QJsonArray sheets{QJsonArray::fromStringList(saved.sheet.questions)};
    for (const QStringList& sheet : saved.class_set)
        sheets.append(QJsonArray::fromStringList(sheet));
    QJsonArray answers;
    for (const AnswerCell& answer : saved.sheet.answers)
        answers.append(answer.text);
    return {{"title", saved.recipe.paper.title},
            {"pupils", QJsonArray::fromStringList(saved.recipe.paper.pupils)},
            {"answers", answers},
            {"sheets", sheets}};
}

void write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::exit(1);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    return file.readAll();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.morvane"));
    const QString bare_path = dir.filePath(QStringLiteral("bare.json"));
    seed_random(1);
    const SavedSheet saved = class_of_two_hundred();

    std::printf("| case | program ms | floor ms | ratio | entries | note |\n");
    std::printf("|---|---|---|---|---|---|\n");
    const bench::SideBySide save = bench::time_side_by_side(
        runs,
        [&] {
            write_file(path, write_sheet_file(saved));
            return qsizetype(saved.class_set.size() + 1);
        },
        [&] {
            const QJsonObject bare = bare_texts(saved);
            write_file(bare_path, QJsonDocument(bare).toJson(QJsonDocument::Indented));
            return qsizetype(bare["sheets"].toArray().size());
        });
    bench::print_side_by_side("save: 200 sheets of 90 with names", save,
                              QStringLiteral("file %1 KB, the floor's %2 KB")
                                  .arg(QFileInfo(path).size() / 1024)
                                  .arg(QFileInfo(bare_path).size() / 1024));
    const bench::SideBySide open = bench::time_side_by_side(
        runs,
        [&] {
            const auto read = read_sheet_file(read_file(path));
            if (!std::holds_alternative<SavedSheet>(read))
                std::exit(1);
            return qsizetype(std::get<SavedSheet>(read).class_set.size() + 1);
        },
        [&] {
            const QJsonArray sheets =
                QJsonDocument::fromJson(read_file(bare_path)).object()["sheets"].toArray();
            std::vector<QStringList> questions;
            for (const QJsonValue& sheet : sheets) {
                QStringList texts;
                for (const QJsonValue& question : sheet.toArray())
                    texts << question.toString();
                questions.push_back(texts);
            }
            return qsizetype(questions.size());
        });
    bench::print_side_by_side("open: 200 sheets of 90 with names", open);
    return 0;
}
