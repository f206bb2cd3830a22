#pragma once

#include <QString>

#include <optional>

class QDate;
class QWidget;

// The name a save proposes: the title, made safe for a file name, then the date and the suffix,
// "<标题>_YYYY-MM-DD.pdf".
QString proposed_file_name(const QString& title, const QDate& date, const QString& suffix);

// Asks where to export: Qt's save dialog, "导出PDF", proposing "<title>_YYYY-MM-DD.pdf" in the
// documents folder (the home folder where there is none). A name without a suffix gets ".pdf";
// an existing file is replaced only when the user says so, else the dialog comes back. Nothing
// when the user cancels.
std::optional<QString> ask_pdf_path(QWidget* parent, const QString& title);

// The same for a sheet file, "另存为", proposing current where the sheet has a file already, else
// "<title>_YYYY-MM-DD.morvane" in the documents folder; ".morvane" is added to a name without a
// suffix.
std::optional<QString> ask_sheet_save_path(QWidget* parent, const QString& title,
                                           const QString& current);

// Qt's open dialog, "打开", showing sheet files, in the folder of current or the documents folder.
std::optional<QString> ask_sheet_open_path(QWidget* parent, const QString& current);
