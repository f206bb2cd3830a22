#pragma once

#include "printing/print_job.h"

#include <QString>

class QPrinter;

// Hands a finished PDF file of a sheet to the CUPS queue the printer names, with what the print
// dialog chose for it (paper, copies, collation, sides, orientation and the printer's own
// options) but never a page range or page set: a sheet prints whole. Printed when the queue took
// the job; otherwise failed, with CUPS's account of why.
PrintResult send_to_queue(const QPrinter& printer, const QString& pdf_path);
