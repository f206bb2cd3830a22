// The program's start-up face and its print path in a process of their own, so that a test can
// run them under the locale it gives (LANG): prints the sheet of text_layer_sheet.h through the
// print dialog to the PDF file named first. A second argument stands for the desktop's face, set
// as the application's before start-up chooses its faces.

#include "app/program_identity.h"
#include "printing/page_geometry.h"
#include "text_layer_sheet.h"

#include <QApplication>
#include <QFont>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    if (arguments.size() > 2)
        QApplication::setFont(QFont(arguments[2], QApplication::font().pointSize()));
    set_up_program_identity(application);
    // Side margins of 50 mm make the sheet's 32 rows one printed page.
    PageGeometry geometry;
    geometry.side_margin = 500;
    set_current_page_geometry(geometry);
    LaidOutSheet sheet(90);
    write_text_layer_sheet(sheet);
    const PrintResult result = print_to_pdf(sheet.grid(), arguments[1]);
    std::printf("%d %s\n", int(result.outcome), result.reason.toUtf8().constData());
    return result.outcome == PrintOutcome::printed ? 0 : 1;
}
