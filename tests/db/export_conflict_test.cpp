// An export that meets another workstation's import holding product rows: the server undoes
// the export's table-wide price correction as a deadlock, and the export runs it again,
// saying so in its log; when every try meets the same, the export fails and the previous
// exchange file stays.
#include "export/ExportRun.h"
#include "platform/db/Query.h"
#include "platform/db/Retry.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Bounds every wait of these tests, so that a fault shows as a failure, not a hung test.
constexpr auto kPatience = 60s;

// Holds the export at the end of its first writer (the first "Processo"), after the fix-up
// every export makes first (a scan of cadprod as well), until the test lets it go on.
class PausingObserver : public fvtest::RecordingObserver {
public:
  void detail(fv::Run run, fv::Detail d, std::string_view text) override {
    RecordingObserver::detail(run, d, text);
    if (d != fv::Detail::Row || text != "Processo" || paused_) return;
    paused_ = true;
    reached_.set_value();
    resumed_.wait_for(kPatience);
  }
  bool waitUntilPaused() { return reachedFuture_.wait_for(kPatience) == std::future_status::ready; }
  void resume() { resume_.set_value(); }

  // The retries the run logged.
  std::vector<fv::LogEntry> retries() const {
    std::vector<fv::LogEntry> out;
    for (const auto& e : logEntries)
      if (e.text.find("tentativa") != std::string::npos) out.push_back(e);
    return out;
  }

private:
  bool paused_ = false;
  std::promise<void> reached_, resume_;
  std::future<void> reachedFuture_ = reached_.get_future();
  std::shared_future<void> resumed_ = resume_.get_future().share();
};

std::string connectionId(fv::db::Connection& c) {
  fv::db::Query q(c, "qryId");
  q.setSql({"select connection_id()"});
  q.open();
  return q.text(0);
}

// Another workstation's import in the middle of an order: its stock updates hold the rows of
// products 3 on. Asking then for product 1, which the export's correction has locked while
// it waits for product 3, it closes a deadlock; the server undoes the one of the two that
// has done less, the export's statement.
class StockHolder {
public:
  explicit StockHolder(const fv::db::ConnectionParams& params) {
    connection_.connect(params);
    id = connectionId(connection_);
  }
  void holdFromThirdOn() {
    connection_.begin();
    connection_.execute("update cadprod set qtestoque=qtestoque-1 where codprod>=3");
  }
  void askForTheFirst() {
    connection_.execute("update cadprod set qtestoque=qtestoque-1 where codprod=1");
  }
  void release() { connection_.rollback(); }

  std::string id;

private:
  fv::db::Connection connection_;
};

class ExportConflictTest : public ::testing::Test {
protected:
  void SetUp() override {
    ctx.settings.driveC = tmp.path();
    ctx.conexao.connect(db.params());
    ctx.observer = &ui;
    ctx.clock.fixed = fv::DateTime{2024, 3, 5, 14, 30, 7};
    // Products 1, 4, 7, ... have a lowest price above their price: the correction of the
    // price writer changes them, and the records show its result.
    db.run("insert into cadsecao values (1, 'Mercearia', 'S');\n"
           "insert into cadprod (codprod, descricao, und, codsecao, punit, vlmenorpreco,"
           " qtestoque, dtcadastro) select seq, concat('Produto ', seq), 'UN', 1, 10,"
           " if(seq % 3 = 1, 12, 9), 50, '2024-01-02 08:05:09' from seq_1_to_24;");
    selecao.marcar("06", true);
    selecao.marcar("13", true);
    fs::create_directories(sendFolder());
  }

