#include "platform/pos/PortList.h"

#include <algorithm>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>

namespace fv::pos {

namespace {

namespace fs = std::filesystem;

// /dev/ttyS0 to 31 exist whether or not a UART is there; sysfs gives its type (0: none).
bool hasUart(const std::string& name) {
  std::ifstream type("/sys/class/tty/" + name + "/type");
  int t = 0;
  return type >> t && t != 0;
}

std::vector<std::string> devicesWithPrefix(const std::string& prefix) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/dev", ec)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    std::string number = name.substr(prefix.size());
    if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
    if (prefix == "ttyS" && !hasUart(name)) continue;
    found.emplace_back(std::stol(number), "/dev/" + name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found)
    out.push_back(std::move(f.second));
  return out;
}

} // namespace

std::vector<std::string> serialPorts() {
  std::vector<std::string> out;
  for (const char* prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
    auto list = devicesWithPrefix(prefix);
    out.insert(out.end(), list.begin(), list.end());
  }
  return out;
}

std::vector<std::string> cupsQueues() {
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    if (!dests[i].instance) out.emplace_back(dests[i].name);
  cupsFreeDests(count, dests);
  return out;
}

std::vector<std::string> listPorts() {
  auto out = serialPorts();
  for (const auto& q : cupsQueues())
    out.push_back("RAW:" + q);
  return out;
}

} // namespace fv::pos
