/*
 * Builds worksheet grids for printing tests, answers the program's modal dialogs, cancels a long
 * print from its progress dialog, and reads the produced PDF back through poppler's command-line
 * tools. LaidOutSheet drives the program's own layout, generate and answer actions on one grid.
 * DialogAnswers installs a hook that logs each dialog's class name before handing the dialog to
 * the chosen answer, and removes the hook when it is destroyed. The PDF readers run pdfinfo,
 * pdftotext or pdftoppm, parse their output, and turn pdftotext's word boxes into rows in reading
 * order.
 */
#include "printing_fixture.h"

#include "generation/generate.h"
#include "support/conditions.h"
#include "support/modal_dialog.h"
#include "worksheet/answers.h"
#include "worksheet/layout.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Gives an empty string when the tool fails to finish within 60 seconds or exits non-zero, so
// callers see missing data rather than an error. Standard output is read only after the process
// has ended.
QString run_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdf_info_field(const QString& path, const QString& field) {
    const QString info = run_tool(QStringLiteral("pdfinfo"), {path});
    // The field name goes into the pattern unescaped, and the multiline option anchors it to one
    // line of pdfinfo's output. For example, "Pages:    2" gives "2". A missing field gives an
    // empty string, which pdf_page_count turns into 0.
    const QRegularExpression line(QStringLiteral("^%1:[ \\t]*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

} // namespace

LaidOutSheet::LaidOutSheet(int question_count) {
    lay_out_worksheet(grid_, question_count);
}

namespace {

// The limits travel as strings, as they would come from the panel's fields.
PlainConditions panel_for(int question_count, bool grading) {
    PlainConditions panel;
    panel.question_count = QString::number(question_count);
    panel.operand_high = QStringLiteral("1000");
    panel.answer_high = QStringLiteral("2000");
    panel.grading = grading;
    return panel;
}

} // namespace

void LaidOutSheet::generate(int question_count) {
    generate_questions(panel_for(question_count, false), grid_);
}

void LaidOutSheet::answer(int question_count, bool grading) {
    answer_or_grade(grid_, panel_for(question_count, grading));
}

QString LaidOutSheet::question(int k) const {
    const QuestionPlace place = question_place(k);
    return grid_.get_cell_text(place.row, place.question_column);
}

void LaidOutSheet::set_question(int k, const QString& text) {
    const QuestionPlace place = question_place(k);
    grid_.set_cell_text(place.row, place.question_column, text);
    // The font size is applied after the text, so the cell holds the body size whatever it held
    // before.
    grid_.set_font_size(CellRange::cell(place.row, place.question_column), body_font_size);
}

void LaidOutSheet::set_answer(int k, const QString& text) {
    const QuestionPlace place = question_place(k);
    // The colour is set before the text, so the text is written in blue.
    grid_.set_text_colour(CellRange::cell(place.row, place.answer_column), colour_blue);
    grid_.set_cell_text(place.row, place.answer_column, text);
}

void LaidOutSheet::mark_answer_wrong(int k) {
    const QuestionPlace place = question_place(k);
    grid_.set_back_colour(CellRange::cell(place.row, place.answer_column), colour_red);
}

QStringList LaidOutSheet::snapshot() const {
    QStringList cells;
    const QAbstractItemModel& model = *grid_.model();
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            // The first arg fills %1 to %5 with the five role values and the later ones fill %6 to
            // %8. Spans are packed as row span × 100 + column span, so a cell spanning one row and
            // three columns gives 103. Cells are listed row by row.
            cells << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(index.data(Qt::DisplayRole).toString(),
                              index.data(Qt::FontRole).toString(),
                              index.data(Qt::TextAlignmentRole).toString(),
                              index.data(Qt::ForegroundRole).toString(),
                              index.data(Qt::BackgroundRole).toString())
                         .arg(grid_.rowHeight(r))
                         .arg(grid_.columnWidth(c))
                         .arg(grid_.rowSpan(r, c) * 100 + grid_.columnSpan(r, c));
        }
    return cells;
}

DialogAnswers::DialogAnswers(Answer answer) {
    // The hook records the dialog's class name before answering it, so seen also lists dialogs the
    // answer refuses.
    set_modal_dialog_hook([this, answer = std::move(answer)](QDialog& dialog) {
        seen << QString::fromLatin1(dialog.metaObject()->className());
        return answer(dialog);
    });
}

DialogAnswers::~DialogAnswers() {
    // An empty hook clears the answering, so later dialogs are no longer handled by this object.
    set_modal_dialog_hook({});
}

DialogAnswers::Answer DialogAnswers::print_to(const QString& pdf_path) {
    return [pdf_path](QDialog& dialog) {
        auto* print_dialog = qobject_cast<QPrintDialog*>(&dialog);
        if (!print_dialog)
            return false;
        QPrinter* printer = print_dialog->printer();
        // The output format is set before the file name and page size, so the printer writes a PDF
        // file and not to a device.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf_path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
}

DialogAnswers::Answer DialogAnswers::file_named(const QString& path, QString* proposed) {
    return [path, proposed](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return false;
        // The dialog's proposal is read before selectFile replaces it. value(0) gives an empty
        // string when nothing was selected.
        if (proposed)
            *proposed = files->selectedFiles().value(0);
        files->selectFile(path);
        return true;
    };
}

ProgressStopper::ProgressStopper(int after_pages) : timer_(new QTimer) {
    // The callback looks only at a visible QProgressDialog with this exact object name. It records
    // the count and the maximum before clicking the dialog's first push button. stopped() becomes
    // true once a non-zero count is recorded, which keeps later timeouts from clicking again.
    QObject::connect(timer_, &QTimer::timeout, [this, after_pages] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || progress->objectName() != QStringLiteral("进度框_打印") ||
                !progress->isVisible() || progress->value() < after_pages || stopped())
                continue;
            pages_done_ = progress->value();
            pages_in_all_ = progress->maximum();
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    // With an interval of zero, the timer fires whenever the event loop runs, so this works only
    // while the print job processes events.
    timer_->start(0);
}

ProgressStopper::~ProgressStopper() {
    // The timer has no parent and is owned here. Deleting it disconnects the callback, which holds
    // this.
    delete timer_;
}

TableDocument document_of(const WorksheetGrid& grid) {
    return TableDocument(grid, grid.layout().page_rows(), grid.title());
}

PrintResult print_sheet(const WorksheetGrid& grid) {
    TableDocument document = document_of(grid);
    return print_document(document, grid.window());
}

PrintResult print_to_pdf(const WorksheetGrid& grid, const QString& pdf_path) {
    // The hook stays in place only until print_sheet returns.
    DialogAnswers answers(DialogAnswers::print_to(pdf_path));
    return print_sheet(grid);
}

int pdf_page_count(const QString& path) {
    return pdf_info_field(path, QStringLiteral("Pages")).toInt();
}

QString pdf_title(const QString& path) {
    return pdf_info_field(path, QStringLiteral("Title"));
}

QString pdf_page_text(const QString& path, int page) {
    const QString number = QString::number(page);
    // Using the same first and last page limits the output to one page, and "-" sends the text to
    // standard output.
    return run_tool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), number, QStringLiteral("-l"), number, path, QStringLiteral("-")});
}

