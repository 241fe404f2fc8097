#include "platform/system/Download.h"

#include "platform/system/Process.h"

#include <cctype>

namespace fv::sys {

bool isHttpsUrl(const std::string& url) {
  static const std::string scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

DownloadStatus downloadHttps(const std::string& url, const std::filesystem::path& target,
                             const std::function<void()>& pump) {
  if (!isHttpsUrl(url)) return DownloadStatus::NotHttps;
  if (!programExists("curl")) return DownloadStatus::NoCurl;
  std::filesystem::path partial = target;
  partial += ".tmp";
  // https for the address and for every redirection; HTTP errors are failures.
  int status = runAndWait("curl",
                          {"--silent", "--fail", "--location", "--proto", "=https", "--proto-redir",
                           "=https", "--max-redirs", "5", "--connect-timeout", "30", "--max-time",
                           "900", "--output", partial.string(), "--", url},
                          pump);
  std::error_code ec;
  if (status != 0) {
    std::filesystem::remove(partial, ec);
    switch (status) {
    case 1: // unsupported protocol, a redirection to something other than https
      return DownloadStatus::NotHttps;
    case 5:
    case 6:
    case 7:
      return DownloadStatus::NoConnection; // proxy or host not resolved, or not reachable
    default:
      return DownloadStatus::Failed;
    }
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return DownloadStatus::Failed;
  }
  return DownloadStatus::Ok;
}

} // namespace fv::sys
