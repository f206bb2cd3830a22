#pragma once

#include "worksheet/layout.h"

#include <QString>
#include <QStringList>

// What a teacher asks of the paper: the title, the fields of the header line, how many different
// sheets print at once or one for each pupil named, answer pages, and the layout of the sheet.
// Each default is today's sheet. The window holds the settings for the run; nothing is saved.
struct PaperSettings {
    enum class Answers { none, after_each_sheet, all_at_end };
    static constexpr int most_sheets = 200;

    QString title = default_sheet_title;
    bool name_field = false;
    bool class_field = false;
    bool date_field = false;
    bool score_field = false;
    int copies = 1;
    // One sheet for each, in this order, the name written in its "姓名" field.
    QStringList pupils;
    Answers answers = Answers::none;
    SheetLayout layout;

    int sheet_count() const { return pupils.isEmpty() ? copies : int(pupils.size()); }

    bool operator==(const PaperSettings&) const = default;
};

// The names of a list typed one to a line: spaces trimmed, blank lines left out.
QStringList pupil_names(const QString& list);

// The settings that differ from the defaults, in a few words each, joined by " · ", as the window
// lists them below the conditions in force. Empty at the defaults.
QString paper_summary(const PaperSettings& settings);