QImage pdf_page_image(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString number = QString::number(page);
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile, the image is written as stem.png with no page suffix. A failed conversion
    // leaves no file, and the result is then a null QImage. The temporary directory is removed
    // when the function returns, after the image has been loaded.
    run_tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
              QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
              path, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QList<QImage> pdf_page_images(const QString& path, int dpi) {
    QTemporaryDir dir;
    // Grey maps, uncompressed: writing and reading PNG would take most of the time.
    run_tool(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                          QString::number(dpi), path, dir.filePath("page")});
    // The converter pads the page numbers in the names to one width, so they sort in order.
    QList<QImage> pages;
    for (const QString& name :
         QDir(dir.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(name));
    return pages;
}

QList<PdfWord> pdf_page_words(const QString& path, int page) {
    const QString number = QString::number(page);
    const QString boxes = run_tool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                    QStringLiteral("-l"), number, path, QStringLiteral("-")});
    // Compiled once. The word's text is taken exactly as it appears between the tags.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
        const QPointF top_left(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottom_right(m.captured(3).toDouble(), m.captured(4).toDouble());
        words << PdfWord{m.captured(5), QRectF(top_left, bottom_right)};
    }
    return words;
}

QStringList pdf_page_rows(const QString& path, int page) {
    QList<PdfWord> words = pdf_page_words(path, page);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.center().y() < b.box.center().y();
    });
    QStringList rows;
    // Rows are grouped greedily: a row takes every following word whose centre lies less than 3
    // points below the centre of the row's first word. For example, centres at 100, 101.5, 102.9
    // and 103.2 put three words in one row, and the word at 103.2 starts the next row.
    for (qsizetype first = 0; first < words.size();) {
        qsizetype end = first;
        while (end < words.size() &&
               words[end].box.center().y() - words[first].box.center().y() < 3.0)
            ++end;
        QList<PdfWord> row = words.mid(first, end - first);
        // The sort by height is not stable, so the order within a row comes only from this sort by
        // left edge.
        std::sort(row.begin(), row.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord& word : row)
            texts << word.text;
        rows << texts.join(u' ');
        first = end;
    }
    return rows;
}

bool answered_on(const QStringList& rows, const QString& question, const QString& answer) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const QString& row) { return contains_spaced(row, question + answer); });
}

bool contains_spaced(const QString& text, const QString& phrase) {
    const auto unspaced = [](QString s) {
        // QChar::isSpace also counts the ideographic space as a space. An empty phrase is found in
        // any text.
        s.removeIf([](QChar c) { return c.isSpace(); });
        return s;
    };
    return unspaced(text).contains(unspaced(phrase));
}

QList<int> numbers_on(const QString& text) {
    QList<int> numbers;
    // A number counts only when neither digits nor any of + - × ÷ = stand beside it. "第 1 页" gives
    // 1, while "12+3=15" gives nothing. The digit lookbehind keeps "123" from also yielding "23".
    static const QRegularExpression number(QStringLiteral("(?<![\\d+\\-×÷=])\\d+(?![\\d+\\-×÷=])"));
    for (const QRegularExpressionMatch& match : number.globalMatch(text))
        numbers << match.captured().toInt();
    return numbers;
}
