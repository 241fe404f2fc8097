#pragma once
// The settings file may hold the database password and the login key: only its owner
// should be able to read it.
#include "platform/files/IniFile.h"

#include <string>

namespace fv {

// The warning to show when the file holds a secret and its group or other users may read
// it; empty when all is well.
std::string secretsExposedWarning(const files::IniFile& ini);

} // namespace fv
