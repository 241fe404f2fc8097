#include "support/TestDatabase.h"

#include "platform/db/Query.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace fvtest {

namespace {

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// Reads `scripts/test-db env` once when the environment has no settings.
void loadTestDbEnv() {
  if (std::getenv("FORCAVENDAS_DB_PORT")) return;
  std::string cmd = std::string(FV_SOURCE_DIR) + "/scripts/test-db env 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return;
  char line[1024];
  while (fgets(line, sizeof line, p)) {
    std::string s(line);
    if (s.rfind("export ", 0) != 0) continue;
    s = s.substr(7);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
      s.pop_back();
    size_t eq = s.find('=');
    if (eq != std::string::npos) setenv(s.substr(0, eq).c_str(), s.substr(eq + 1).c_str(), 1);
  }
  pclose(p);
}

std::string uniqueName() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  return "fvt_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
         std::to_string(rd() % 100000);
}

} // namespace

fv::db::ConnectionParams testServer() {
  loadTestDbEnv();
  if (!std::getenv("FORCAVENDAS_DB_PORT"))
    throw std::runtime_error("no private test server: run scripts/test-db start");
  fv::db::ConnectionParams p;
  p.host = "127.0.0.1";
  p.port = static_cast<unsigned>(std::stoul(envOr("FORCAVENDAS_DB_PORT", "3306")));
  p.user = envOr("FORCAVENDAS_DB_USER", "root");
  p.password = envOr("FORCAVENDAS_DB_PASSWORD", "");
  return p;
}

std::vector<std::string> splitStatements(const std::string& script) {
  std::vector<std::string> out;
  std::string current;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = line;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
      trimmed.pop_back();
    size_t first = trimmed.find_first_not_of(" \t");
    if (current.empty() && (first == std::string::npos || trimmed.compare(first, 2, "--") == 0))
      continue;
    current += line + "\n";
    if (!trimmed.empty() && trimmed.back() == ';') {
      out.push_back(current);
      current.clear();
    }
  }
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
  return out;
}

TestDatabase::TestDatabase() : TestDatabase(testServer()) {}

TestDatabase::TestDatabase(fv::db::ConnectionParams server)
    : server_(std::move(server)), name_(uniqueName()) {
  connection_.connect(server_);
  connection_.execute("CREATE DATABASE " + name_ + " CHARACTER SET latin1");
  connection_.execute("USE " + name_);
  runFile(std::string(FV_FIXTURES_DIR) + "/erp-schema.sql");
}

TestDatabase::~TestDatabase() {
  try {
    fv::db::Connection admin;
    admin.connect(server_);
    admin.execute("DROP DATABASE IF EXISTS " + name_);
  } catch (...) {
  }
}

fv::db::ConnectionParams TestDatabase::params() const {
  fv::db::ConnectionParams p = server_;
  p.database = name_;
  return p;
}

void TestDatabase::run(const std::string& script) {
  for (const std::string& statement : splitStatements(script))
    connection_.execute(statement);
}

void TestDatabase::runFile(const std::string& path) {
  run(readFile(path));
}

std::string TestDatabase::scalar(const std::string& sql) {
  fv::db::Query q(connection_, "scalar");
  q.setSql({sql});
  q.open();
  if (q.eof() || q.isNull(0)) return "NULL";
  return std::string(q.raw(0));
}

} // namespace fvtest
