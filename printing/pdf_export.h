#pragma once

#include "printing/print_job.h"

class QPageLayout;
class QWidget;
class PrintDocument;

// Writes the pages print_job would print to a PDF file at path, on paper, the fonts embedded and
// the document's title as the file's title. The file is written beside its target under another
// name and takes the target's name only when complete: Cancel in the progress dialog, or a
// failure, leaves no file and no partial file behind, and an existing file as it was. A file that
// cannot be written fails with the reason in words a user reads.
PrintResult export_pdf(PrintDocument& document, const QString& path, const QPageLayout& paper,
                       QWidget* parent);
