// The import run over the import folder: listing, end markers, labels and log, backup
// copies, deletion, rescans, failures, and the steps after the last file.
#include "import/OrderFiles.h"
#include "import_fixture.h"

namespace fvimport {
namespace {

// Adds nothing to ImportTest; the name groups the cases about a whole run.
class ImportRun : public ImportTest {};

TEST_F(ImportRun, EmptyFolderEndsSilently) {
  // A directory whose name ends in .txt and a .csv file: neither is a file to import, so the
  // folder counts as empty.
  fs::create_directories(pasta() / "vazia.txt");
  arquivo("leiame.csv", "x");
  importar();
  EXPECT_EQ(obs.details[fv::Detail::Notice], fv::cp1252("Não há itens a serem importados..."));
  // The run still reports its start and its end, so observers see it finish.
  EXPECT_EQ(obs.runs, (std::vector<std::pair<fv::Run, bool>>{{fv::Run::Import, true},
                                                             {fv::Run::Import, false}}));
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 0u);
  // Nothing was imported, so there is no log_geral row and no success headline.
  EXPECT_EQ(q("select count(*) from log_geral"), "0");
}

TEST_F(ImportRun, OneFileFromStartToSuccess) {
  // Four records plus the end marker that linhas appends, so the progress and line counters below
  // end at 5.
  const std::string bytes = linhas({cabecalho(), item(), "14|visita|", "99|x|"});
  arquivo("pedido.txt", bytes);
  std::vector<std::string> ordem;
  // The two callbacks record their order: printing gets the one imported order, and the search
  // runs while the headline is still empty, before the success message is set.
  opcoes.imprimirPedidosImportados = [&](fv::AppContext&, const std::vector<std::string>& pedidos,
                                         const std::string&) {
    ordem.push_back("imprimir " + std::to_string(pedidos.size()));
  };
  opcoes.pesquisarPedidos = [&](fv::AppContext&) {
    ordem.push_back("pesquisar:" + obs.headlines[fv::Run::Import]);
  };
  importar();

  const std::string path = caminho("pedido.txt");
  // During a run that has files, the notice is blanked to a single space.
  EXPECT_EQ(obs.details[fv::Detail::Notice], " ");
  EXPECT_EQ(obs.details[fv::Detail::CurrentFile], "Importando Arquivo: " + path);
  EXPECT_EQ(obs.details[fv::Detail::LineOfTotal], "LINHA ATUAL: 5 DE 5");
  EXPECT_EQ(obs.details[fv::Detail::LineNumber], "LENDO LINHA..: 5");
  EXPECT_EQ(obs.progresses[fv::Run::Import].max, 5);
  EXPECT_EQ(obs.progresses[fv::Run::Import].pos, 5);
  EXPECT_EQ(obs.headlines[fv::Run::Import],
            fv::cp1252("Importação Realizada com Sucesso... 17/05/2024 14:32:10"));
  // One memo line per file, with its timestamp and full path.
  EXPECT_EQ(obs.memo1(),
            std::vector<std::string>{"17/05/2024 14:32:10 - Importando Arquivo " + path});
  EXPECT_EQ(obs.lists[fv::FileList::Processed], std::vector<std::string>{path});
  EXPECT_TRUE(obs.lists[fv::FileList::Pending].empty());
  EXPECT_EQ(ordem, (std::vector<std::string>{"imprimir 1", "pesquisar:"}));
  EXPECT_FALSE(obs.isRunning(fv::Run::Import));

  // log_geral keeps the file name without its folder, together with today's date and a time.
  EXPECT_EQ(q("select concat_ws('|', dia = current_date, hora is not null, comando) from "
              "log_geral"),
            "1|1|pedido.txt");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "1");
  EXPECT_FALSE(fs::exists(pasta() / "pedido.txt"));
  // The backup is byte-for-byte the file that was imported, and the original is gone from the
  // folder.
  EXPECT_EQ(fvtest::readFile(backup() / "pedido.txt"), bytes);
}

