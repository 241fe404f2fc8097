#pragma once
// The bench server of the driving script: its port and password in FORCAVENDAS_DB_*, the
// loaded ERP's name in FV_BENCH_DATABASE.
#include "platform/db/Connection.h"

#include <cstdlib>

inline fv::db::ConnectionParams benchConnection() {
  fv::db::ConnectionParams params;
  params.host = "127.0.0.1";
  params.port = std::atoi(std::getenv("FORCAVENDAS_DB_PORT"));
  params.user = "root";
  params.password = std::getenv("FORCAVENDAS_DB_PASSWORD");
  params.database = std::getenv("FV_BENCH_DATABASE");
  return params;
}
