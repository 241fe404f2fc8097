#pragma once
// "Now" for the core: the local wall clock, or a fixed instant a test sets on its own
// context.
#include "platform/text/Format.h"

#include <optional>

namespace fv {

struct Clock {
  std::optional<DateTime> fixed;

  DateTime now() const;
};

} // namespace fv
