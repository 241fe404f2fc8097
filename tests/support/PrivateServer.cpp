#include "support/PrivateServer.h"

#include <cstdlib>
#include <stdexcept>

namespace fvtest {

PrivateServer::PrivateServer() {
  script("start");
  params_.host = "127.0.0.1";
  params_.port = static_cast<unsigned>(std::stoul(readFile(dir_ / "db" / "port")));
  params_.user = "root";
  params_.password = readFile(dir_ / "db" / "password");
  while (!params_.password.empty() && params_.password.back() == '\n')
    params_.password.pop_back();
}

PrivateServer::~PrivateServer() {
  try {
    script("stop");
  } catch (...) {
  }
}

void PrivateServer::pause() {
  script("pause");
}

void PrivateServer::resume() {
  script("resume");
}

void PrivateServer::script(const char* verb) {
  const std::string cmd = "FV_TESTDB_DIR='" + (dir_ / "db").string() + "' '" + FV_SOURCE_DIR +
                          "/scripts/test-db' " + verb + " >/dev/null";
  if (std::system(cmd.c_str()) != 0)
    throw std::runtime_error(std::string("scripts/test-db ") + verb + " failed");
}

} // namespace fvtest
