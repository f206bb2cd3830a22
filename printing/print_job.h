#pragma once

#include <QString>

class QPainter;
class QPrinter;
class QTableView;
class QWidget;

// A print job is named after the main window's caption.
inline const QString print_job_name = QStringLiteral("Morvane1.3");

// What became of a print, a preview or the drawing of its pages. Printing shows no message of
// its own; whoever started it decides what to tell the user.
enum class PrintOutcome {
    printed,    // every page drawn and, for a queue, handed over
    cancelled,  // the user said no, stopped the drawing, or the printer refused a page
    no_printer, // no printer device could be had
    failed,     // the pages could not be produced or handed over
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::printed;
    QString reason; // for failed: the print system's account, when it gave one

    bool operator==(const PrintResult&) const = default;
};

// Prints the whole grid: the system's print dialog, then one job. Cancel prints nothing.
PrintResult print_grid(const QTableView& grid);
// The same on a printer chosen earlier (the preview's): its print dialog, then the job.
PrintResult print_grid_on(const QTableView& grid, QPrinter& printer);

// One job on a printer already chosen, without a dialog. A job is finished only when every page
// is drawn: for a print queue the pages go to a file of our own first, which the queue gets once
// it is complete; for a PDF file a job not finished leaves no file. A page the printer refuses,
// or Cancel in the progress dialog, stops the job as cancelled.
PrintResult print_job(const QTableView& grid, QPrinter& printer);

// Draws the grid's pages onto a painter that is active on printer, a new page before each but
// the first, with a progress dialog under parent for a long sheet: printed when every page is
// drawn, cancelled at a page the printer refuses or when the user stops it.
PrintResult draw_pages(const QTableView& grid, QPrinter& printer, QPainter& painter,
                       const QString& title, QWidget* parent);
