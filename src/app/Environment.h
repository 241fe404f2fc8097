#pragma once
// The environment the settings are read from: the process's, or one a test gives.
#include <functional>
#include <optional>
#include <string>

namespace fv {

// The value of a variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;

Environment processEnvironment();

} // namespace fv
