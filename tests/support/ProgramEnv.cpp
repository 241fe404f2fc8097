#include "support/ProgramEnv.h"

#include "support/TestDatabase.h"

namespace fvtest {

void prepareProgramFolders(const TempDir& tmp, const std::string& database) {
  for (const char* folder : {"drive_c", "prog", "run"})
    std::filesystem::create_directories(tmp / folder);
  if (database.empty()) return;
  writeFile(tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
  writeFile(tmp / "prog" / "banco.txt", database + "\r\n");
}

std::map<std::string, std::string> programEnv(const TempDir& tmp) {
  auto server = testServer();
  return {{"FORCAVENDAS_DRIVE_C", (tmp / "drive_c").string()},
          {"FORCAVENDAS_PROGRAM_DIR", (tmp / "prog").string()},
          {"FORCAVENDAS_DB_PORT", std::to_string(server.port)},
          {"FORCAVENDAS_DB_USER", server.user},
          {"FORCAVENDAS_DB_PASSWORD", server.password},
          {"FORCAVENDAS_DB_SOCKET", ""},
          {"XDG_RUNTIME_DIR", (tmp / "run").string()},
          {"XDG_STATE_HOME", (tmp / "state").string()}};
}

} // namespace fvtest
