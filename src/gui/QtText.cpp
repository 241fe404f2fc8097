#include "gui/QtText.h"

#include "platform/text/Cp1252.h"

namespace fv::gui {

QString fromCp1252(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char b : bytes)
    out.append(QChar(static_cast<char16_t>(cp1252ToUnicode(b))));
  return out;
}

std::string toCp1252(const QString& text) {
  return cp1252(text.toStdString());
}

} // namespace fv::gui
