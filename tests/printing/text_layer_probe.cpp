// The program's start-up faces and its ways of writing a PDF file in a process of their own, so
// that a test can run them under the locale it gives (LANG). Writes the sheet of
// text_layer_sheet.h to the PDF file named first, by the second argument's way: "print" through
// the print dialog, "export" as the export does. A third argument stands for the desktop's face,
// set as the application's before start-up chooses its faces.

#include "app/program_identity.h"
#include "printing/page_geometry.h"
#include "printing/pdf_export.h"
#include "text_layer_sheet.h"

#include <QApplication>
#include <QFont>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    if (arguments.size() > 3)
        QApplication::setFont(QFont(arguments[3], QApplication::font().pointSize()));
    set_up_program_identity(application);
    LaidOutSheet sheet(90);
    write_text_layer_sheet(sheet);
    TableDocument document = document_of(sheet.grid());
    const PrintResult result = arguments[2] == u"export"
                                   ? export_pdf(document, arguments[1], export_paper(), nullptr)
                                   : print_to_pdf(sheet.grid(), arguments[1]);
    std::printf("%d %s\n", int(result.outcome), result.reason.toUtf8().constData());
    return result.outcome == PrintOutcome::printed ? 0 : 1;
}
