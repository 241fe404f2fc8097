// The import on a Galera cluster: workstations pointed at different nodes import the same
// orders, or their own, at the same time, and a node dies in the middle of an import. Each
// order must be in the ERP exactly once, whole, with its stock moved once.
#include "platform/db/Query.h"
#include "support/GaleraCluster.h"
#include "support/OrderFileRecord.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The products of kSampleOrderSeed and the stock each starts with.
constexpr int kFirstProduct = 100;
constexpr int kProducts = 3;
constexpr long long kStartingStock = 100000000;

struct Item {
  int codprod;
  int qt;
};

struct Order {
  std::string id;
  bool quote; // type code 5: no stock moves
  std::vector<Item> items;
};

// `count` orders with tablet ids from `firstId` on: every fourth a quote, one to three items
// of distinct products, quantities from 1 to 4.
std::vector<Order> orders(long long firstId, int count) {
  std::vector<Order> out;
  for (int i = 0; i < count; ++i) {
    Order o{std::to_string(firstId + i), i % 4 == 3, {}};
    for (int k = 0; k <= i % kProducts; ++k)
      o.items.push_back({kFirstProduct + (i + k) % kProducts, 1 + (i + k) % 4});
    out.push_back(o);
  }
  return out;
}

std::string money(long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  return text;
}

// The lines of one order as the tablet sends them: header 16, then its items 17 at 10.50.
std::string orderLines(const Order& o) {
  long long total = 0;
  std::string items;
  for (const Item& item : o.items) {
    total += item.qt * 1050;
    items += fvtest::sampleItem(o.id, {{"product", std::to_string(item.codprod)},
                                       {"lineValue", money(item.qt * 1050)},
                                       {"quantity", std::to_string(item.qt)}}) +
             "\r\n";
  }
  return fvtest::sampleHeader(o.id, {{"total", money(total)},
                                     {"netTotal", money(total)},
                                     {"itemCount", std::to_string(o.items.size())},
                                     {"orderType", o.quote ? "5" : "1"}}) +
         "\r\n" + items;
}

// The orders in files of `perFile` orders named <prefix>_NN.txt, each ending with "|FIM|".
void placeOrders(const fs::path& folder, const std::vector<Order>& os, const std::string& prefix,
                 size_t perFile) {
  for (size_t first = 0, file = 1; first < os.size(); first += perFile, ++file) {
    std::string bytes;
    for (size_t i = first; i < std::min(os.size(), first + perFile); ++i)
      bytes += orderLines(os[i]);
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02zu.txt", prefix.c_str(), file);
    fvtest::writeFile(folder / name, bytes + "|FIM|\r\n");
  }
}

// The files under a folder, with their paths below it (none when it does not exist).
std::vector<std::string> filesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) names.push_back(fs::relative(it->path(), folder).string());
  return names;
}

// One workstation: its own drive C, program and runtime folders, pointed at one node.
class Workstation {
public:
  Workstation(const std::string& database, int node)
      : env_(fvtest::clusterWorkstation(tmp_, database, node)) {
    fs::create_directories(folder());
  }
  fs::path folder() const {
    return tmp_ / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  fs::path quarantine() const { return tmp_ / "drive_c" / "bkp" / "ArqForcaVendas" / "Erros"; }
  const std::map<std::string, std::string>& env() const { return env_; }
  const fvtest::TempDir& tmp() const { return tmp_; }

  // `forcavendas import` again and again until the import folder is empty, at most `runs`
  // times, pausing between runs that leave files; the results of the runs made.
  std::vector<fvtest::ProgramResult> importUntilEmpty(int runs, std::chrono::milliseconds pause) {
    std::vector<fvtest::ProgramResult> results;
    while (static_cast<int>(results.size()) < runs && !filesUnder(folder()).empty()) {
      if (!results.empty()) std::this_thread::sleep_for(pause);
      results.push_back(fvtest::runProgram({"import", "--no-print"}, env_));
    }
    return results;
  }

  // What the runs leave to be seen when a check fails: each run's status and stderr, what
  // is still waiting and what went to quarantine with its note.
  std::string report(const std::vector<fvtest::ProgramResult>& runs) const {
    std::string text;
    for (size_t i = 0; i < runs.size(); ++i)
      text += "run " + std::to_string(i + 1) + " exit " + std::to_string(runs[i].status) + ": " +
              runs[i].err + "\n";
    for (const std::string& name : filesUnder(folder()))
      text += "waiting: " + name + "\n";
    for (const std::string& name : filesUnder(quarantine()))
      text += "quarantined: " + name +
              (name.ends_with(".erro") ? ": " + fvtest::readFile(quarantine() / name) : "") + "\n";
    return text;
  }

private:
  fvtest::TempDir tmp_;
  std::map<std::string, std::string> env_;
};

// The workstations' import loops side by side, one thread each.
std::vector<std::vector<fvtest::ProgramResult>>
importTogether(std::vector<Workstation*> stations, int runs, std::chrono::milliseconds pause) {
  std::vector<std::vector<fvtest::ProgramResult>> results(stations.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < stations.size(); ++i)
    threads.emplace_back([&, i] {
      try {
        results[i] = stations[i]->importUntilEmpty(runs, pause);
      } catch (const std::exception& e) {
        results[i].push_back({-1, "", e.what()});
      }
    });
  for (std::thread& t : threads)
    t.join();
  return results;
}

// Every workstation emptied its folder, its last run succeeded, nothing went to quarantine.
void expectAllImported(const std::vector<Workstation*>& stations,
                       const std::vector<std::vector<fvtest::ProgramResult>>& results) {
  for (size_t i = 0; i < stations.size(); ++i) {
    const std::string seen = stations[i]->report(results[i]);
    SCOPED_TRACE("workstation " + std::to_string(i + 1) + "\n" + seen);
    ASSERT_FALSE(results[i].empty());
    EXPECT_EQ(results[i].back().status, 0);
    EXPECT_TRUE(filesUnder(stations[i]->folder()).empty());
    EXPECT_TRUE(filesUnder(stations[i]->quarantine()).empty());
  }
}

// `forcavendas import` started in the background; its stderr in a file.
class BackgroundImport {
public:
  BackgroundImport(const std::map<std::string, std::string>& env, const fs::path& errFile)
      : pid_(fvtest::startProgram({"import", "--no-print"}, env, errFile)) {}
  ~BackgroundImport() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      wait();
    }
  }
  bool running() const { return !waited_ && waitpid(pid_, nullptr, WNOHANG) == 0; }
  int wait() {
    waited_ = true;
    return fvtest::waitProgram(pid_);
  }