TEST_F(ImportRun, ListingOrderWithMatchingSubfolders) {
  // Only .txt files count, both in the folder and in subfolders whose own name ends in .txt;
  // outra/ is skipped, and so are .csv and .txt.bak.
  for (const char* nome :
       {"b.txt", "A.TXT", "sub.txt/c.txt", "sub.txt/d.csv", "outra/e.txt", "nota.txt.bak"})
    arquivo(nome, "|FIM|\r\n");
  const auto lista =
      fv::importacao::ListarArquivosPendentes(ctx.settings.driveC, fv::kPastaBuscados, true);
  // Paths come back with a backslash separator, A.TXT before b.txt, and the subfolder's file after
  // the top-level ones.
  EXPECT_EQ(lista, (std::vector<std::string>{caminho("A.TXT"), caminho("b.txt"),
                                             caminho("sub.txt\\c.txt")}));
  importar();
  EXPECT_EQ(obs.lists[fv::FileList::Processed], lista);
  EXPECT_TRUE(fs::exists(pasta() / "outra" / "e.txt"));
  // The subfolder's file is backed up at the top of the backup folder.
  EXPECT_TRUE(fs::exists(backup() / "c.txt"));
}

TEST_F(ImportRun, EndMarkerFileIsDeletedWithoutImport) {
  // A send with no records is deleted and backed up and listed as processed, but it gets no
  // log_geral row.
  arquivo("vazio.txt", "SINC\r\n|FIM|\r\n");
  arquivo("zz.txt", linhas({cabecalho()}));
  importar();
  EXPECT_FALSE(fs::exists(pasta() / "vazio.txt"));
  EXPECT_TRUE(fs::exists(backup() / "vazio.txt")); // every file taken keeps a copy
  EXPECT_EQ(obs.lists[fv::FileList::Processed],
            (std::vector<std::string>{caminho("vazio.txt"), caminho("zz.txt")}));
  EXPECT_EQ(q("select group_concat(comando) from log_geral"), "zz.txt");
  EXPECT_EQ(q("select count(*) from pedido"), "1");
}

TEST_F(ImportRun, ResentFileKeepsEveryBackupCopy) {
  const std::string antes = linhas({cabecalho({{"tabletOrderId", "1"}})});
  const std::string depois = linhas({cabecalho({{"tabletOrderId", "2"}})});
  // A differently cased name already in the backup folder makes the new copy take "pedido
  // (2).txt", so the earlier copy is kept.
  fvtest::writeFile(backup() / "PEDIDO.txt", antes); // a copy from an earlier run
  arquivo("pedido.txt", depois);
  importar();
  EXPECT_EQ(fvtest::readFile(backup() / "PEDIDO.txt"), antes);
  EXPECT_EQ(fvtest::readFile(backup() / "pedido (2).txt"), depois);

  // The same bytes again: nothing new in the backup folder.
  arquivo("pedido.txt", depois);
  importar();
  // Only PEDIDO.txt and pedido (2).txt remain: identical bytes add no third copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(backup()), fs::directory_iterator()), 2);
  EXPECT_FALSE(fs::exists(pasta() / "pedido.txt"));
  EXPECT_EQ(q("select count(*) from pedido"), "1"); // the re-sent order was known
}

TEST_F(ImportRun, OnlyTheFilesListedAtTheStartArePassed) {
  for (const char* nome : {"1.txt", "2.txt", "3.txt"})
    arquivo(nome, "14|\r\n|FIM|\r\n");
  // Hooked into processing, this adds 4.txt during the run; the guard makes it only once.
  obs.aoProcessar = [&] {
    if (!fs::exists(pasta() / "4.txt")) arquivo("4.txt", "14|\r\n|FIM|\r\n");
  };
  importar();
  // Only the three files listed when the run began are passed; 4.txt stays and is shown as
  // pending.
  EXPECT_EQ(obs.lists[fv::FileList::Processed].size(), 3u);
  EXPECT_TRUE(fs::exists(pasta() / "4.txt"));
  EXPECT_EQ(obs.lists[fv::FileList::Pending], std::vector<std::string>{caminho("4.txt")});
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 1u);
}

