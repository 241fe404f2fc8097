#include "cli/Runs.h"

// Faces whose runs are not part of this build yet: they say so and fail, so that no
// script mistakes them for a run that happened.
namespace fv::cli {

namespace {
int notBuilt(const char* what, std::ostream& err) {
  err << "forcavendas: " << what << " is not available in this version\n";
  return kFailure;
}
} // namespace

int runPrint(AppContext&, const Command&, std::ostream& err) {
  return notBuilt("print", err);
}

} // namespace fv::cli
