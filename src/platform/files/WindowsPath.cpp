#include "platform/files/WindowsPath.h"

#include "platform/text/TextRoutines.h"

#include <cctype>
#include <system_error>

namespace fv::files {

std::filesystem::path findNoCase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  std::filesystem::path exact = folder / std::string(name);
  if (std::filesystem::exists(exact, ec)) return exact;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameText(entry, name)) return it->path();
  }
  return exact;
}

std::filesystem::path localPath(const std::filesystem::path& driveC, std::string_view windowsPath) {
  std::string_view rest = windowsPath;
  std::filesystem::path base;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    base = driveC;
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == '/') {
    base = "/";
  } else if (!rest.empty() && rest[0] == '\\') {
    base = driveC; // a path from the root of the current drive
  } else {
    base = ".";
  }
  std::filesystem::path result = base;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      result = result.parent_path();
    } else if (!part.empty() && part != ".") {
      result = findNoCase(result, part);
    }
    start = end + 1;
  }
  if (base == "." && result.string().rfind("./", 0) == 0) return result.lexically_normal();
  return result;
}

void forceDirectories(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec && !std::filesystem::is_directory(folder))
    throw std::filesystem::filesystem_error("Unable to create directory", folder, ec);
}

} // namespace fv::files
