#include "export_support.h"

#include "platform/text/Cp1252.h"
#include "support/ProgramEnv.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fvtest {

ExportWorkplace::ExportWorkplace() {
  prepareProgramFolders(tmp, db.name());
}

std::map<std::string, std::string> ExportWorkplace::env() const {
  return programEnv(tmp);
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

std::string fields(const std::vector<std::string>& tagAndFields) {
  std::string out;
  for (const auto& f : tagAndFields)
    out += f + "|";
  return out;
}

namespace {

std::vector<std::string> sortedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

} // namespace

void runExportCases(const std::vector<ExportCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExportWorkplace w;
    w.seed(c.seed);
    auto r = w.exportar(c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = w.exchangeFile();
    const std::string expected = records(c.lines);
    if (!c.anyOrder) {
      EXPECT_EQ(file, expected);
    } else {
      EXPECT_EQ(file.size(), expected.size());
      EXPECT_EQ(sortedLines(file), sortedLines(expected));
    }
  }
}

} // namespace fvtest
