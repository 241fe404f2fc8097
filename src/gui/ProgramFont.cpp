#include "gui/ProgramFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace fv::gui {

namespace {

// Offsets in the TrueType tables (big-endian 16-bit values).
constexpr int kHeadUnitsPerEm = 18;
constexpr int kHheaAscender = 4;
constexpr int kHheaDescender = 6; // negative
constexpr int kOs2TypoAscender = 68;
constexpr int kOs2TypoDescender = 70; // negative
constexpr int kOs2WinAscent = 74;
constexpr int kOs2WinDescent = 76; // positive
// EBLC: a header of 8 bytes, then one record of 48 bytes per bitmap size, with its
// horizontal line metrics (ascender, descender: signed bytes) and its size in pixels.
constexpr int kEblcHeader = 8;
constexpr int kEblcRecord = 48;
constexpr int kEblcAscender = 16;
constexpr int kEblcDescender = 17;
constexpr int kEblcPpemY = 45;

// The directory entry of the table `tag` of an sfnt font, or -1.
qsizetype tableRecord(const QByteArray& font, const char* tag) {
  if (font.size() < 12) return -1;
  const int tables = qFromBigEndian<quint16>(font.constData() + 4);
  for (int i = 0; i < tables; ++i) {
    const qsizetype record = 12 + 16 * qsizetype(i);
    if (record + 16 > font.size()) return -1;
    if (std::equal(tag, tag + 4, font.constData() + record)) return record;
  }
  return -1;
}

// The table `tag` of an sfnt font: its offset, or -1.
qsizetype tableOffset(const QByteArray& font, const char* tag, qsizetype minLength) {
  const qsizetype record = tableRecord(font, tag);
  if (record < 0) return -1;
  const qsizetype offset = qFromBigEndian<quint32>(font.constData() + record + 8);
  const qsizetype length = qFromBigEndian<quint32>(font.constData() + record + 12);
  return length >= minLength && offset + length <= font.size() ? offset : -1;
}

} // namespace

QByteArray withRoomForItsLetters(QByteArray font) {
  const qsizetype head = tableOffset(font, "head", kHeadUnitsPerEm + 2);
  const qsizetype hhea = tableOffset(font, "hhea", kHheaDescender + 2);
  const qsizetype os2 = tableOffset(font, "OS/2", kOs2WinDescent + 2);
  if (head < 0 || hhea < 0) return font;
  auto* data = reinterpret_cast<uchar*>(font.data());
  const int unitsPerEm = qFromBigEndian<quint16>(data + head + kHeadUnitsPerEm);
  // The glyphs at a size of one pixel a font unit: their extents in font units.
  const QRawFont raw(font, unitsPerEm);
  if (unitsPerEm <= 0 || !raw.isValid()) return font;
  QString letters;
  for (char16_t c = 0x20; c <= 0xFF; ++c)
    if (c < 0x7F || c >= 0xA0) letters += QChar(c);
  qreal above = 0, below = 0;
  for (quint32 glyph : raw.glyphIndexesForString(letters)) {
    const QRectF box = raw.boundingRect(glyph);
    above = std::max(above, -box.top());
    below = std::max(below, box.bottom());
  }
  const auto top = static_cast<qint16>(std::ceil(above));
  const auto bottom = static_cast<qint16>(std::ceil(below));
  auto atLeast = [&](qsizetype at, qint16 value) {
    if (qFromBigEndian<qint16>(data + at) < value) qToBigEndian<qint16>(value, data + at);
  };
  auto atMost = [&](qsizetype at, qint16 value) {
    if (qFromBigEndian<qint16>(data + at) > value) qToBigEndian<qint16>(value, data + at);
  };
  atLeast(hhea + kHheaAscender, top);
  atMost(hhea + kHheaDescender, static_cast<qint16>(-bottom));
  if (os2 >= 0) {
    atLeast(os2 + kOs2TypoAscender, top);
    atMost(os2 + kOs2TypoDescender, static_cast<qint16>(-bottom));
    atLeast(os2 + kOs2WinAscent, top);
    atLeast(os2 + kOs2WinDescent, bottom);
  }
  // At the pixel sizes its bitmaps are made for, their line metrics give the heights
  // instead (8 points on a 96 dpi screen are 11 pixels, where Tahoma says 9 above the line
  // and 2 below): they too make room for the letters at that size.
  if (const qsizetype eblc = tableOffset(font, "EBLC", kEblcHeader); eblc >= 0) {
    const quint32 sizes = qFromBigEndian<quint32>(data + eblc + 4);
    for (quint32 i = 0; i < sizes; ++i) {
      const qsizetype record = eblc + kEblcHeader + kEblcRecord * qsizetype(i);
      if (record + kEblcRecord > font.size()) break;
      const int ppem = data[record + kEblcPpemY];
      const auto ascender = static_cast<qint8>(data[record + kEblcAscender]);
      const auto descender = static_cast<qint8>(data[record + kEblcDescender]);
      const int up = static_cast<int>(std::ceil(above * ppem / unitsPerEm));
      const int down = static_cast<int>(std::ceil(below * ppem / unitsPerEm));
      data[record + kEblcAscender] =
          static_cast<uchar>(static_cast<qint8>(std::max<int>(ascender, up)));
      data[record + kEblcDescender] =
          static_cast<uchar>(static_cast<qint8>(std::min<int>(descender, -down)));
    }
  }
  return font;
}

namespace {

void loadTahoma() {
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
  // Only the regular face: the package's bold face has the bold widths but strokes hardly
  // heavier than the regular's, so bold labels read as regular; Qt's emboldened regular
  // face reads bold.
  QFile file(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
  if (file.open(QIODevice::ReadOnly))
    QFontDatabase::addApplicationFontFromData(withRoomForItsLetters(file.readAll()));
}

} // namespace

QFont programFont() {
  static const bool loaded = (loadTahoma(), true);
  (void)loaded;
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  return font;
}

} // namespace fv::gui
