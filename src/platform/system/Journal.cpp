#include "platform/system/Journal.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace fv::sys {

bool isJournalStream(int fd) {
  const char* stream = std::getenv("JOURNAL_STREAM");
  unsigned long long device = 0, inode = 0;
  if (!stream || std::sscanf(stream, "%llu:%llu", &device, &inode) != 2) return false;
  struct stat st {};
  return fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

} // namespace fv::sys
