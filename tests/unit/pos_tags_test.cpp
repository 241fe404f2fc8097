// Tag rules and code pages of the POS printer: what each setting does to the bytes of a
// job, and which byte each code page gives an accented letter.
#include "platform/pos/CodePage.h"
#include "platform/pos/TagTranslator.h"
#include "platform/text/Cp1252.h"

#include <functional>
#include <gtest/gtest.h>

using namespace fv::pos;
using fv::cp1252;

namespace {

const std::string kState = "\x1B\x74\x02\x1B\x32"; // Epson, PC850, default spacing

struct TagCase {
  const char* name;
  std::function<void(PosConfig&)> set;
  std::vector<std::string> lines;
  std::string bytes;
};

TEST(PosTags, SettingsDecideWhatTagsBecome) {
  const TagCase cases[] = {
      {"cut off: lines fed, no cut",
       [](PosConfig& c) { c.CortaPapel = false, c.LinhasEntreCupons = 2; },
       {"</corte_total>"},
       kState + "\n\n"},
      {"partial cut after the lines between slips",
       [](PosConfig& c) { c.LinhasEntreCupons = 1; },
       {"</corte_parcial>"},
       kState + "\n\x1D\x56\x01"},
      {"tags not translated: removed, no commands",
       [](PosConfig& c) { c.TraduzirTags = false; },
       {"<n>A</fn>", "</linha_simples>", " ", "<code39>7</code39>"},
       "A\n \n7\n"},
      {"tags ignored: printed as text",
       [](PosConfig& c) { c.IgnorarTags = true; },
       {"<n>A", "</zera>"},
       "<n>A\n</zera>\n"},
      {"unknown tag is text", [](PosConfig&) {}, {"a<b>c", "x</n>"}, kState + "a<b>c\nx</n>\n"},
      {"an empty line still feeds", [](PosConfig&) {}, {""}, kState + "\n"},
      {"single line as wide as the columns",
       [](PosConfig& c) { c.ColunasFonteNormal = 5; },
       {"</linha_simples>"},
       kState + "-----\n"},
      {"line spacing in dots",
       [](PosConfig& c) { c.EspacoEntreLinhas = 30; },
       {"</zera>"},
       "\x1B\x74\x02\x1B\x33\x1E\x1B\x40\x1B\x74\x02\x1B\x33\x1E"},
      {"bar code settings and what Code 39 can hold",
       [](PosConfig& c) {
         c.barras.Altura = 80, c.barras.LarguraLinha = 3, c.barras.MostrarCodigo = true;
       },
       {"<code39>ab-1_#</code39>"},
       kState + "\x1D\x68\x50\x1D\x77\x03\x1D\x48\x02\x1D\x6B\x45\x04"
                "AB-1"},
      {"no code page: nothing selected, accents stripped",
       [](PosConfig& c) { c.paginaDeCodigo = PaginaDeCodigo::pcNone; },
       {cp1252("<n>Ação")},
       "\x1B\x32\x1B\x45\x01"
       "Acao\n"},
      {"UTF-8 selected with its own command",
       [](PosConfig& c) { c.paginaDeCodigo = PaginaDeCodigo::pcUTF8; },
       {cp1252("é")},
       std::string("\x1C\x28\x43\x02\x00\x30\x02\x1B\x32\xC3\xA9\n", 12)},
      {"text model prints the separator as wide as the paper",
       [](PosConfig& c) { c.modelo = Modelo::ppTexto; },
       {"</linha_simples>", "<n>A</fn>"},
       std::string(48, '-') + "\nA\n"},
      {"text model drops a cut's feed too",
       [](PosConfig& c) { c.modelo = Modelo::ppTexto, c.LinhasEntreCupons = 3; },
       {"A", "</corte_total>"},
       "A\n"},
  };
  for (const auto& tc : cases) {
    PosConfig c;
    tc.set(c);
    EXPECT_EQ(translateJob(tc.lines, c), tc.bytes) << tc.name;
  }
}

TEST(PosCodePages, MissingLettersLoseOnlyTheirAccent) {
  struct Case {
    PaginaDeCodigo page;
    const char* text; // UTF-8
    std::string bytes;
  } cases[] = {
      {PaginaDeCodigo::pc437, "ÇéÃ",
       "\x80\x82"
       "A"},
      {PaginaDeCodigo::pc850, "Ãõ€", "\xC7\xE4?"},
      {PaginaDeCodigo::pc852, "çã",
       "\x87"
       "a"},
      {PaginaDeCodigo::pc860, "Ãõã", "\x8E\x94\x84"},
      {PaginaDeCodigo::pc1252, "Ãº€", "\xC3\xBA\x80"},
      {PaginaDeCodigo::pcUTF8, "Ç", "\xC3\x87"},
      {PaginaDeCodigo::pcNone, "ÇãoºªÿÆ×",
       "Caooay"
       "A?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodePageConverter(c.page).convert(cp1252(c.text)), c.bytes)
        << codePageNames()[static_cast<int>(c.page)] << " " << c.text;
}

} // namespace
