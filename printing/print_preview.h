#pragma once

#include "printing/print_job.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class PrintDocument;

// What "导出PDF" in the preview does: the caller's export of the very document shown.
using ExportAction = std::function<void()>;

// The modal preview "打印预览": the printed pages one at a time, first page first, fitted to
// the window, with the page number and count beside the buttons. Qt's preview engine draws the
// pages the printer would get; the buttons and wording are ours. "导出PDF" is there when the
// caller gives an export.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PrintPreviewWindow(PrintDocument& document, QWidget* parent = nullptr,
                                ExportAction export_pdf = {});
    ~PrintPreviewWindow() override;

    // Draws the pages anew: printed when every page is drawn, cancelled when the user stopped a
    // long drawing.
    PrintResult refresh();
    // Whether the window was closed through "打印", which asks for the job.
    bool print_requested() const { return print_requested_; }
    QPrinter& printer() { return *printer_; }
    QPrintPreviewWidget& pages() { return *预览_; }

  private:
    void render(QPrinter* printer);
    void show_page(int page);
    void update_page_controls();
    void edit_margins();
    void choose_printer();
    void go_to_page();
    QPushButton* add_button(const QString& text, const QString& name);

    PrintDocument& document_;
    std::unique_ptr<QPrinter> printer_;
    bool print_requested_ = false;
    PrintResult rendering_;

    QPrintPreviewWidget* 预览_ = nullptr;
    QLabel* 标签_页码 = nullptr;
    QPushButton* 按钮_打印 = nullptr;
    QPushButton* 按钮_导出PDF = nullptr;
    QPushButton* 按钮_页边距 = nullptr;
    QPushButton* 按钮_打印设置 = nullptr;
    QPushButton* 按钮_上页 = nullptr;
    QPushButton* 按钮_下页 = nullptr;
    QPushButton* 按钮_到指定页 = nullptr;
    QPushButton* 按钮_放大 = nullptr;
    QPushButton* 按钮_缩小 = nullptr;
    QPushButton* 按钮_等宽 = nullptr;
    QPushButton* 按钮_等高 = nullptr;
    QPushButton* 按钮_退出 = nullptr;
};

// Gets the document ready, shows its modal preview and returns when it is closed; "打印" there
// prints as print_document does, on the printer the preview was set up for, and the result is
// that print's. Closed without printing, the preview is cancelled.
PrintResult preview_document(PrintDocument& document, QWidget* parent,
                             ExportAction export_pdf = {});
