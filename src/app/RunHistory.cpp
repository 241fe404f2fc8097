#include "app/RunHistory.h"

#include "platform/files/TextFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "# Força de Vendas: as últimas execuções desta conta, para "
                                "'forcavendas status' (gravado pelo programa)\n";

const RunResult kResults[] = {RunResult::Succeeded, RunResult::Skipped, RunResult::Failed,
                              RunResult::Interrupted};

std::optional<RunResult> resultFromWord(const std::string& word) {
  for (RunResult r : kResults)
    if (word == resultWord(r)) return r;
  return std::nullopt;
}

std::optional<int> count(const std::string& text) {
  try {
    size_t used = 0;
    const int n = std::stoi(text, &used);
    if (used == text.size() && n >= 0) return n;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void writeRecord(std::string& out, const char* name, const RunRecord& r) {
  const std::string p = std::string(name) + ".";
  out += p + "start=" + isoTime(r.start) + "\n";
  out += p + "end=" + isoTime(r.end) + "\n";
  out += p + "result=" + resultWord(r.result) + "\n";
  // One line whatever the error says.
  out += p + "error=" + toUtf8(escapeControls(r.error)) + "\n";
  if (r.lastSuccess) out += p + "last_success=" + isoTime(r.lastSuccess) + "\n";
  if (r.orders >= 0) out += p + "orders=" + std::to_string(r.orders) + "\n";
}

// The record of one run from the file's keys; nothing unless its end and result read.
std::optional<RunRecord> readRecord(const std::map<std::string, std::string>& keys,
                                    const std::string& name) {
  auto key = [&](const char* k) {
    auto it = keys.find(name + "." + k);
    return it == keys.end() ? std::string() : it->second;
  };
  const auto end = parseIsoTime(key("end"));
  const auto result = resultFromWord(key("result"));
  if (!end || !result) return std::nullopt;
  RunRecord r;
  r.end = *end;
  r.start = parseIsoTime(key("start")).value_or(*end);
  r.result = *result;
  r.error = cp1252(key("error"));
  r.lastSuccess = parseIsoTime(key("last_success")).value_or(0);
  r.orders = count(key("orders")).value_or(-1);
  return r;
}

} // namespace

const char* resultWord(RunResult result) {
  switch (result) {
  case RunResult::Succeeded:
    return "succeeded";
  case RunResult::Skipped:
    return "skipped";
  case RunResult::Failed:
    return "failed";
  case RunResult::Interrupted:
    break;
  }
  return "interrupted";
}

fs::path runHistoryFile(const Environment& env) {
  // The XDG base directory rule: an unset, empty or relative XDG_STATE_HOME is ignored.
  fs::path base;
  if (auto state = env("XDG_STATE_HOME"); state && fs::path(*state).is_absolute())
    base = *state;
  else
    base = fs::path(env("HOME").value_or("/")) / ".local" / "state";
  return base / "forcavendas" / "state";
}

std::string isoTime(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<std::time_t> parseIsoTime(const std::string& text) {
  std::tm utc{};
  char z = 0;
  if (text.size() != 20 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &z) != 7 ||
      z != 'Z')
    return std::nullopt;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return timegm(&utc);
}

RunHistory readRunHistory(const fs::path& file) {
  RunHistory h;
  const auto bytes = files::readWholeFile(file);
  if (!bytes) return h;
  std::map<std::string, std::string> keys;
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find('\n', start);
    if (end == std::string::npos) end = bytes->size();
    const std::string line = bytes->substr(start, end - start);
    start = end + 1;
    const size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    keys.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  h.exportRun = readRecord(keys, "export");
  h.importRun = readRecord(keys, "import");
  h.filesWaiting = count(keys["files.waiting"]).value_or(-1);
  h.filesQuarantined = count(keys["files.quarantined"]).value_or(-1);
  h.updated = parseIsoTime(keys["updated"]).value_or(0);
  return h;
}

void writeRunHistory(const fs::path& file, const RunHistory& h) {
  std::string out = kHeader;
  out += "updated=" + isoTime(h.updated) + "\n";
  if (h.exportRun) writeRecord(out, "export", *h.exportRun);
  if (h.importRun) writeRecord(out, "import", *h.importRun);
  if (h.filesWaiting >= 0) out += "files.waiting=" + std::to_string(h.filesWaiting) + "\n";
  if (h.filesQuarantined >= 0)
    out += "files.quarantined=" + std::to_string(h.filesQuarantined) + "\n";

  auto fail = [&](const char* what, int error) {
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(error));
  };
  std::error_code ec;
  if (!fs::is_directory(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) fail(cp1252("não foi possível criar a pasta de").c_str(), ec.value());
    ::chmod(file.parent_path().c_str(), 0700);
  }
  const fs::path temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail(cp1252("não foi possível gravar").c_str(), errno);
  size_t written = 0;
  while (written < out.size()) {
    const ssize_t n = ::write(fd, out.data() + written, out.size() - written);
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      fail(cp1252("não foi possível gravar").c_str(), error);
    }
    written += static_cast<size_t>(n);
  }
  bool kept = ::fsync(fd) == 0;
  kept = ::close(fd) == 0 && kept;
  if (!kept || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail(cp1252("não foi possível gravar").c_str(), error);
  }
}

} // namespace fv
