#pragma once
// The surroundings of one run of the real executable in a test: under a temporary folder,
// drive C (drive_c), the program's folder (prog) and the runtime folder (run, so that
// each test has its own single-instance lock), the state folder (state, where runs record
// themselves for `status`), and the private server's settings.
#include "support/TempDir.h"

#include <map>
#include <string>

namespace fvtest {

// Creates the three folders; with a database name, also the host and database files
// that point the program at the private server.
void prepareProgramFolders(const TempDir& tmp, const std::string& database = {});
// The environment for runProgram.
std::map<std::string, std::string> programEnv(const TempDir& tmp);

} // namespace fvtest
