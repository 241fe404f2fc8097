#include "gui/ReportPreview.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/ReportPainter.h"
#include "gui/ScreenFit.h"
#include "platform/report/EscpText.h"
#include "platform/report/RawJob.h"
#include "platform/text/Cp1252.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace fv::gui {

ReportPreview::ReportPreview(const report::Document& document, printing::PagePrinter printer,
                             QWidget* parent)
    : QDialog(parent), document_(document), printer_(std::move(printer)) {
  setWindowTitle(fromCp1252(document.setup().title));
  setWindowModality(Qt::WindowModal);
  resize(fittingSize(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
  placeOnScreen(this);
  auto* bar = new QHBoxLayout;
  previous_ = new QPushButton(QStringLiteral("< Anterior"));
  next_ = new QPushButton(QStringLiteral("Próxima >"));
  pageLabel_ = new QLabel;
  auto* zoomIn = new QPushButton(QStringLiteral("Zoom +"));
  auto* zoomOut = new QPushButton(QStringLiteral("Zoom -"));
  auto* width = new QPushButton(QStringLiteral("Largura da página"));
  auto* whole = new QPushButton(QStringLiteral("Página inteira"));
  auto* print = new QPushButton(QStringLiteral("Imprimir"));
  auto* pdf = new QPushButton(QStringLiteral("Salvar PDF"));
  auto* close = new QPushButton(QStringLiteral("Fechar"));
  for (QWidget* w :
       {static_cast<QWidget*>(previous_), static_cast<QWidget*>(pageLabel_),
        static_cast<QWidget*>(next_), static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(zoomIn),
        static_cast<QWidget*>(width), static_cast<QWidget*>(whole), static_cast<QWidget*>(print),
        static_cast<QWidget*>(pdf), static_cast<QWidget*>(close)})
    bar->addWidget(w);
  bar->addStretch();
  image_ = new QLabel;
  image_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea;
  scroll_->setWidget(image_);
  scroll_->setWidgetResizable(true);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_);
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
  connect(width, &QPushButton::clicked, this, [this] { setZoom(1.0); });
  connect(whole, &QPushButton::clicked, this, [this] { setZoom(wholePageZoom()); });
  connect(print, &QPushButton::clicked, this, &ReportPreview::print);
  connect(pdf, &QPushButton::clicked, this, &ReportPreview::save);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  render();
}

void ReportPreview::showPage(int page) {
  page_ = std::clamp(page, 1, std::max(1, document_.pageCount()));
  render();
}

void ReportPreview::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 3.0);
  render();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  render();
}

double ReportPreview::widthScale() const {
  const QSizeF extent = reportPageExtent(document_);
  const int margin = 20;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const int width = scroll_->width() - 2 * scroll_->frameWidth() - bar - margin;
  return std::max(1, width) / extent.width();
}

double ReportPreview::wholePageZoom() const {
  const QSizeF extent = reportPageExtent(document_);
  const int height = scroll_->height() - 2 * scroll_->frameWidth() - 20;
  return std::max(1, height) / (extent.height() * widthScale());
}

void ReportPreview::render() {
  const QSizeF extent = reportPageExtent(document_);
  const double scale = std::max(0.05, widthScale() * zoom_);
  QPixmap sheet((extent * scale).toSize());
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  paintReportPage(painter, document_, page_, QRectF(QPointF(0, 0), QSizeF(sheet.size())));
  painter.end();
  image_->setPixmap(sheet);
  pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page_).arg(document_.pageCount()));
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(page_ < document_.pageCount());
}

bool ReportPreview::textModeFor(const QString& queue) const {
  const std::string name = toCp1252(queue);
  const report::PrinterMode mode =
      name == printer_.queue
          ? printer_.mode
          : report::modeForPrinter(name, report::TextKeywords::Other, report::PrinterMode::Graphic);
  return mode == report::PrinterMode::EpsonText;
}

bool ReportPreview::printTo(const QString& name) {
  if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    return writeReportPdf(document_, name);
  QPrinter printer(QPrinter::HighResolution);
  if (textModeFor(name)) {
    try {
      report::submitRawJob(toCp1252(name), toUtf8(document_.setup().title),
                           report::escpText(document_));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  if (!name.isEmpty()) printer.setPrinterName(name);
  return printReport(document_, printer);
}

void ReportPreview::print() {
  QPrinter printer(QPrinter::HighResolution);
  if (!printer_.queue.empty()) printer.setPrinterName(fromCp1252(printer_.queue));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const bool done = textModeFor(printer.printerName()) ? printTo(printer.printerName())
                                                       : printReport(document_, printer);
  if (!done)
    showMessage(this, {cp1252("Não foi possível imprimir em ") + toCp1252(printer.printerName()),
                       cp1252("Atenção"), MessageIcon::Error, MessageButtons::Ok});
}

bool ReportPreview::saveAsPdf(const QString& path) {
  return writeReportPdf(document_, path);
}

void ReportPreview::save() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), QString(),
                                                    QStringLiteral("PDF (*.pdf)"));
  if (!path.isEmpty() && !saveAsPdf(path))
    showMessage(this, {cp1252("Não foi possível salvar o PDF em ") + toCp1252(path),
                       cp1252("Atenção"), MessageIcon::Error, MessageButtons::Ok});
}

} // namespace fv::gui
