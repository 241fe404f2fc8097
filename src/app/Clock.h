#pragma once
#include "platform/text/Format.h"

#include <optional>

namespace fv {

// "Now" for the core. Tests fix it; everything else reads the local wall clock.
class Clock {
public:
  static DateTime now();
  static void setFixed(std::optional<DateTime> fixed);
};

} // namespace fv
