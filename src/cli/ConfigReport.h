#pragma once
// What `forcavendas config` prints, for a given environment and set of folders (tests give
// their own /etc).
#include "app/Environment.h"
#include "app/ProgramFolders.h"

#include <ostream>

namespace fv::cli {

// The settings folder in use and why, the folders passed over, the files read and every
// setting with its source. Returns the exit status: 1 when a file cannot be read.
int printConfig(const Environment& env, const ProgramFolderInputs& inputs, std::ostream& out,
                std::ostream& err);

} // namespace fv::cli
