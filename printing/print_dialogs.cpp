#include "printing/print_dialogs.h"

#include <QEvent>
#include <QPrintDialog>

namespace {

// Qt's dialog puts CUPS's own page range and page set back on show, whatever its options say
// (CUPS would print just those pages); a sheet prints whole, so they go again each time.
class WholeSheetOnly : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"})
                if (auto* widget = watched->findChild<QWidget*>(QLatin1String(name)))
                    widget->hide();
        }
        return false;
    }
};

} // namespace

void restrict_print_dialog(QPrintDialog& dialog) {
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.installEventFilter(new WholeSheetOnly(&dialog));
}
