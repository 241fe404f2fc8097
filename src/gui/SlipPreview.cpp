#include "gui/SlipPreview.h"

#include "gui/QtText.h"
#include "gui/ScreenFit.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace fv::gui {

namespace {

constexpr int kMargem = 12;
constexpr int kAlturaBarras = 48;
constexpr int kEstreita = 1; // a narrow element in pixels; a wide one is three
constexpr int kLarga = 3;

QFont fonte() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(10);
  return f;
}

int columnsOf(const pos::PrintedRun& run) {
  return static_cast<int>(run.text.size()) * (run.wide ? 2 : 1);
}

} // namespace

std::vector<bool> code39Elements(const std::string& data) {
  // Bars and spaces of each character, b s b s b s b s b; 1 is wide.
  static const char* const kChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
  static const char* const kPatterns[] = {
      "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
      "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
      "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
      "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
      "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
      "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
      "000101010", "010010100"};
  std::vector<bool> out;
  auto add = [&](char c) {
    const char* at = c ? std::strchr(kChars, c) : nullptr;
    if (!at) return;
    if (!out.empty()) out.push_back(false); // the narrow gap between characters
    for (const char* p = kPatterns[at - kChars]; *p; ++p)
      out.push_back(*p == '1');
  };
  add('*');
  for (char c : data)
    if (c != '*') add(c);
  add('*');
  return out;
}

SlipPaper::SlipPaper(std::vector<pos::PrintedLine> lines, int columns, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)), columns_(std::max(columns, 1)) {
  setObjectName(QStringLiteral("papel"));
  setFont(fonte());
  QFontMetrics m(font());
  cell_ = m.horizontalAdvance(QLatin1Char('M'));
  row_ = m.height();
  int height = 2 * kMargem;
  for (const auto& l : lines_)
    height += lineHeight(l);
  setFixedSize(columns_ * cell_ + 2 * kMargem, height);
}

int SlipPaper::lineHeight(const pos::PrintedLine& line) const {
  return line.kind == pos::PrintedLine::Kind::Barcode ? kAlturaBarras + row_ / 2 : row_;
}

void SlipPaper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int width = columns_ * cell_;
  int y = kMargem;
  for (const auto& line : lines_) {
    const int h = lineHeight(line);
    auto startX = [&](int used) {
      switch (line.align) {
      case pos::Align::Center:
        return kMargem + std::max(0, (width - used) / 2);
      case pos::Align::Right:
        return kMargem + std::max(0, width - used);
      default:
        return kMargem;
      }
    };
    switch (line.kind) {
    case pos::PrintedLine::Kind::Text: {
      int used = 0;
      for (const auto& run : line.runs)
        used += columnsOf(run) * cell_;
      int x = startX(used);
      for (const auto& run : line.runs) {
        QFont f = font();
        f.setBold(run.bold);
        if (run.wide) f.setStretch(200);
        p.setFont(f);
        p.setPen(Qt::black);
        const int w = columnsOf(run) * cell_;
        p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   fromCp1252(run.text));
        x += w;
      }
      break;
    }
    case pos::PrintedLine::Kind::Barcode: {
      const std::vector<bool> elements = code39Elements(line.barcode);
      int used = 0;
      for (bool wide : elements)
        used += wide ? kLarga : kEstreita;
      int x = startX(used);
      for (size_t i = 0; i < elements.size(); ++i) {
        const int w = elements[i] ? kLarga : kEstreita;
        if (i % 2 == 0) p.fillRect(x, y, w, kAlturaBarras, Qt::black);
        x += w;
      }
      break;
    }
    case pos::PrintedLine::Kind::FullCut:
    case pos::PrintedLine::Kind::PartialCut: {
      const bool full = line.kind == pos::PrintedLine::Kind::FullCut;
      p.setPen(QPen(Qt::gray, 1, full ? Qt::SolidLine : Qt::DashLine));
      p.drawLine(0, y + h / 2, this->width(), y + h / 2);
      p.setFont(font());
      p.drawText(QRect(kMargem, y, width, h), Qt::AlignRight | Qt::AlignVCenter,
                 full ? QStringLiteral("✂ corte total") : QStringLiteral("✂ corte parcial"));
      break;
    }
    }
    y += h;
  }
}

SlipPreview::SlipPreview(std::vector<pos::PrintedLine> lines, int columns, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("SlipPreview"));
  setWindowTitle(QStringLiteral("Visualizar Comanda"));
  papel = new SlipPaper(std::move(lines), columns);
  auto* scroll = new QScrollArea;
  scroll->setWidget(papel);
  scroll->setAlignment(Qt::AlignHCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addWidget(buttons);
  setWindowModality(Qt::WindowModal);
  resize(fittingSize(this, QSize(papel->width() + 60, 640)));
}

} // namespace fv::gui
