#pragma once
// Downloads over https only, with the system's curl program.
#include <filesystem>
#include <string>

namespace fv::sys {

enum class DownloadStatus {
  Ok,
  NotHttps,     // the address (or a redirection) is not https: nothing fetched
  NoConnection, // host not resolved or not reachable
  Failed,       // any other failure (HTTP error, TLS, disk); no file is left
  NoCurl,       // curl is not installed
};

// Fetches url into target (replacing it only on success). Blocks until curl ends: a window
// calls it from a thread of its own.
DownloadStatus downloadHttps(const std::string& url, const std::filesystem::path& target);

bool isHttpsUrl(const std::string& url);

} // namespace fv::sys
