#pragma once
// The settings file may hold the database password and the login key. Its owner may share
// it with a group (0640 root:forcavendas in /etc/forcavendas is the usual safe setting);
// other users must not read it, and nobody but its owner may replace it.
#include "platform/files/IniFile.h"

#include <string>

namespace fv {

// The warning to show when the file holds a secret and every user may read it, or its
// group may read it while others may write its folder; empty when all is well.
std::string secretsExposedWarning(const files::IniFile& ini);

} // namespace fv
