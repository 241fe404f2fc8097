#pragma once
// The window's boundary with the core: core texts are Windows-1252 bytes.
#include <QString>
#include <string>
#include <string_view>

namespace fv::gui {

QString fromCp1252(std::string_view bytes);
std::string toCp1252(const QString& text);

} // namespace fv::gui
