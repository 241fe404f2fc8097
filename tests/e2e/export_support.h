#pragma once
// What the export tests share: a fresh ERP database, a temporary drive C and program
// folder pointing at it, the real executable, and the exchange file it leaves.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fvtest {

class ExportWorkplace {
public:
  ExportWorkplace();

  TestDatabase db;
  TempDir tmp;

  // Runs a script written in UTF-8 (as the tests are) on the latin1 connection.
  void seed(std::string_view utf8Sql);
  // `forcavendas export` with the options.
  ProgramResult exportar(const std::vector<std::string>& options = {});
  // The send folder and the exchange file's bytes ("<missing>" when there is none).
  std::filesystem::path sendFolder() const;
  std::string exchangeFile() const;
  // The server's current date moved by some days, as FormatDateTime writes it
  // ("yyyy-mm-dd" or "yyyymmdd").
  std::string serverDate(int days, std::string_view pattern = "yyyy-mm-dd");

private:
  std::map<std::string, std::string> env() const;
};

// The exchange file's bytes for these records: each UTF-8 line in Windows-1252,
// followed by CR LF.
std::string records(const std::vector<std::string>& utf8Lines);

// A record with every field followed by "|": fields({"03", "1", "X"}) is "03|1|X|".
std::string fields(const std::vector<std::string>& tagAndFields);

// A table-driven case: a seed, the options of `forcavendas export` and the file's lines.
// Rows of a statement without an order (joins) may come in any order: `anyOrder` then
// compares the lines as sorted lists, still byte for byte.
struct ExportCase {
  std::string name;
  std::string seed;
  std::vector<std::string> options;
  std::vector<std::string> lines;
  bool anyOrder = false;
};

// Runs each case on its own database and compares the file with the lines.
void runExportCases(const std::vector<ExportCase>& cases);

} // namespace fvtest
