#include "printing/print_queue.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

namespace {

// Where Qt's CUPS print engine keeps the options its print dialog sets (not a public key, but
// a fixed one).
constexpr auto cups_options_key = QPrintEngine::PrintEnginePropertyKey(0xfe00);

class JobOptions {
  public:
    JobOptions() = default;
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    void add(const QString& name, const QString& value) {
        count_ =
            cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

  private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

QString sides(const QPrinter& printer) {
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait
                   ? QStringLiteral("two-sided-long-edge")
                   : QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    }
    return QStringLiteral("one-sided");
}

// The options Qt's own engine sends with a job, in the same order, so that a sheet prints as
// any other program's print of the same dialog would.
void add_dialog_choices(JobOptions& job, const QPrinter& printer) {
    job.add(QStringLiteral("media"), printer.pageLayout().pageSize().key());
    if (printer.copyCount() > 1) {
        job.add(QStringLiteral("copies"), QString::number(printer.copyCount()));
        if (printer.collateCopies())
            job.add(QStringLiteral("Collate"), QStringLiteral("True"));
    }
    job.add(QStringLiteral("sides"), sides(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        job.add(QStringLiteral("landscape"), QString());
    const QStringList own = printer.printEngine()->property(cups_options_key).toStringList();
    for (qsizetype i = 0; i + 1 < own.size(); i += 2) {
        if (own[i] != u"page-ranges" && own[i] != u"page-set")
            job.add(own[i], own[i + 1]);
    }
}

} // namespace

PrintResult send_to_queue(const QPrinter& printer, const QString& pdf_path) {
    JobOptions job;
    add_dialog_choices(job, printer);
    // A queue's instance ("queue/instance") differs only in its options; CUPS takes the queue.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    const int job_id =
        cupsPrintFile(queue.constData(), pdf_path.toLocal8Bit().constData(),
                      printer.docName().toUtf8().constData(), job.count(), job.options());
    if (job_id > 0)
        return {PrintOutcome::printed, {}};
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    return {PrintOutcome::failed,
            reason.isEmpty() ? QStringLiteral("打印队列没有接受作业") : reason};
}
