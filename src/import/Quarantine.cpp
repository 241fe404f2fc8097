#include "import/Quarantine.h"

#include "import/OrderFiles.h"
#include "platform/files/PrivateFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/TextRoutines.h"

#include <algorithm>
#include <stdexcept>

namespace fv::importacao {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNota = ".erro";

bool isNote(const fs::path& p) {
  const std::string n = p.filename().string();
  return n.size() > 5 && SameText(std::string_view(n).substr(n.size() - 5), kNota);
}

fs::path noteOf(const fs::path& file) {
  fs::path n = file;
  n += kNota;
  return n;
}

} // namespace

fs::path quarantine(const fs::path& driveC, const fs::path& file, const std::string& bytes,
                    const std::string& name, const std::string& error) {
  const BackupCopy copy = keepCopy(files::localPath(driveC, kPastaQuarentena), bytes, name);
  if (!copy.feita) throw std::runtime_error("a quarentena falhou: " + copy.erro);
  files::writePrivateFile(noteOf(copy.caminho), error + "\r\n");
  fs::remove(file);
  return copy.caminho;
}

std::vector<QuarantinedFile> listQuarantined(const fs::path& driveC) {
  std::vector<QuarantinedFile> out;
  std::error_code ec;
  const fs::path folder = files::localPath(driveC, kPastaQuarentena);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || isNote(it->path())) continue;
    QuarantinedFile q{it->path(), {}};
    if (auto note = files::readWholeFile(noteOf(it->path()))) q.error = Trim(*note);
    out.push_back(std::move(q));
  }
  std::sort(out.begin(), out.end(),
            [](const QuarantinedFile& a, const QuarantinedFile& b) { return a.path < b.path; });
  return out;
}

int resendQuarantined(const fs::path& driveC, const std::string& importFolder) {
  const fs::path target = files::localPath(driveC, importFolder);
  files::forceDirectories(target);
  int sent = 0;
  for (const QuarantinedFile& q : listQuarantined(driveC)) {
    fs::path to = target / q.path.filename();
    for (int n = 2; fs::exists(to); ++n)
      to = target /
           (q.path.stem().string() + " (" + std::to_string(n) + ")" + q.path.extension().string());
    fs::rename(q.path, to);
    std::error_code ec;
    fs::remove(noteOf(q.path), ec);
    ++sent;
  }
  return sent;
}

} // namespace fv::importacao
