#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks where to export: Qt's save dialog, "导出PDF", proposing "<title>_YYYY-MM-DD.pdf" in the
// documents folder (the home folder where there is none). A name without a suffix gets ".pdf";
// an existing file is replaced only when the user says so, else the dialog comes back. Nothing
// when the user cancels.
std::optional<QString> ask_pdf_path(QWidget* parent, const QString& title);
