/*
 * Turns the results of generating and printing into what the user is told. The generation reports
 * compare placed with asked and stay silent when the sheet is full. The section reports gather one
 * line per short section through short_sections. The print and export reports pick their message
 * from the outcome. Each short message ends with the reason from short_reason_text in brackets.
 */
#include "app/action_reports.h"

#include "generation/generate.h"
#include "generation/sections.h"
#include "printing/print_job.h"
#include "support/message_box.h"

#include <QDir>

namespace {

// Both too_few_admitted and none leave the switch for the general text after it, as does any
// reason the switch does not name.
QString short_reason_text(ShortReason reason) {
    switch (reason) {
    case ShortReason::operand_count_unsupported:
        return QStringLiteral("只能生成2到5个运算元的题目");
    case ShortReason::no_operator:
        return QStringLiteral("没有选择运算符");
    case ShortReason::no_drawable_operand:
        return QStringLiteral("参数范围内没有不小于0的数");
    case ShortReason::cancelled:
        return QStringLiteral("生成已取消");
    case ShortReason::too_few_distinct:
        return QStringLiteral("条件允许的不重复的题目不足");
    case ShortReason::too_few_admitted:
    case ShortReason::none:
        break;
    }
    return QStringLiteral("条件允许的题目不足");
}

} // namespace

void report_generation(const GenerationResult& result) {
    // placed at or above asked means nothing is missing; with asked 90 and placed 72 the message
    // reads 只生成了72道题, followed by the reason.
    if (result.placed >= result.asked)
        return;
    show_message(QStringLiteral("只生成了%1道题，其余题目为空（%2）")
                     .arg(result.placed)
                     .arg(short_reason_text(result.why_short)));
}

void report_short_sheet(int sheet, const GenerationResult& result) {
    show_message(QStringLiteral("第%1份只生成了%2道题，其余题目为空（%3）")
                     .arg(sheet)
                     .arg(result.placed)
                     .arg(short_reason_text(result.why_short)));
}

namespace {

// "第2组 20以内的退位减法：只生成了12道，条件允许的题目不足", for every short section.
QStringList short_sections(const SheetSections& sheet,
                           const std::vector<GenerationResult>& results) {
    QStringList lines;
    // Goes only as far as the shorter of results and sheet.sections, so a results vector of
    // another length never indexes past the titles; sections are numbered from 1.
    for (std::size_t i = 0; i < results.size() && i < sheet.sections.size(); ++i) {
        const GenerationResult& result = results[i];
        if (result.placed >= result.asked)
            continue;
        lines << QStringLiteral("第%1组 %2：只生成了%3道，%4")
                     .arg(i + 1)
                     .arg(sheet.sections[i].title)
                     .arg(result.placed)
                     .arg(short_reason_text(result.why_short));
    }
    return lines;
}

} // namespace

void report_sections(const SheetSections& sheet, const std::vector<GenerationResult>& results) {
    const QStringList lines = short_sections(sheet, results);
    if (!lines.isEmpty())
        show_message(lines.join(u'\n'));
}

void report_short_sections(int sheet, const SheetSections& sections,
                           const std::vector<GenerationResult>& results) {
    const QStringList lines = short_sections(sections, results);
    if (!lines.isEmpty())
        show_message(QStringLiteral("第%1份：\n").arg(sheet) + lines.join(u'\n'));
}

void report_printing(const PrintResult& result) {
    switch (result.outcome) {
    case PrintOutcome::printed:
    // A cancelled print gets no word, like a finished one.
    case PrintOutcome::cancelled:
        return;
    case PrintOutcome::no_printer:
        show_error(QStringLiteral("没有可用的打印机，无法打印。"));
        return;
    case PrintOutcome::failed:
        show_error(result.reason.isEmpty()
                       ? QStringLiteral("打印时出错，打印未完成。")
                       : QStringLiteral("打印时出错，打印未完成：%1").arg(result.reason));
        return;
    }
}

void report_export(const PrintResult& result, const QString& path) {
    // Only failed and no_printer bring a box; both are told as a PDF that could not be written,
    // with the path in the platform's separators.
    if (result.outcome != PrintOutcome::failed && result.outcome != PrintOutcome::no_printer)
        return;
    const QString file = QDir::toNativeSeparators(path);
    show_error(result.reason.isEmpty()
                   ? QStringLiteral("无法写入PDF文件“%1”。").arg(file)
                   : QStringLiteral("无法写入PDF文件“%1”：%2。").arg(file, result.reason));
}
