#include "app/Environment.h"

#include <cstdlib>

namespace fv {

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
  };
}

} // namespace fv
