#pragma once
// The private three-node Galera cluster of the cluster tests (scripts/test-galera): where
// its nodes listen, a fresh ERP database on it, the surroundings of a workstation pointed at
// one node, and a node killed and started again.
#include "platform/db/Connection.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <map>
#include <string>

namespace fvtest {

inline constexpr int kGaleraNodes = 3;

// Node n (1..3) of the cluster: FV_GALERA_PORTS and FV_GALERA_USER/_PASSWORD, else what
// `scripts/test-galera env` prints. Throws when no cluster runs.
fv::db::ConnectionParams galeraNode(int n);

// A fresh ERP database made on node 1 from tests/fixtures/erp-schema.sql, dropped at the
// end. Its connection reads what every node has committed (wsrep_sync_wait), and the
// constructor returns once every node has the schema. Galera replicates InnoDB tables
// only: a table of another engine fails the construction.
class ClusterDatabase : public TestDatabase {
public:
  ClusterDatabase();
  // Statements run on node n, after it has applied everything committed before.
  void runOn(int n, const std::string& script);
  // The first column of the first row on node n, as TestDatabase::scalar.
  std::string scalarOn(int n, const std::string& sql);
  // Waits until every node has applied what was committed anywhere before the call.
  void awaitReplicated();
};

// Creates drive_c, prog and run under `tmp`, the host and database files naming `database`,
// and returns the environment of a workstation whose program connects to node n.
std::map<std::string, std::string> clusterWorkstation(const TempDir& tmp,
                                                      const std::string& database, int n);

// Whether node n answers and says it is synced with the cluster.
bool nodeSynced(int n);

// Node n SIGKILLed for the life of the value, as a power cut would take it: restart()
// starts it again from the position its data holds; the destructor starts it if nobody
// did and waits until it is synced, so that the next test finds the cluster whole.
class KilledNode {
public:
  explicit KilledNode(int n);
  ~KilledNode();
  KilledNode(const KilledNode&) = delete;
  KilledNode& operator=(const KilledNode&) = delete;

  // With wait, returns once the node is synced; without, once its server process runs (it
  // may still refuse connections, or answer that it is catching up with the others).
  void restart(bool wait);

private:
  int node_;
  bool restarted_ = false;
};

} // namespace fvtest
