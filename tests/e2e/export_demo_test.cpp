// The demo ERP of scripts/demo-erp.sql exports cleanly, with every record type it feeds.
#include "export_support.h"

#include <gtest/gtest.h>
#include <map>

namespace fvtest {
namespace {

TEST(ExportDemo, TheDemoErpExportsEveryRecordType) {
  ExportWorkplace w;
  // The script says its own character set.
  w.db.run(readFile(std::string(FV_SOURCE_DIR) + "/scripts/demo-erp.sql"));
  auto r = w.exportar({"--with", "16"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string file = w.exchangeFile();

  std::map<std::string, int> porTipo;
  for (size_t start = 0; start < file.size();) {
    size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF";
    porTipo[file.substr(start, std::min<size_t>(2, end - start))]++;
    start = end + 2;
  }
  for (const char* tipo : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "11", "13", "15",
                           "16", "17", "18", "19", "20", "21", "28"})
    EXPECT_GT(porTipo[tipo], 0) << tipo;
  EXPECT_EQ(porTipo[""], 2); // before the customers and before the receivables
  // Unsanitised texts travel in Windows-1252: "Região" in a route.
  EXPECT_NE(file.find("20|2|2|Fortaleza e Regi\xe3o Metropolitana|S\r\n"), std::string::npos);
}

} // namespace
} // namespace fvtest
