#pragma once
// The preview of a character-grid document: its pages, first at the page's width so its
// texts can be read, page navigation, zoom (every part of the page within reach of the
// scroll bars at every zoom), the whole page, print (to the page printer or one picked in
// the dialog) and save as PDF. It opens over the screen's available area and blocks only
// the window it belongs to.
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
  void setZoom(double zoom);    // 1.0: the page's width fills the window
  double wholePageZoom() const; // the zoom that shows the whole page
  QScrollArea* area() const { return scroll_; }
  QLabel* sheet() const { return image_; }
  bool saveAsPdf(const QString& path);
  // Prints to printer: a PDF file when the name ends with ".pdf", else a queue, in text
  // mode as a raw job when the queue is the page printer in text mode or its name says
  // text, else in graphic mode. False when the job could not be made.
  bool printTo(const QString& printer);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // Page width in pixels at zoom 1.0: the viewport's width, less room for the vertical
  // scroll bar a page that tall needs.
  double widthScale() const;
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
