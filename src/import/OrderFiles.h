#pragma once
// The order files waiting in the import folder, and their backup copies.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fv::importacao {

// Windows paths (folder + "\" + name) of the entries of the folder matching "*.txt", in the
// folder's listing order (names compared without case, as the ERP's file system lists
// them); with subfolders, a matching folder is listed in its place.
std::vector<std::string> ListarArquivosPendentes(const std::filesystem::path& driveC,
                                                 const std::string& pasta, bool comSubpastas);

// The file's bytes; nothing, with the reason in `erro`, when it cannot be opened or read.
std::optional<std::string> readOrderFile(const std::filesystem::path& arquivo, std::string& erro);

inline constexpr const char* kPastaBackup = "c:\\bkp\\ArqForcaVendas";

struct BackupCopy {
  bool feita = false;            // the bytes are in the backup folder
  std::filesystem::path caminho; // where they are (or would have gone)
  std::string erro;              // why the copy failed
};

// Keeps the file's bytes in the backup folder under its own name. When that name holds
// other bytes, the old copy stays and this one goes beside it as "name (2).txt",
// "name (3).txt"... unless one of those already holds the same bytes.
BackupCopy copyToBackup(const std::filesystem::path& driveC, const std::filesystem::path& arquivo,
                        const std::string& nome);

} // namespace fv::importacao