  fs::path sendFolder() const {
    return fv::files::localPath(ctx.settings.driveC, "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  }
  std::string exchangeFile() const { return fvtest::readFile(sendFolder() / "ForcaVenda.TXT"); }

  // Whether a transaction waits for a row of this database's cadprod while running a
  // statement that starts with `statement` (`connection`: on that connection only). Read
  // from the server's InnoDB status, which lists each transaction with the lock it waits
  // for: information_schema.innodb_trx is a copy the server renews only after a tenth of a
  // second without readers, so polling it sees nothing new.
  bool waitsForLock(std::string_view statement, const std::string& connection) {
    fv::db::Query q(db.connection(), "qryStatus");
    q.setSql({"show engine innodb status"});
    q.open();
    const std::string status = q.text("Status");
    const std::string table = "of table `" + db.name() + "`.`cadprod`";
    for (size_t at = status.find("\n---TRANSACTION "); at != std::string::npos;) {
      const size_t next = status.find("\n---TRANSACTION ", at + 1);
      const std::string_view trx = std::string_view(status).substr(at, next - at);
      if (trx.find("TRX HAS BEEN WAITING") != std::string::npos &&
          trx.find(table) != std::string::npos && trx.find(statement) != std::string::npos &&
          (connection.empty() || trx.find("thread id " + connection + ",") != std::string::npos))
        return true;
      at = next;
    }
    return false;
  }
  // Waits until waitsForLock says so; false when `run` ended first.
  bool waitsForLock(std::string_view statement, const std::future<void>& run,
                    const std::string& connection = {}) {
    for (auto end = std::chrono::steady_clock::now() + kPatience;
         std::chrono::steady_clock::now() < end;) {
      if (waitsForLock(statement, connection)) return true;
      if (run.wait_for(0s) == std::future_status::ready) return false;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
  PausingObserver ui;
  fv::AppContext ctx;
  fv::ExportSelection selecao = fv::ExportSelection::nenhuma();
};

constexpr std::string_view kCorrection = "update cadprod set vlmenorpreco=punit";

// How the log announces the n-th retry of the price writer's correction after a deadlock
// (the server's text follows).
std::string retryLine(int n) {
  return fv::cp1252("Exportação: nova tentativa ") + std::to_string(n) + " de " +
         std::to_string(fv::db::kRetries) +
         fv::cp1252(" após erro do servidor na tabela cadprod (ExportarPrecosPorTabela): Deadlock "
                    "found");
}

TEST_F(ExportConflictTest, AStatementUndoneByADeadlockRunsAgainAndTheFileIsComplete) {
  std::future<void> run;
  StockHolder importer(db.params());
  run = std::async(std::launch::async, [&] { fv::executeExport(ctx, selecao); });
  ASSERT_TRUE(ui.waitUntilPaused());
  importer.holdFromThirdOn();
  ui.resume();
  ASSERT_TRUE(waitsForLock(kCorrection, run));
  importer.askForTheFirst(); // the deadlock: the export's statement is undone
  // Tried again, the correction waits for the import's order, which then ends.
  ASSERT_TRUE(waitsForLock(kCorrection, run));
  importer.release();
  ASSERT_NO_THROW(run.get());

  const auto retries = ui.retries();
  ASSERT_EQ(retries.size(), 1u);
  EXPECT_EQ(retries[0].level, fv::LogLevel::Warning);
  EXPECT_TRUE(retries[0].text.starts_with(retryLine(1))) << retries[0].text;
  EXPECT_EQ(db.scalar("select count(*) from cadprod where vlmenorpreco>punit"), "0");

  // The same file as an export that met nobody writes now, each product once.
  const std::string file = exchangeFile();
  fvtest::RecordingObserver quiet;
  ctx.observer = &quiet;
  fv::executeExport(ctx, selecao);
  EXPECT_TRUE(quiet.logEntries.empty());
  EXPECT_EQ(file, exchangeFile());
  size_t records = 0;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);)
    records += line.rfind("13|", 0) == 0;
  EXPECT_EQ(records, 24u);
}

TEST_F(ExportConflictTest, WhenEveryTryIsUndoneTheExportFailsAndThePreviousFileStays) {
  fvtest::writeFile(sendFolder() / "ForcaVenda.TXT", "previous\r\n");
  std::future<void> run;
  // Two imports in turn, so that the export meets a deadlock at every try: the next one
  // queues for the rows before the one holding them closes the deadlock and ends, and so
  // holds them when the export tries again.
  StockHolder importers[2] = {StockHolder(db.params()), StockHolder(db.params())};
  run = std::async(std::launch::async, [&] { fv::executeExport(ctx, selecao); });
  ASSERT_TRUE(ui.waitUntilPaused());
  importers[0].holdFromThirdOn();
  ui.resume();
  int holding = 0, deadlocks = 0;
  while (waitsForLock(kCorrection, run)) {
    StockHolder& next = importers[1 - holding];
    auto queued = std::async(std::launch::async, [&] { next.holdFromThirdOn(); });
    ASSERT_TRUE(waitsForLock("update cadprod set qtestoque", run, next.id));
    importers[holding].askForTheFirst();
    importers[holding].release();
    queued.get();
    holding = 1 - holding;
    ++deadlocks;
  }
  importers[holding].release();

  try {
    run.get();
    FAIL() << "the export did not fail";
  } catch (const fv::ExportError& e) {
    EXPECT_EQ(e.escritor(), "ExportarPrecosPorTabela");
    EXPECT_NE(std::string(e.what()).find("Deadlock found"), std::string::npos) << e.what();
  }
  EXPECT_EQ(deadlocks, fv::db::kRetries + 1);
  const auto retries = ui.retries();
  ASSERT_EQ(retries.size(), static_cast<size_t>(fv::db::kRetries));
  for (int n = 1; n <= fv::db::kRetries; ++n)
    EXPECT_TRUE(retries[n - 1].text.starts_with(retryLine(n))) << retries[n - 1].text;
  EXPECT_EQ(exchangeFile(), "previous\r\n");
  for (const auto& entry : fs::directory_iterator(sendFolder()))
    EXPECT_EQ(entry.path().filename(), "ForcaVenda.TXT");
}

} // namespace
