#pragma once
// The order files waiting in the import folder, and their backup copies.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv::importacao {

// Windows paths (folder + "\" + name) of the entries of the folder matching "*.txt", in the
// folder's listing order (names compared without case, as the ERP's file system lists
// them); with subfolders, a matching folder is listed in its place.
// Entries that are not regular files (a dangling link, a FIFO, a device) go to
// `naoArquivos` instead when it is given.
std::vector<std::string> ListarArquivosPendentes(const std::filesystem::path& driveC,
                                                 const std::string& pasta, bool comSubpastas,
                                                 std::vector<std::string>* naoArquivos = nullptr);

// A file is complete once its last line that is not empty is the end marker "|FIM|": until
// then the synchroniser may still be writing it.
bool isComplete(const std::vector<std::string_view>& linhas);
// The same read from the file's end, so that a large file still being written is not read
// whole at every run. Nothing, with the reason in `erro`, when the file cannot be read.
std::optional<bool> endsWithEndMarker(const std::filesystem::path& arquivo, std::string& erro);

// The file's bytes; nothing, with the reason in `erro`, when it cannot be opened or read.
std::optional<std::string> readOrderFile(const std::filesystem::path& arquivo, std::string& erro);

inline constexpr const char* kPastaBackup = "c:\\bkp\\ArqForcaVendas";
// Files whose content failed, each with its error beside it in "<name>.erro".
inline constexpr const char* kPastaQuarentena = "c:\\bkp\\ArqForcaVendas\\Erros";

struct BackupCopy {
  bool feita = false;            // the bytes are in the backup folder
  std::filesystem::path caminho; // where they are (or would have gone)
  std::string erro;              // why the copy failed
};

// Keeps a file's bytes, as the run read them, in the backup folder under its own name. When
// that name holds other bytes, the old copy stays and this one goes beside it as
// "name (2).txt", "name (3).txt"... unless one of those already holds the same bytes.
BackupCopy copyToBackup(const std::filesystem::path& driveC, const std::string& bytes,
                        const std::string& nome);
// The same in any folder (created with its parents when missing).
BackupCopy keepCopy(const std::filesystem::path& pasta, const std::string& bytes,
                    const std::string& nome);

} // namespace fv::importacao
