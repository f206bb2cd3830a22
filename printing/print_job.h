#pragma once

#include <QString>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class PrintDocument;

// A print job is named after the main window's caption.
inline const QString print_job_name = QStringLiteral("Morvane1.3");

// What became of a print, a preview, an export or the drawing of its pages. Printing shows no
// message of its own; whoever started it decides what to tell the user.
enum class PrintOutcome {
    printed,    // every page drawn and, for a queue, handed over; for an export, the file in place
    cancelled,  // the user said no, stopped the drawing, or the printer refused a page
    no_printer, // no printer device could be had
    failed,     // the pages could not be produced, handed over or written
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::printed;
    QString reason; // for failed: the print system's or the file system's account, when given

    bool operator==(const PrintResult&) const = default;
};

// Prints the document: the system's print dialog, then one job. Cancel prints nothing.
PrintResult print_document(PrintDocument& document, QWidget* parent);
// The same on a printer chosen earlier (the preview's): its print dialog, then the job.
PrintResult print_document_on(PrintDocument& document, QPrinter& printer, QWidget* parent);

// One job on a printer already chosen, without a dialog. A job is finished only when every page
// is drawn: for a print queue the pages go to a file of our own first, which the queue gets once
// it is complete; for a PDF file a job not finished leaves no file. A page the printer refuses,
// or Cancel in the progress dialog, stops the job as cancelled.
PrintResult print_job(PrintDocument& document, QPrinter& printer, QWidget* parent = nullptr);

// Draws the document's pages onto a painter that is active on device, a new page before each but
// the first, with a progress dialog under parent for a long job: printed when every page is
// drawn, cancelled at a page the device refuses or when the user stops it. Every worksheet page
// begins a printed page. Each footer numbers the page: among every page of the job when one sheet
// prints, else among the pages of its sheet, after the sheet's own number.
PrintResult draw_document(PrintDocument& document, QPagedPaintDevice& device, QPainter& painter,
                          const QString& title, QWidget* parent);
