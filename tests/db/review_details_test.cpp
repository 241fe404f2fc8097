// The details window's query and header, and the base window's start-up steps: the
// usage-log table and the temporary folders.
#include "app/Settings.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "review/DetailsQuery.h"
#include "review/OrderList.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "workstation/BaseWindow.h"

#include <gtest/gtest.h>

using namespace fv::review;
using namespace fv::workstation;
using fv::cp1252;
namespace fs = std::filesystem;

namespace {

TEST(ReviewDetails, HeaderAndItemsOfTheSelectedReceivedOrder) {
  fvtest::TestDatabase db;
  db.run(R"(
    INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'placeholder');
    INSERT INTO cadprod (codprod, descricao, und) VALUES (10, 'SABONETE', 'UN'), (11, 'SHAMPOO', 'CX');
    CREATE TABLE pedidotab LIKE pedido;
    CREATE TABLE pedidoitenstab LIKE pedidoitens;
    INSERT INTO pedidotab (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, tipopedido, vlliquido)
      VALUES (301, 8001, '1', '2026-03-05', 1, 'B', 12345.6), (302, 8002, '2', '2026-03-05', 1, 'E', 0);
    INSERT INTO pedidoitenstab (numped, codprod, codcli, qt, punit, vlliq) VALUES
      (301, 10, 1, 2.5, 1234.5, 3086.25), (301, 11, 1, 3, 0.333, 0.999), (302, 99, 1, 1, 1, 1);
  )");
  db.connection().execute("UPDATE cadcliente SET cliente = " +
                          db.connection().sqlText(cp1252("JOÃO & FILHOS")));
  OrderList lista(db.connection());
  OrderFilter f;
  f.d1 = f.d2 = {2026, 3, 5};
  lista.PesquisarPedidos(f);
  ASSERT_TRUE(lista.qryOriginal.locate("numped", "301"));

  DetailsHeader c = readDetailsHeader(lista.qryOriginal);
  EXPECT_EQ(c.cliente, cp1252("JOÃO & FILHOS"));
  EXPECT_EQ(c.valor, "12.345,60");
  EXPECT_EQ(c.data, "05/03/2026");
  EXPECT_EQ(c.tipo, cp1252("BONIFICAÇÃO"));
  EXPECT_EQ(c.pedido, "301");
  EXPECT_EQ(c.externo, "8001");

  fv::db::Query itens(db.connection(), "qryItens");
  openDetailsItems(itens, lista.qryOriginal.text("numped"));
  std::vector<std::string> linhas;
  for (; !itens.eof(); itens.next()) {
    std::string l;
    for (const auto& col : detailsItemColumns())
      l += cellText(itens, col) + "|";
    linhas.push_back(l);
  }
  std::sort(linhas.begin(), linhas.end()); // no order is asked of the server
  EXPECT_EQ(linhas, (std::vector<std::string>{"10|SABONETE|UN|2,5|1.234,50|3.086,25|",
                                              "11|SHAMPOO|CX|3|0,33|1,00|"}));

  // An order whose items have no product row: empty grid, header still filled.
  ASSERT_TRUE(lista.qryOriginal.locate("numped", "302"));
  openDetailsItems(itens, lista.qryOriginal.text("numped"));
  EXPECT_EQ(itens.recordCount(), 0);
  EXPECT_EQ(readDetailsHeader(lista.qryOriginal).tipo, "VENDA");
  EXPECT_EQ(readDetailsHeader(lista.qryOriginal).valor, "0,00");
}

// A temporary drive C and program folder for the base window's steps.
struct Maquina {
  fvtest::TempDir tmp;
  fv::Settings settings;
  Maquina() {
    fs::create_directories(tmp / "drive_c");
    fs::create_directories(tmp / "prog");
    settings.programDir = tmp / "prog";
    settings.driveC = tmp / "drive_c";
  }
};

TEST(BaseWindow, UsageLogTableIsCreatedOnceUnlessTheMarkerExists) {
  Maquina m;
  fvtest::writeFile(m.tmp / "prog" / "sys.txt", "db-server\r\n");
  {
    fvtest::TestDatabase db;
    fvtest::writeFile(m.tmp / "drive_c" / "BKP" / "Rotinas.TXT", "");
    startBaseWindow(m.settings, db.connection());
    EXPECT_EQ(db.scalar("select count(*) from information_schema.tables where table_schema = "
                        "database() and table_name = 'cadusosis'"),
              "0");
  }
  fs::remove(m.tmp / "drive_c" / "BKP" / "Rotinas.TXT");
  fvtest::TestDatabase db;
  startBaseWindow(m.settings, db.connection());
  auto colunas = [&] {
    return db.scalar("select group_concat(column_name order by ordinal_position) from "
                     "information_schema.columns where table_schema = database() and "
                     "table_name = 'cadusosis'");
  };
  EXPECT_EQ(colunas(), "codID,rotina,data,hora,cnpj,nome");
  EXPECT_EQ(db.scalar("select engine from information_schema.tables where table_schema = "
                      "database() and table_name = 'cadusosis'"),
            "MyISAM");
  db.run("INSERT INTO cadusosis (rotina, nome) VALUES ('x', 'y');");
  startBaseWindow(m.settings, db.connection()); // a second window changes nothing
  EXPECT_EQ(colunas(), "codID,rotina,data,hora,cnpj,nome");
  EXPECT_EQ(db.scalar("select count(*) from cadusosis"), "1");
}

TEST(BaseWindow, TemporaryFilesGoOnlyOnTheDatabaseServer) {
  Maquina m;
  auto semear = [&] {
    for (const char* p :
         {"temp/a.tmp", "temp/sub/b.tmp", "Windows/Temp/c.tmp", "Windows/Temp/keep/d.tmp"})
      fvtest::writeFile(m.tmp / "drive_c" / p, "x");
  };
  auto existentes = [&] {
    std::vector<std::string> v;
    for (auto& e : fs::recursive_directory_iterator(m.tmp / "drive_c"))
      if (e.is_regular_file()) v.push_back(fs::relative(e.path(), m.tmp / "drive_c").string());
    std::sort(v.begin(), v.end());
    return v;
  };
  semear();
  // Another machine (and a line with a trailing blank) leaves everything.
  for (const char* host : {"db-server\r\n", "localhost \r\n", "LOCALHOSTX"}) {
    fvtest::writeFile(m.tmp / "prog" / "sys.txt", host);
    LimparPastasTemporarias(m.settings);
    EXPECT_EQ(existentes().size(), 4u) << host;
  }
  // On the server: files directly in both folders go; folders and their files stay.
  fvtest::writeFile(m.tmp / "prog" / "sys.txt", "localhost\r\nother\r\n");
  LimparPastasTemporarias(m.settings);
  EXPECT_EQ(existentes(), (std::vector<std::string>{"Windows/Temp/keep/d.tmp", "temp/sub/b.tmp"}));
  // Without c:\temp the Windows folder is still cleared.
  fs::remove_all(m.tmp / "drive_c" / "temp");
  fvtest::writeFile(m.tmp / "drive_c" / "Windows" / "Temp" / "e.tmp", "x");
  LimparPastasTemporarias(m.settings);
  EXPECT_EQ(existentes(), (std::vector<std::string>{"Windows/Temp/keep/d.tmp"}));
}

} // namespace
