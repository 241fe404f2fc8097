#include "gui/ReportPainter.h"

#include "gui/QtText.h"
#include "platform/files/PublishedFile.h"
#include "platform/report/Geometry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace fv::gui {

namespace {

// Metric-compatible with Courier New: a character is report::kAdvancePerEm of the font's
// size wide.
const char* const kFontFamily = "Liberation Mono";

template <typename Device> bool paintAll(const report::Document& d, Device& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF area(QPointF(0, 0), QSizeF(device.width(), device.height()));
  for (int page = 1; page <= d.pageCount(); ++page) {
    if (page > 1) device.newPage();
    paintReportPage(painter, d, page, area);
  }
  return painter.end();
}

} // namespace

QSizeF reportPageExtent(const report::Document& d) {
  return QSizeF(report::gridWidth(d.setup()), report::gridHeight(d.setup()));
}

void paintReportPage(QPainter& painter, const report::Document& d, int page, const QRectF& target) {
  const QSizeF extent = reportPageExtent(d);
  const double scale = std::min(target.width() / extent.width(), target.height() / extent.height());
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const report::PageSetup& setup = d.setup();
  // A font per size and style, resolved once: a page has thousands of characters in a
  // handful of styles.
  struct Face {
    QRawFont raw;
    double ascent = 0, descent = 0;
  };
  std::map<std::tuple<int, bool, bool>, Face> faces;
  QList<QPointF> positions;
  for (const report::Placement* p : report::pageInOrder(d, page)) {
    const report::Extent e = report::printedExtent(*p, setup);
    if (e.length <= 0) continue;
    const report::StyleFace style = report::faceOf(p->style, setup.pitch);
    const int pixels = std::max(1, static_cast<int>(e.charWidth / report::kAdvancePerEm + 0.5));
    auto [at, added] = faces.try_emplace({pixels, style.bold, style.italic});
    Face& face = at->second;
    if (added) {
      QFont font(kFontFamily);
      font.setStyleHint(QFont::TypeWriter);
      font.setPixelSize(pixels);
      font.setBold(style.bold);
      font.setItalic(style.italic);
      face.raw = QRawFont::fromFont(font);
      const QFontMetricsF metrics(font);
      face.ascent = metrics.ascent();
      face.descent = metrics.descent();
    }
    painter.setPen(p->ink == report::Ink::Red ? Qt::red : Qt::black);
    // Baseline: the font's ascent below the row's top, centred in the 1/6" row.
    const double top = (p->row - 1) * report::kRowHeight;
    const double baseline = top + (report::kRowHeight + face.ascent - face.descent) / 2;
    const std::string_view placed = std::string_view(p->text).substr(0, e.length);
    const QString text =
        fromCp1252(setup.stripAccents ? StripAccents(placed) : std::string(placed));
    // Every character on its own grid column, whatever the font's advance: one glyph run
    // per placement.
    QList<quint32> glyphs = face.raw.glyphIndexesForString(text);
    positions.resize(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i)
      positions[i] = QPointF(e.left + i * e.charWidth, baseline);
    QGlyphRun run;
    run.setRawFont(face.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
  }
  painter.restore();
}

namespace {

const QMarginsF kMargins(report::kGraphicMarginMm, report::kGraphicMarginMm,
                         report::kGraphicMarginMm, report::kGraphicMarginMm);

} // namespace

bool printReport(const report::Document& d, QPrinter& printer) {
  printer.setPageMargins(kMargins, QPageLayout::Millimeter);
  printer.setDocName(fromCp1252(d.setup().title));
  return paintAll(d, printer);
}

namespace {

bool writePdf(const report::Document& d, QPdfWriter& pdf) {
  pdf.setTitle(fromCp1252(d.setup().title));
  pdf.setCreator(QStringLiteral("Força de Vendas"));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(kMargins, QPageLayout::Millimeter);
  pdf.setResolution(600);
  return paintAll(d, pdf);
}

} // namespace

bool writeReportPdf(const report::Document& d, const QString& path) {
  try {
    files::publishFile(path.toStdString(), reportPdfBytes(d));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string reportPdfBytes(const report::Document& d) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    if (!writePdf(d, pdf))
      throw std::runtime_error(cp1252("Não foi possível desenhar as páginas do PDF."));
  }
  return bytes.toStdString();
}

} // namespace fv::gui
