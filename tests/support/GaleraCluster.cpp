#include "support/GaleraCluster.h"

#include "platform/db/Query.h"
#include "support/ProgramEnv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fvtest {

namespace {

// Reads `scripts/test-galera env` once when the environment has no cluster.
void loadGaleraEnv() {
  if (std::getenv("FV_GALERA_PORTS")) return;
  std::string cmd = std::string(FV_SOURCE_DIR) + "/scripts/test-galera env 2>/dev/null";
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
    if (eq == std::string::npos) continue;
    std::string value = s.substr(eq + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    setenv(s.substr(0, eq).c_str(), value.c_str(), 1);
  }
  pclose(p);
}

std::vector<unsigned> galeraPorts() {
  loadGaleraEnv();
  const char* list = std::getenv("FV_GALERA_PORTS");
  if (!list) throw std::runtime_error("no private Galera cluster: run scripts/test-galera start");
  std::vector<unsigned> ports;
  std::istringstream in(list);
  for (std::string port; in >> port;)
    ports.push_back(static_cast<unsigned>(std::stoul(port)));
  if (ports.size() != kGaleraNodes)
    throw std::runtime_error(std::string("FV_GALERA_PORTS names other than three nodes: ") + list);
  return ports;
}

void galeraScript(const std::string& verb) {
  const std::string cmd =
      "'" + std::string(FV_SOURCE_DIR) + "/scripts/test-galera' " + verb + " >/dev/null";
  if (std::system(cmd.c_str()) != 0)
    throw std::runtime_error("scripts/test-galera " + verb + " failed");
}

// A session on node n that reads only after the node has applied everything committed
// anywhere before the read.
void connectCausal(fv::db::Connection& c, int n, const std::string& database) {
  fv::db::ConnectionParams p = galeraNode(n);
  p.database = database;
  c.connect(p);
  c.execute("SET SESSION wsrep_sync_wait=15");
}

std::string firstValue(fv::db::Connection& c, const std::string& sql) {
  fv::db::Query q(c, "scalar");
  q.setSql({sql});
  q.open();
  if (q.eof() || q.isNull(0)) return "NULL";
  return std::string(q.raw(0));
}

} // namespace

fv::db::ConnectionParams galeraNode(int n) {
  const std::vector<unsigned> ports = galeraPorts();
  if (n < 1 || n > kGaleraNodes) throw std::out_of_range("no Galera node " + std::to_string(n));
  const char* user = std::getenv("FV_GALERA_USER");
  const char* password = std::getenv("FV_GALERA_PASSWORD");
  fv::db::ConnectionParams p;
  p.host = "127.0.0.1";
  p.port = ports[static_cast<size_t>(n - 1)];
  p.user = user ? user : "root";
  p.password = password ? password : "";
  return p;
}

ClusterDatabase::ClusterDatabase() : TestDatabase(galeraNode(1)) {
  connection().execute("SET SESSION wsrep_sync_wait=15");
  const std::string others = scalar("select group_concat(table_name, ' ', engine) from "
                                    "information_schema.tables where table_schema = database() "
                                    "and engine <> 'InnoDB'");
  if (others != "NULL")
    throw std::runtime_error("tables the cluster does not replicate (not InnoDB): " + others);
  awaitReplicated();
}

void ClusterDatabase::runOn(int n, const std::string& script) {
  fv::db::Connection c;
  connectCausal(c, n, name());
  for (const std::string& statement : splitStatements(script))
    c.execute(statement);
}

std::string ClusterDatabase::scalarOn(int n, const std::string& sql) {
  fv::db::Connection c;
  connectCausal(c, n, name());
  return firstValue(c, sql);
}

void ClusterDatabase::awaitReplicated() {
  for (int n = 1; n <= kGaleraNodes; ++n)
    scalarOn(n, "select count(*) from information_schema.tables where table_schema = database()");
}

std::map<std::string, std::string> clusterWorkstation(const TempDir& tmp,
                                                      const std::string& database, int n) {
  prepareProgramFolders(tmp, database);
  const fv::db::ConnectionParams node = galeraNode(n);
  return {{"FORCAVENDAS_DRIVE_C", (tmp / "drive_c").string()},
          {"FORCAVENDAS_PROGRAM_DIR", (tmp / "prog").string()},
          {"FORCAVENDAS_DB_PORT", std::to_string(node.port)},
          {"FORCAVENDAS_DB_USER", node.user},
          {"FORCAVENDAS_DB_PASSWORD", node.password},
          {"FORCAVENDAS_DB_SOCKET", ""},
          {"XDG_RUNTIME_DIR", (tmp / "run").string()},
          {"XDG_STATE_HOME", (tmp / "state").string()}};
}

bool nodeSynced(int n) {
  try {
    fv::db::Connection c;
    fv::db::ConnectionParams p = galeraNode(n);
    p.connectTimeoutSeconds = 2;
    c.connect(p);
    fv::db::Query q(c, "state");
    q.setSql({"show global status like 'wsrep_local_state_comment'"});
    q.open();
    return !q.eof() && q.raw(1) == "Synced";
  } catch (const std::exception&) {
    return false;
  }
}

KilledNode::KilledNode(int n) : node_(n) {
  galeraScript("kill " + std::to_string(n));
}

KilledNode::~KilledNode() {
  try {
    if (!restarted_) {
      galeraScript("restart " + std::to_string(node_));
      return;
    }
    for (int i = 0; i < 1800 && !nodeSynced(node_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } catch (...) {
  }
}

void KilledNode::restart(bool wait) {
  galeraScript("restart " + std::to_string(node_) + (wait ? "" : " --no-wait"));
  restarted_ = true;
}

} // namespace fvtest
