#include "platform/pos/PosLog.h"

#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace fv::pos {

void appendJobLog(const std::filesystem::path& file, const DateTime& when, std::string_view port,
                  std::string_view bytes) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << FormatDateTime("dd/mm/yyyy hh:nn:ss", when) << " - Porta: " << port << " - "
      << bytes.size() << " bytes\r\n";
  for (size_t row = 0; row < bytes.size(); row += 16) {
    char hex[4];
    std::string hexPart, textPart;
    for (size_t i = row; i < row + 16; ++i) {
      if (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        std::snprintf(hex, sizeof hex, "%02X ", b);
        hexPart += hex;
        textPart += b >= 0x20 && b != 0x7F ? static_cast<char>(b) : '.';
      } else {
        hexPart += "   ";
      }
    }
    out << hexPart << " " << textPart << "\r\n";
  }
  out.flush();
  if (!out) throw PosError(cp1252("Não foi possível gravar o log ") + file.string());
}

DateTime localNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  return {tm.tm_year + 1900,           tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          static_cast<int>(ms.count())};
}

} // namespace fv::pos
