#pragma once

// Every PDF file the program writes goes through here between Qt's PDF writer and its place (the
// file a user chose, the queue's job): the pages stay as Qt drew them, and the text read out of
// them (search, copying, a screen reader) is the text drawn. See printing/to_unicode_cmap.h for
// what Qt gets wrong.

#include <QString>

class QIODevice;

struct PdfMend {
    bool written = false;
    QString reason; // when not written: why, in words for the user
};

// Reads the PDF file Qt wrote at pdf_path and writes it to out with every font's ToUnicode map
// mended and title as the document's title; objects, pages and fonts are kept as they were. Not
// written when the file cannot be read whole (a file cut short counts), a map cannot be read, or
// out does not take every byte; out may then hold part of the file, so write to a QSaveFile and
// commit only a written mend.
PdfMend write_mended_pdf(const QString& pdf_path, QIODevice& out, const QString& title);

// The same into target_path through a QSaveFile: the file appears there only complete, and a
// mend not written leaves no file and no part of one.
PdfMend save_mended_pdf(const QString& pdf_path, const QString& target_path, const QString& title);
