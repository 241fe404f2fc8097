#pragma once
// What a unit of work does when the server undid it for a reason of the moment: a deadlock,
// a lock wait, a cluster node's certification conflict or its not-ready answer. The work is
// run again after a short pause that grows and is spread at random, so two workstations that
// met once do not meet again at the same instant.
#include <chrono>
#include <functional>

namespace fv::db {

class DbError;

// The server rolled the transaction (or the statement) back because of other work going on:
// trying the same work again is the cure.
bool isConflict(unsigned code);
// The connection is gone; a new one may do the work.
bool isConnectionLost(unsigned code);

// Tries after the first one; pauses of 50, 100, 200, 400 and 800 ms, each plus up to the same
// again at random.
inline constexpr int kRetries = 5;
std::chrono::milliseconds retryPause(int retry); // retry = 1 .. kRetries

// Runs `work` and, when it fails with a conflict, runs it again up to kRetries times; each retry
// is announced to `onRetry` (its number and the error) before its pause. The last failure, or
// any other one, goes to the caller.
void retryOnConflict(const std::function<void()>& work,
                     const std::function<void(int, const DbError&)>& onRetry = {});

} // namespace fv::db
