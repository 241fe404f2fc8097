#include "platform/files/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fv::files {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out)
    throw std::runtime_error("Cannot write file " + path.string() + ": " + std::strerror(errno));
}

std::string LerPrimeiraLinha(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot open file " + path.string() + ": " + std::strerror(errno));
  // A line ends at CR LF, LF or a lone CR: files written on Windows, on Linux or by old Mac
  // tools all read alike.
  std::string line;
  char c;
  while (in.get(c)) {
    if (c == '\n' || c == '\r') break;
    line += c;
  }
  return line;
}

} // namespace fv::files
