#include "export_support.h"

#include "app/text/Cp1252.h"

#include <gtest/gtest.h>

namespace fvtest {

ExportWorkplace::ExportWorkplace() {
  writeFile(tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
  writeFile(tmp / "prog" / "banco.txt", db.name() + "\r\n");
  std::filesystem::create_directories(tmp / "drive_c");
  std::filesystem::create_directories(tmp / "run");
}

std::map<std::string, std::string> ExportWorkplace::env() const {
  auto server = testServer();
  return {{"FORCAVENDAS_DRIVE_C", (tmp / "drive_c").string()},
          {"FORCAVENDAS_PROGRAM_DIR", (tmp / "prog").string()},
          {"FORCAVENDAS_DB_PORT", std::to_string(server.port)},
          {"FORCAVENDAS_DB_USER", server.user},
          {"FORCAVENDAS_DB_PASSWORD", server.password},
          {"FORCAVENDAS_DB_SOCKET", ""},
          {"XDG_RUNTIME_DIR", (tmp / "run").string()}};
}

void ExportWorkplace::seed(std::string_view utf8Sql) {
  db.run(fv::cp1252(utf8Sql));
}

ProgramResult ExportWorkplace::exportar(const std::vector<std::string>& options) {
  std::vector<std::string> args{"export"};
  args.insert(args.end(), options.begin(), options.end());
  return runProgram(args, env());
}

std::filesystem::path ExportWorkplace::sendFolder() const {
  return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Enviar";
}

std::string ExportWorkplace::exchangeFile() const {
  auto path = sendFolder() / "ForcaVenda.TXT";
  if (!std::filesystem::exists(path)) return "<missing>";
  return readFile(path);
}

std::string ExportWorkplace::serverDate(int days, std::string_view pattern) {
  std::string format = pattern == "yyyymmdd" ? "%Y%m%d" : "%Y-%m-%d";
  return db.scalar("select date_format(adddate(current_date, " + std::to_string(days) + "), '" +
                   format + "')");
}

std::string records(const std::vector<std::string>& utf8Lines) {
  std::string out;
  for (const auto& line : utf8Lines)
    out += fv::cp1252(line) + "\r\n";
  return out;
}

void runExportCases(const std::vector<ExportCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExportWorkplace w;
    w.seed(c.seed);
    auto r = w.exportar(c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(w.exchangeFile(), records(c.lines));
  }
}

} // namespace fvtest
