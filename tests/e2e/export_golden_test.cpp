// A small, realistic ERP exported whole, against its exchange file written by hand.
#include "export_support.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace fvtest {
namespace {

// The golden file's dates: {D-2:yyyymmdd} is the server's date two days back.
std::string withDates(std::string text, ExportWorkplace& w) {
  static const std::regex token(R"(\{D([+-]\d+):(yyyymmdd|yyyy-mm-dd)\})");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), token), end; m != end; ++m) {
    out.append(last, (*m)[0].first);
    out += w.serverDate(std::stoi((*m)[1]), (*m)[2].str());
    last = (*m)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

TEST(ExportGolden, SmallDistributorWithOrders) {
  ExportWorkplace w;
  w.seed(readFile(std::string(FV_FIXTURES_DIR) + "/export/erp-pequeno.sql"));
  auto r = w.exportar({"--with", "16"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string expected =
      withDates(readFile(std::string(FV_FIXTURES_DIR) + "/export/ForcaVenda.TXT"), w);
  const std::string file = w.exchangeFile();
  EXPECT_EQ(file, expected);
  // Line by line, for a readable difference.
  std::istringstream a(file), b(expected);
  std::string la, lb;
  for (int n = 1; std::getline(a, la) && std::getline(b, lb); ++n)
    EXPECT_EQ(la, lb) << "line " << n;
}

} // namespace
} // namespace fvtest
