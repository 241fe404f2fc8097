#include "platform/files/IniFile.h"

#include "platform/files/TextFile.h"
#include "platform/text/Format.h"
#include "platform/text/Lines.h"
#include "platform/text/TextRoutines.h"

#include <stdexcept>
#include <vector>

namespace fv::files {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A section header's name, or nothing when the line is not a header.
std::optional<std::string_view> sectionName(std::string_view line) {
  std::string_view t = trimmed(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimmed(t.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))};
}

std::string unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return std::string(v.substr(1, v.size() - 2));
  return std::string(v);
}

// The key lines of a section (of every part of it, when the section repeats), in file order.
std::vector<KeyLine> sectionKeys(const std::string& text, std::string_view section) {
  std::vector<KeyLine> out;
  bool inSection = false;
  for (std::string_view line : splitLines(text)) {
    if (auto name = sectionName(line)) {
      inSection = SameText(*name, section);
      continue;
    }
    if (inSection)
      if (auto kv = keyLine(line); kv && !kv->key.empty()) out.push_back(*kv);
  }
  return out;
}

} // namespace

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  std::string text = readWholeFile(path_).value_or("");
  for (const KeyLine& kv : sectionKeys(text, section))
    if (SameText(kv.key, key)) return unquoted(kv.value);
  return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto v = value(section, key);
  return v ? *v : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
  auto v = value(section, key);
  if (!v || v->empty()) return fallback;
  try {
    return StrToInt(*v);
  } catch (const std::exception&) {
    return fallback;
  }
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const {
  std::string text = readWholeFile(path_).value_or("");
  for (std::string_view line : splitLines(text))
    if (auto name = sectionName(line); name && SameText(*name, section)) return true;
  return false;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::string text = readWholeFile(path_).value_or("");
  std::vector<std::string_view> lines = splitLines(text);
  std::string newLine = std::string(key) + "=" + std::string(value);

  // Find the section, the key inside it, and the last non-empty line of the section.
  std::optional<size_t> header, keyAt, lastInSection;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i])) {
      if (inSection) break;
      inSection = SameText(*name, section);
      if (inSection) header = lastInSection = i;
      continue;
    }
    if (!inSection) continue;
    if (!trimmed(lines[i]).empty()) lastInSection = i;
    if (auto kv = keyLine(lines[i]); kv && SameText(kv->key, key)) {
      keyAt = i;
      break;
    }
  }

  std::vector<std::string> out(lines.begin(), lines.end());
  if (keyAt) {
    out[*keyAt] = newLine;
  } else if (header) {
    out.insert(out.begin() + static_cast<long>(*lastInSection) + 1, newLine);
  } else {
    out.push_back("[" + std::string(section) + "]");
    out.push_back(newLine);
  }
  std::string result;
  for (const std::string& line : out)
    result += line + "\r\n";
  writeWholeFile(path_, result);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

} // namespace fv::files
