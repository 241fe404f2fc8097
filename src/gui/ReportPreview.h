#pragma once
// The preview of a character-grid document: its pages at a zoom that fits, page
// navigation, zoom, print (to the page printer or one picked in the dialog) and save as PDF.
#include "platform/report/Document.h"

#include <QDialog>
#include <QString>

class QLabel;
class QScrollArea;
class QPushButton;

namespace fv::gui {

class ReportPreview : public QDialog {
  Q_OBJECT
public:
  // printerName: the page printer; empty means the system's default.
  ReportPreview(const report::Document& document, const QString& printerName,
                QWidget* parent = nullptr);

  int page() const { return page_; }
  double zoom() const { return zoom_; }
  void showPage(int page);
  void setZoom(double zoom); // 1.0 fits the page in the window
  bool saveAsPdf(const QString& path);
  // Prints to printer (a queue name, or a PDF file when it ends with ".pdf").
  bool printTo(const QString& printer);

private:
  void render();
  void print();
  void save();

  const report::Document& document_;
  QString printerName_;
  int page_ = 1;
  double zoom_ = 1.0;
  QScrollArea* scroll_;
  QLabel* image_;
  QLabel* pageLabel_;
  QPushButton* previous_;
  QPushButton* next_;
};

} // namespace fv::gui