private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

class ClusterImport : public ::testing::Test {
protected:
  ClusterImport() { db.run(fvtest::kSampleOrderSeed); }

  std::string q(const std::string& sql) { return db.scalar(sql); }

  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    fv::db::Query query(db.connection(), "rows");
    query.setSql({sql});
    query.open();
    std::vector<std::vector<std::string>> out;
    for (; !query.eof(); query.next()) {
      std::vector<std::string> row;
      for (int c = 0; c < static_cast<int>(query.columns().size()); ++c)
        row.push_back(query.text(c));
      out.push_back(row);
    }
    return out;
  }

  // Each order once in pedido with all its items (in pedidoitens and in the audit items) and
  // its audit copy; stock moved once for the sales; no item, audit item or stock-out without
  // its order; every node holding the same; and one claim per order, naming it.
  void expectEachOrderOnce(const std::vector<Order>& all) {
    const std::string n = std::to_string(all.size());
    std::string ids;
    std::map<std::string, std::string> expected;
    std::map<int, long long> sold;
    for (const Order& o : all) {
      ids += (ids.empty() ? "'" : ",'") + o.id + "'";
      std::vector<Item> byProduct = o.items;
      std::sort(byProduct.begin(), byProduct.end(),
                [](const Item& x, const Item& y) { return x.codprod < y.codprod; });
      std::string items;
      for (const Item& item : byProduct) {
        items += (items.empty() ? "" : ",") + std::to_string(item.codprod) + "x" +
                 std::to_string(item.qt);
        if (!o.quote) sold[item.codprod] += item.qt;
      }
      expected[o.id] = items;
    }

    EXPECT_EQ(q("select concat(count(*), '/', count(distinct IdItemOrdivo)) from pedido"),
              n + "/" + n);
    EXPECT_EQ(q("select count(*) from pedido where IdItemOrdivo not in (" + ids + ")"), "0");
    db.connection().execute("set session group_concat_max_len = 65536");
    for (const char* table : {"pedidoitens", "pedidoitenstab"}) {
      std::vector<std::string> wrong;
      for (const auto& row :
           rows(std::string("select p.IdItemOrdivo, group_concat(concat(i.codprod, 'x', "
                            "round(i.qt)) order by i.codprod separator ',') from pedido p "
                            "left join ") +
                table + " i on i.numped = p.numped group by p.numped")) {
        auto it = expected.find(row[0]);
        if (it == expected.end() || it->second != row[1])
          wrong.push_back(row[0] + ": " + row[1] + " (expected " +
                          (it == expected.end() ? "none" : it->second) + ")");
      }
      EXPECT_TRUE(wrong.empty()) << table << ": " << wrong.size() << " orders, first "
                                 << wrong.front();
    }
    for (int p = kFirstProduct; p < kFirstProduct + kProducts; ++p)
      EXPECT_EQ(q("select round(" + std::to_string(kStartingStock) +
                  " - qtestoque) from cadprod where codprod = " + std::to_string(p)),
                std::to_string(sold[p]))
          << "product " << p;

    EXPECT_EQ(q("select concat(count(*), '/', count(distinct IdItemOrdivo)) from pedidotab"),
              n + "/" + n);
    EXPECT_EQ(q("select count(*) from pedidotab t join pedido p "
                "on p.numped = t.numped and p.IdItemOrdivo = t.IdItemOrdivo"),
              n);
    for (const char* table : {"pedidoitens", "pedidoitenstab", "ruptura"})
      EXPECT_EQ(q(std::string("select count(*) from ") + table +
                  " x where not exists (select 1 from pedido p where p.numped = x.numped)"),
                "0")
          << "rows of " << table << " without their order";

    const std::string sums = "select concat(count(*), '/', sum(numped), '/', "
                             "(select count(*) from pedidoitens), '/', "
                             "(select sum(qtestoque) from cadprod)) from pedido";
    const std::string here = q(sums);
    for (int node = 2; node <= fvtest::kGaleraNodes; ++node)
      EXPECT_EQ(db.scalarOn(node, sums), here) << "node " << node;

    EXPECT_EQ(
        q("select concat(count(*), '/', count(distinct IdItemOrdivo)) from forcavendas_claims"),
        n + "/" + n);
    EXPECT_EQ(q("select count(*) from forcavendas_claims c join pedido p "
                "on p.IdItemOrdivo = c.IdItemOrdivo and p.numped = c.numped "
                "where c.claimed_at is not null and c.host is not null"),
              n);
  }

  fvtest::ClusterDatabase db;
};