TEST_F(ImportRun, FileVanishingBeforeItsPassEndsTheRun) {
  arquivo("1.txt", linhas({cabecalho()}));
  arquivo("2.txt", linhas({cabecalho({{"tabletOrderId", "9002"}})}));
  // 2.txt disappears while 1.txt is processed, so its own pass finds no file.
  obs.aoProcessar = [&] { fs::remove(pasta() / "2.txt"); };
  importar();
  // The run then ends as if nothing were left: the no-items notice, no headline and no totals
  // step, but the order from 1.txt is kept.
  EXPECT_EQ(obs.details[fv::Detail::Notice], fv::cp1252("Não há itens a serem importados..."));
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 0u); // no success, no totals step
  EXPECT_FALSE(obs.isRunning(fv::Run::Import));
  EXPECT_EQ(q("select count(*) from pedido"), "1");
}

TEST_F(ImportRun, FailureQuarantinesTheFileRollsBackItsOrderAndStopsTheRun) {
  const std::string bytes =
      linhas({cabecalho(), item({{"quantity", "2x"}}), item({{"product", "101"}})});
  arquivo("a.txt", bytes);
  arquivo("b.txt", linhas({cabecalho({{"tabletOrderId", "9002"}})}));
  const std::string erro = importarComErro();
  // The message gives the path, line, record type and raw line, then the parse error, the
  // rollback, the quarantine copy and the backup copy.
  EXPECT_EQ(
      erro,
      caminho("a.txt") + ", linha 2, registro 17 (\"17|9001|100||0||21.00|10.50|10.50|2x|\"): " +
          fv::cp1252("'2x' não é um valor de ponto flutuante válido. O pedido "
                     "\"9001\" foi desfeito. ") +
          fv::cp1252("O arquivo está na quarentena: ") + (backup() / "Erros" / "a.txt").string() +
          fv::cp1252(". Há uma cópia de segurança em ") + (backup() / "a.txt").string() + ".");
  EXPECT_EQ(fvtest::readFile(backup() / "a.txt"), bytes);
  EXPECT_EQ(fvtest::readFile(backup() / "Erros" / "a.txt"), bytes);
  EXPECT_FALSE(fs::exists(pasta() / "a.txt"));
  EXPECT_TRUE(fs::exists(pasta() / "b.txt"));       // the run ended before its pass
  EXPECT_EQ(q("select count(*) from pedido"), "0"); // the order is whole or absent
  EXPECT_EQ(q("select count(*) from pedidotab"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
  EXPECT_EQ(obs.lists[fv::FileList::Processed], std::vector<std::string>{caminho("a.txt")});
  // The run says it ended, so the faces switch their automation back on.
  EXPECT_FALSE(obs.isRunning(fv::Run::Import));
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 0u);
  // LastError keeps the failed file's path after the fixed prefix.
  EXPECT_NE(obs.details[fv::Detail::LastError].find(fv::cp1252("ÚLTIMA IMPORTAÇÃO COM ERRO: ") +
                                                    caminho("a.txt")),
            std::string::npos);
}

TEST_F(ImportRun, RunEndRecomputesTheTotalsOfListedOrders) {
  // An order already imported, whose totals are stale; its header comes again.
  sql("INSERT INTO pedido (numped, IdItemOrdivo, vltotal, vldesconto) VALUES (30, '9001', 0, 1);\n"
      "INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq) VALUES (30, 100, 1, 5, 5);");
  arquivo("p.txt", linhas({cabecalho()}));
  importar();
  // The header of an order already in pedido still puts its number on the imported list, and the
  // run's last step recomputes that order.
  EXPECT_EQ(obs.lists[fv::FileList::ImportedOrders], std::vector<std::string>{"30"});
  // The item's 1 × 5 gives the recomputed vltotal 5.00; the stored vldesconto of 1 leaves
  // vlliquido at 4.00.
  EXPECT_EQ(q("select concat_ws('|', vltotal, vlliquido) from pedido"), "5.00|4.00");
}

} // namespace
} // namespace fvimport
