// A connection lost under a statement is reported as the lost connection (a passing
// failure) whichever statement noticed it, and is made again with its session set-up.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/CuttingProxy.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using fv::db::DbError;

std::string connectionId(fv::db::Connection& con) {
  fv::db::Query q(con, "qryId");
  q.setSql({"select connection_id() as id"});
  q.open();
  return q.text("id");
}

void kill(fvtest::TestDatabase& db, const std::string& id) {
  db.connection().execute("KILL " + id);
}

void expectLost(const std::function<void()>& statement, const char* what) {
  try {
    statement();
    ADD_FAILURE() << what << ": no error";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.passing()) << what << ": " << e.code() << " " << e.what();
    EXPECT_EQ(std::string(e.what()).find("no rows"), std::string::npos) << what << ": " << e.what();
  }
}

TEST(ConnectionLoss, EveryStatementKindReportsTheLostConnection) {
  fvtest::TestDatabase db;
  fv::db::Connection con;
  con.connect(db.params());
  fv::db::Query q(con, "qryPedido");
  q.setSql({"select * from pedido"});
  q.open();
  EXPECT_TRUE(con.alive());

  // Killed from the server while a slow statement works.
  const std::string id = connectionId(con);
  std::thread killer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(db, id);
  });
  fv::db::Query lenta(con, "qryLenta");
  lenta.setSql({"select sleep(5) as s union all select 1"});
  const auto asked = std::chrono::steady_clock::now();
  expectLost([&] { lenta.open(); }, "open of a slow statement");
  killer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(4));

  // Each statement kind on the dead connection.
  EXPECT_FALSE(con.alive());
  expectLost(
      [&] {
        fv::db::Query a(con, "a");
        a.setSql({"select 1"});
        a.open();
      },
      "open");
  expectLost([&] { q.refresh(); }, "refresh");
  expectLost(
      [&] {
        fv::db::Query b(con, "b");
        b.setSql({"update pedido set numped=0 where 1=0"});
        b.execute();
      },
      "execute");
  expectLost([&] { con.begin(); }, "begin");

  // Made again with the same settings and the session's sql_mode.
  con.reconnect();
  EXPECT_TRUE(con.alive());
  fv::db::Query modo(con, "qryModo");
  modo.setSql({"select @@session.sql_mode as m, database() as d"});
  modo.open();
  EXPECT_EQ(modo.text("m"), "NO_ENGINE_SUBSTITUTION");
  EXPECT_EQ(modo.text("d"), db.name());
}

// The connection cut without a word from the server (its machine or the network gone)
// while the rows of a large result are on their way.
TEST(ConnectionLoss, ACutWhileTheRowsComeIsTheLostConnection) {
  fvtest::TestDatabase db;
  fvtest::CuttingProxy proxy(db.params().port, 200000);
  fv::db::ConnectionParams viaProxy = db.params();
  viaProxy.port = proxy.port();
  fv::db::Connection con;
  con.connect(viaProxy);
  fv::db::Query grande(con, "qryGrande");
  grande.setSql({"select repeat('x', 1000) as t from seq_1_to_10000"});
  expectLost([&] { grande.open(); }, "open while the rows come");
  EXPECT_FALSE(con.alive());
}

} // namespace
