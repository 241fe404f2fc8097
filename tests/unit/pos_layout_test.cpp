// The job as the preview draws it: the same tag rules as the bytes, as lines of styled
// runs, bar codes and cuts.
#include "platform/pos/JobLayout.h"

#include <gtest/gtest.h>

using namespace fv::pos;
using Kind = PrintedLine::Kind;

namespace {

PrintedLine text(Align align, std::vector<PrintedRun> runs) {
  return {Kind::Text, align, std::move(runs), ""};
}

const std::vector<std::string> kJob = {
    "</zera>",   "<n><e></ce>TITULO", "<code39>12a*</code39>", "</ae></fn>",
    "<n>A",      "</fn>B <x> C",      "</linha_simples>",      "",
    "</ad>9,99", "</corte_total>"};

TEST(PosLayout, LinesWiderThanThePaperWrap) {
  PosConfig config;
  config.ColunasFonteNormal = 6;
  EXPECT_EQ(
      layoutJob({"</ad>ABC<e>DEF", "1234567"}, config),
      (std::vector<PrintedLine>{
          text(Align::Right, {{"ABC", false, false}, {"D", false, true}}),
          text(Align::Right, {{"EF", false, true}}), text(Align::Right, {{"123", false, true}}),
          text(Align::Right, {{"456", false, true}}), text(Align::Right, {{"7", false, true}})}));
}

TEST(PosLayout, TagsBecomeStyledAlignedLinesBarsAndCuts) {
  struct Case {
    const char* name;
    void (*set)(PosConfig&);
    std::vector<PrintedLine> expected;
  };
  const PrintedLine blank = text(Align::Left, {});
  const PrintedLine dashes = text(Align::Left, {{std::string(12, '-'), false, false}});
  const Case cases[] = {
      {"tags translated",
       [](PosConfig&) {},
       {text(Align::Center, {{"TITULO", true, true}}),
        {Kind::Barcode, Align::Center, {}, "12A"},
        text(Align::Left, {{"A", true, false}}),
        text(Align::Left, {{"B <x> C", false, false}}),
        dashes,
        blank,
        text(Align::Right, {{"9,99", false, false}}),
        blank,
        {Kind::FullCut, Align::Left, {}, ""}}},
      {"no cut, tags off",
       [](PosConfig& c) {
         c.TraduzirTags = false;
         c.CortaPapel = false;
       },
       {text(Align::Left, {{"TITULO", false, false}}), text(Align::Left, {{"12a*", false, false}}),
        text(Align::Left, {{"A", false, false}}), text(Align::Left, {{"B <x> C", false, false}}),
        blank, text(Align::Left, {{"9,99", false, false}})}},
      {"plain text model: the separator is text, the other tags go",
       [](PosConfig& c) { c.modelo = Modelo::ppTexto; },
       {text(Align::Left, {{"TITULO", false, false}}), text(Align::Left, {{"12a*", false, false}}),
        text(Align::Left, {{"A", false, false}}), text(Align::Left, {{"B <x> C", false, false}}),
        dashes, blank, text(Align::Left, {{"9,99", false, false}})}},
      {"tags printed as text", [](PosConfig& c) { c.IgnorarTags = true; }, {}},
  };
  for (const Case& c : cases) {
    PosConfig config;
    config.ColunasFonteNormal = 12;
    config.LinhasEntreCupons = 1;
    c.set(config);
    std::vector<PrintedLine> expected = c.expected;
    if (config.IgnorarTags)
      for (const auto& line : kJob) {
        if (line.empty()) expected.push_back(blank);
        for (size_t at = 0; at < line.size(); at += 12)
          expected.push_back(text(Align::Left, {{line.substr(at, 12), false, false}}));
      }
    EXPECT_EQ(layoutJob(kJob, config), expected) << c.name;
  }
}

} // namespace
