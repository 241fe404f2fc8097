#pragma once
// Private-profile ini files with Windows semantics: sections and keys match without
// regard to case, the first of repeated keys wins, the value is the rest of the line
// trimmed of blanks (one pair of enclosing quotes removed), backslashes kept. Every
// read goes to the file and every write rewrites it at once, keeping all other lines
// byte for byte. A missing file reads as empty.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fv::files {

class IniFile {
public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // StrToIntDef of the value: the fallback when it is missing or not an integer.
  int readInteger(std::string_view section, std::string_view key, int fallback) const;
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;
  bool sectionExists(std::string_view section) const;

  // Throws std::runtime_error when the file cannot be written.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);

private:
  std::filesystem::path path_;
};

} // namespace fv::files
