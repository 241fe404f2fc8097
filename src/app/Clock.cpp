#include "app/Clock.h"

#include <chrono>
#include <ctime>

namespace fv {

DateTime Clock::now() const {
  if (fixed) return *fixed;
  const auto tp = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000;
  DateTime dt;
  dt.year = local.tm_year + 1900;
  dt.month = local.tm_mon + 1;
  dt.day = local.tm_mday;
  dt.hour = local.tm_hour;
  dt.minute = local.tm_min;
  dt.second = local.tm_sec;
  dt.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
  return dt;
}

} // namespace fv
