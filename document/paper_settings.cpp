/*
 * Turns a pupil list typed one name to a line into names, and sums up in short captions the paper
 * settings that differ from the defaults.
 */
#include "document/paper_settings.h"

#include <utility>

QStringList pupil_names(const QString& list) {
    QStringList names;
    for (const QString& line : list.split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString paper_summary(const PaperSettings& settings) {
    QStringList differing;
    // The header fields are listed in this fixed order, each only when ticked.
    const std::pair<bool, const char*> fields[] = {{settings.name_field, "姓名"},
                                                   {settings.class_field, "班级"},
                                                   {settings.date_field, "日期"},
                                                   {settings.score_field, "得分"}};
    for (const auto& [ticked, caption] : fields)
        if (ticked)
            differing << QString::fromUtf8(caption);
    // A pupil list sets the sheet count, as sheet_count does, so copies is shown only when no
    // pupils are named.
    if (!settings.pupils.isEmpty())
        differing << QStringLiteral("%1名学生").arg(settings.pupils.size());
    else if (settings.copies != 1)
        differing << QStringLiteral("%1份").arg(settings.copies);
    if (settings.answers == PaperSettings::Answers::after_each_sheet)
        differing << QStringLiteral("附答案");
    else if (settings.answers == PaperSettings::Answers::all_at_end)
        differing << QStringLiteral("答案在最后");
    // Two a row and three a row can make as many a page: the row says which.
    if (!(settings.layout == default_layout))
        differing << QStringLiteral("每页%1题").arg(settings.layout.questions_per_page());
    // The per-row caption is added only when the row width differs, so a layout that changes only
    // the rows per page shows just the per-page count.
    if (settings.layout.questions_per_row != default_layout.questions_per_row)
        differing << QStringLiteral("每行%1题").arg(settings.layout.questions_per_row);
    return differing.join(QStringLiteral(" · "));
}
