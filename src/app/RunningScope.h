#pragma once
// Tells the face that a run started, and that it ended on whichever path it leaves.
#include "app/RunObserver.h"

namespace fv {

class RunningScope {
public:
  RunningScope(RunObserver& ui, Run run) : ui_(ui), run_(run) { ui_.running(run_, true); }
  ~RunningScope() { ui_.running(run_, false); }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

private:
  RunObserver& ui_;
  Run run_;
};

} // namespace fv
