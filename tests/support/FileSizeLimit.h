#pragma once
// A full disk without a disk: a process whose files may not grow past a size
// (RLIMIT_FSIZE), with SIGXFSZ ignored so that the write that passes it fails with EFBIG,
// as a write on a full disk fails with ENOSPC.
#include <functional>

namespace fvtest {

// For a child process, before it runs what is tested.
void limitFileSize(long bytes);

// Runs body in a child process under the limit and returns its exit status: body's
// result, 99 when it throws, 128 + the signal when one ends it.
int inChildWithFileLimit(long bytes, const std::function<int()>& body);

} // namespace fvtest
