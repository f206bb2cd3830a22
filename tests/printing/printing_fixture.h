#pragma once

#include "printing/print_document.h"
#include "printing/print_job.h"
#include "worksheet/grid.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>

class QDialog;
class QTimer;

// The worksheet grid laid out for a number of questions, as the program lays it out, with
// questions, answers and marks written through the grid's operations, or generated, answered and
// graded by the program's own actions.
class LaidOutSheet {
  public:
    explicit LaidOutSheet(int question_count);

    WorksheetGrid& grid() { return grid_; }
    // The generate action for this many questions, over operands 0 to 1000 and answers 0 to 2000,
    // which admit as many as the sheet can hold.
    void generate(int question_count);
    // The answer action over the first question_count questions: answers, or with grading marks.
    void answer(int question_count, bool grading);
    // Question k counts from 1 over the whole sheet.
    void set_question(int k, const QString& text);
    // Written in blue, as the answer action does.
    void set_answer(int k, const QString& text);
    // Painted red, as grading does.
    void mark_answer_wrong(int k);
    QString question(int k) const;
    // Every cell's text, font, alignment and colours, to show that printing changed nothing.
    QStringList snapshot() const;

  private:
    WorksheetGrid grid_;
};

// Answers every modal dialog while it lives; the default answer prints to a PDF file.
class DialogAnswers {
  public:
    using Answer = std::function<bool(QDialog& dialog)>;
    explicit DialogAnswers(Answer answer);
    ~DialogAnswers();
    // Accepts the print dialog with a PDF file on A4 as the printer; other dialogs are refused.
    static Answer print_to(const QString& pdf_path);
    // Accepts a file dialog with path chosen, keeping in proposed (if given) the name the dialog
    // proposed; other dialogs are refused.
    static Answer file_named(const QString& path, QString* proposed = nullptr);
    QStringList seen; // class names of the dialogs in the order they came
};

// While it lives, clicks Cancel in the progress dialog of a long print, preview or export once
// that dialog is shown and has counted at least after_pages pages.
class ProgressStopper {
  public:
    explicit ProgressStopper(int after_pages);
    ~ProgressStopper();
    ProgressStopper(const ProgressStopper&) = delete;
    ProgressStopper& operator=(const ProgressStopper&) = delete;

    bool stopped() const { return pages_done_ > 0; }
    int pages_done() const { return pages_done_; } // when Cancel was clicked
    int pages_in_all() const { return pages_in_all_; }

  private:
    QTimer* timer_;
    int pages_done_ = 0;
    int pages_in_all_ = 0;
};

// The sheet in the grid alone, cut at its pages, as the print buttons print one sheet.
TableDocument document_of(const WorksheetGrid& grid);
// Prints the sheet through the print dialog, which the test answers.
PrintResult print_sheet(const WorksheetGrid& grid);
// Prints the sheet with the print dialog answered by a PDF file.
PrintResult print_to_pdf(const WorksheetGrid& grid, const QString& pdf_path);

// Reading a PDF back with poppler's tools.
int pdf_page_count(const QString& path);
QString pdf_title(const QString& path);
// The text of one page (from 1), as search and copying find it.
QString pdf_page_text(const QString& path, int page);
QImage pdf_page_image(const QString& path, int page, int dpi);
// Every page as a picture, in page order, from one run of the converter.
QList<QImage> pdf_page_images(const QString& path, int dpi);
// The words of one page (from 1) with their boxes in points from the page's top left corner, as
// the fonts' metrics place them: a glyph that is cut off or drawn over the next cell still has its
// whole box.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> pdf_page_words(const QString& path, int page);
// The rows of a page as they stand on the paper: its words grouped by the line they sit on, each
// row's words from left to right. pdftotext's own reading order may run down a column instead.
QStringList pdf_page_rows(const QString& path, int page);
// Whether some row holds the question followed by its answer.
bool answered_on(const QStringList& rows, const QString& question, const QString& answer);
// Whether text holds phrase; pdftotext drops the narrow spaces between CJK glyphs, so the
// spaces (the ideographic one among them) count for nothing on either side.
bool contains_spaced(const QString& text, const QString& phrase);
// The whole numbers standing alone on a page.
QList<int> numbers_on(const QString& text);
