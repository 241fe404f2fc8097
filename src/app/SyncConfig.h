#pragma once
// What the synchroniser's ini gives the program: the folders it shares with it and the
// intervals of the two run timers.
#include <cstdint>
#include <string>

namespace fv {

struct SyncConfig {
  std::string sendFolder;   // where the exchange file goes (Windows path)
  std::string importFolder; // where the order files arrive (Windows path)
  int64_t exportIntervalMs = 1000;
  int64_t importIntervalMs = 1000;
  int64_t speedup = 1; // the intervals read are divided by it (tests run minutes fast)

  // Automatic export happens only with a positive interval (0 minutes computes to a
  // negative one, which means "off").
  bool automaticExport() const { return exportIntervalMs > 0; }
};

} // namespace fv
