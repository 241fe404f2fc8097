#include "import/BackupPruning.h"

#include "import/OrderFiles.h"
#include "platform/files/WindowsPath.h"

#include <chrono>

namespace fv::importacao {

namespace fs = std::filesystem;

BackupPruning PruneBackups(const fs::path& driveC, int days, fs::file_time_type now) {
  BackupPruning r;
  r.folder = files::localPath(driveC, kPastaBackup);
  const fs::file_time_type limit = now - std::chrono::hours(24) * days;
  std::error_code ec;
  if (!fs::is_directory(r.folder, ec)) return r;
  for (fs::directory_iterator it(r.folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
    const fs::file_time_type written = it->last_write_time(fileEc);
    if (fileEc || written >= limit) continue;
    std::uintmax_t size = it->file_size(fileEc);
    if (fileEc) size = 0;
    if (fs::remove(it->path(), fileEc)) {
      ++r.removed;
      r.bytesFreed += size;
    } else if (fileEc) {
      r.errors.push_back(it->path().string() + ": " + fileEc.message());
    }
  }
  if (ec) r.errors.push_back(r.folder.string() + ": " + ec.message());
  return r;
}

} // namespace fv::importacao
