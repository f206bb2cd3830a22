// The reader of sheet files over any bytes: it never crashes, hangs or leaks, and what it reads is
// a sheet it would write back and read again unchanged, whose every count agrees with itself and
// whose every question the question reader reads. Seeds: files saved by the program of each kind
// (a plain sheet, sections, a class set with names and answer pages, a graded sheet).

#include "document/sheet_file.h"
#include "evaluation/question_form.h"
#include "fuzz/fuzz_text.h"

#include <QByteArray>

#include <cstdint>
#include <variant>

namespace {

bool readable(const QStringList& questions) {
    for (const QString& question : questions)
        if (!question.isEmpty() && !read_question_form(question))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = read_sheet_file(bytes);
    const auto* saved = std::get_if<SavedSheet>(&read);
    const QString text = QString::fromUtf8(bytes);
    if (saved == nullptr) {
        FUZZ_CHECK(!std::get<SheetFileError>(read).reason.isEmpty(), text, "no reason given");
        return 0;
    }
    const SheetContent& sheet = saved->sheet;
    FUZZ_CHECK(sheet.questions.size() == sheet.rows.question_count() &&
                   qsizetype(sheet.answers.size()) == sheet.rows.question_count(),
               text,
               QStringLiteral("%1 questions, %2 answers, a count of %3")
                   .arg(sheet.questions.size())
                   .arg(sheet.answers.size())
                   .arg(sheet.rows.question_count()));
    FUZZ_CHECK(readable(sheet.questions), text, "a question the reader cannot read");
    for (const QStringList& other : saved->class_set)
        FUZZ_CHECK(readable(other), text, "a question of the class set the reader cannot read");
    const PaperSettings& paper = saved->recipe.paper;
    FUZZ_CHECK(paper.sheet_count() >= 1 && paper.sheet_count() <= PaperSettings::most_sheets, text,
               QStringLiteral("%1 sheets").arg(paper.sheet_count()));
    FUZZ_CHECK(saved->class_set.empty() || int(saved->class_set.size()) == paper.sheet_count() - 1,
               text, QStringLiteral("a class set of %1").arg(saved->class_set.size()));
    FUZZ_CHECK(!(saved->recipe.options.no_repeats && saved->recipe.options.reuse_when_short), text,
               "no repeats and repeats when short at once");

    const auto again = read_sheet_file(write_sheet_file(*saved));
    const auto* reread = std::get_if<SavedSheet>(&again);
    FUZZ_CHECK(reread != nullptr, text,
               reread ? QString() : std::get<SheetFileError>(again).reason);
    FUZZ_CHECK(*reread == *saved, text, "written and read again, the sheet changed");
    return 0;
}