TEST_F(ClusterImport, ThreeWorkstationsOnThreeNodesImportTheSameOrdersOnce) {
  Workstation a(db.name(), 1), b(db.name(), 2), c(db.name(), 3);
  std::vector<Workstation*> stations{&a, &b, &c};
  std::vector<Order> all;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    const std::vector<Order> batch = orders(610000000 + round * 1000, 300);
    for (Workstation* s : stations)
      placeOrders(s->folder(), batch, "pedidos_" + std::to_string(round), 30);
    expectAllImported(stations, importTogether(stations, 20, std::chrono::milliseconds(200)));
    all.insert(all.end(), batch.begin(), batch.end());
  }
  db.awaitReplicated();
  expectEachOrderOnce(all);
}

TEST_F(ClusterImport, WorkstationsOnThreeNodesImportTheirOwnOrdersAll) {
  Workstation a(db.name(), 1), b(db.name(), 2), c(db.name(), 3);
  std::vector<Workstation*> stations{&a, &b, &c};
  std::vector<Order> all;
  for (size_t i = 0; i < stations.size(); ++i) {
    const std::vector<Order> own = orders(620000000 + static_cast<long long>(i) * 1000, 150);
    placeOrders(stations[i]->folder(), own, "pedidos", 25);
    all.insert(all.end(), own.begin(), own.end());
  }
  expectAllImported(stations, importTogether(stations, 20, std::chrono::milliseconds(200)));
  db.awaitReplicated();
  expectEachOrderOnce(all);
}

TEST_F(ClusterImport, ANodeKilledInTheMiddleOfAnImportLosesAndDoublesNothing) {
  Workstation onVictim(db.name(), 2), onOther(db.name(), 3);
  const std::vector<Order> big = orders(630000000, 1000);
  placeOrders(onVictim.folder(), big, "grande", 1000);
  const std::vector<Order> meanwhile = orders(631000000, 60);
  placeOrders(onOther.folder(), meanwhile, "enquanto", 20);

  BackgroundImport run(onVictim.env(), onVictim.tmp() / "err");
  for (int i = 0; i < 3000 && q("select count(*) from pedido") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.running()) << "the import ended before its node could be killed: "
                             << fvtest::readFile(onVictim.tmp() / "err");
  fvtest::KilledNode victim(2);
  // The run loses its server: it fails and leaves the file for the next run.
  EXPECT_EQ(run.wait(), 1) << fvtest::readFile(onVictim.tmp() / "err");
  EXPECT_EQ(filesUnder(onVictim.folder()), std::vector<std::string>{"grande_01.txt"});

  // The others go on meanwhile: the node has their orders to catch up with.
  expectAllImported({&onOther}, {onOther.importUntilEmpty(5, std::chrono::milliseconds(200))});

  // Back, and imported into while it may still be catching up: runs may fail until it is
  // ready, none may quarantine the file or write an order twice.
  victim.restart(false);
  const auto runs = onVictim.importUntilEmpty(120, std::chrono::milliseconds(500));
  expectAllImported({&onVictim}, {runs});

  db.awaitReplicated();
  std::vector<Order> all = big;
  all.insert(all.end(), meanwhile.begin(), meanwhile.end());
  expectEachOrderOnce(all);
}

} // namespace
