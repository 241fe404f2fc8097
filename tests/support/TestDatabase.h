#pragma once
// A fresh ERP database on the private test server (scripts/test-db), made from
// tests/fixtures/erp-schema.sql and dropped at the end of the test.
#include "platform/db/Connection.h"

#include <string>
#include <vector>

namespace fvtest {

// Where the private server listens: the FORCAVENDAS_DB_* environment, else what
// `scripts/test-db env` prints. Fails the test run when no server is there.
fv::db::ConnectionParams testServer();

class TestDatabase {
public:
  TestDatabase(); // creates and fills the database, connects to it
  // The same on another server (a test's own, see PrivateServer).
  explicit TestDatabase(fv::db::ConnectionParams server);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& name() const { return name_; }
  fv::db::Connection& connection() { return connection_; }
  fv::db::ConnectionParams params() const;
  // Runs statements separated by ";" at line ends (a seed file or inline SQL).
  void run(const std::string& script);
  void runFile(const std::string& path);
  // The first column of the first row as the server's text, or "NULL".
  std::string scalar(const std::string& sql);

private:
  fv::db::ConnectionParams server_;
  std::string name_;
  fv::db::Connection connection_;
};

// Splits a script into statements at ";" ending a line; drops comment-only pieces.
std::vector<std::string> splitStatements(const std::string& script);

} // namespace fvtest
