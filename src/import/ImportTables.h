#pragma once
// The tables of our own that the import writes beside the ERP's (the audit copies and the
// order claims), and the session the import runs in.
#include "platform/db/Connection.h"

namespace fv::importacao {

// Looks the tables up in information_schema and creates only those that are missing: a run
// against a complete ERP database sends no DDL (on a cluster every DDL is a cluster-wide
// schema change that aborts other nodes' work). Workstations that find a table missing at
// the same moment may both create it: the second one's statement changes nothing.
void prepareImportTables(db::Connection& con);

// On a node of a Galera cluster, the session's reads wait until the node has applied what
// the other nodes committed, so that an order another workstation imported is seen.
void prepareImportSession(db::Connection& con);

} // namespace fv::importacao
