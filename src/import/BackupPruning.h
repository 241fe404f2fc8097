#pragma once
// Keeps the backup folder of the imported order files from growing forever.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fv::importacao {

struct BackupPruning {
  std::filesystem::path folder; // the backup folder, on this machine
  int removed = 0;
  std::uintmax_t bytesFreed = 0;
  std::vector<std::string> errors; // one per copy that could not be removed
};

// Removes the backup copies (files right in the backup folder) last written more than
// `days` days before `now`. Subfolders, the quarantine among them, are never entered, and
// links are left alone. A missing folder has nothing to remove.
BackupPruning PruneBackups(const std::filesystem::path& driveC, int days,
                           std::filesystem::file_time_type now);

} // namespace fv::importacao
