#include "platform/db/Retry.h"

#include "platform/db/DbError.h"

#include <random>
#include <thread>

namespace fv::db {

bool isConflict(unsigned code) {
  switch (code) {
  case 1047: // a cluster node not ready for work (catching up, or without quorum)
  case 1180: // the commit failed (a cluster rejects it this way too)
  case 1205: // lock wait timeout
  case 1213: // deadlock, or a cluster's certification conflict
  case 1614: // a distributed transaction rolled back by a deadlock
    return true;
  default:
    return false;
  }
}

bool isConnectionLost(unsigned code) {
  switch (code) {
  case 1053: // server shutdown in progress
  case 1927: // connection killed
  case 2006: // server has gone away
  case 2013: // lost connection during query
  case 2055: // lost connection at a stage
  case 4031: // disconnected for inactivity
    return true;
  default:
    return false;
  }
}

std::chrono::milliseconds retryPause(int retry) {
  thread_local std::mt19937 random{std::random_device{}()};
  const int base = 50 << (retry < 1 ? 0 : (retry > 10 ? 9 : retry - 1));
  std::uniform_int_distribution<int> extra(0, base);
  return std::chrono::milliseconds(base + extra(random));
}

void retryOnConflict(const std::function<void()>& work,
                     const std::function<void(int, const DbError&)>& onRetry) {
  for (int retry = 1;; ++retry) {
    try {
      work();
      return;
    } catch (const DbError& e) {
      if (!isConflict(e.code()) || retry > kRetries) throw;
      if (onRetry) onRetry(retry, e);
      std::this_thread::sleep_for(retryPause(retry));
    }
  }
}

} // namespace fv::db
