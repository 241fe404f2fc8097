#pragma once
// The preview of a character-grid document: its pages at a zoom that fits, page
// navigation, zoom, print (to the page printer or one picked in the dialog) and save as PDF.
#include "platform/report/Document.h"
#include "printing/DocumentFace.h"

#include <QDialog>
#include <QString>

class QLabel;
class QScrollArea;
class QPushButton;

namespace fv::gui {

class ReportPreview : public QDialog {
  Q_OBJECT
public:
  // printer: the page printer and its mode; an empty queue lets the dialog pick one.
  explicit ReportPreview(const report::Document& document, printing::PagePrinter printer = {},
                         QWidget* parent = nullptr);

  int page() const { return page_; }
  double zoom() const { return zoom_; }
  void showPage(int page);
  void setZoom(double zoom); // 1.0 fits the page in the window
  bool saveAsPdf(const QString& path);
  // Prints to printer: a PDF file when the name ends with ".pdf", else a queue, in text
  // mode as a raw job when the queue is the page printer in text mode or its name says
  // text, else in graphic mode. False when the job could not be made.
  bool printTo(const QString& printer);

private:
  void render();
  void print();
  void save();
  bool textModeFor(const QString& queue) const;

  const report::Document& document_;
  printing::PagePrinter printer_;
  int page_ = 1;
  double zoom_ = 1.0;
  QScrollArea* scroll_;
  QLabel* image_;
  QLabel* pageLabel_;
  QPushButton* previous_;
  QPushButton* next_;
};

} // namespace fv::gui
