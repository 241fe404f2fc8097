#include "platform/system/Download.h"

#include "platform/system/Process.h"

#include "platform/text/TextRoutines.h"

namespace fv::sys {

bool isHttpsUrl(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  return url.size() > scheme.size() &&
         SameText(std::string_view(url).substr(0, scheme.size()), scheme);
}

DownloadStatus downloadHttps(const std::string& url, const std::filesystem::path& target) {
  if (!isHttpsUrl(url)) return DownloadStatus::NotHttps;
  if (!programExists("curl")) return DownloadStatus::NoCurl;
  std::filesystem::path partial = target;
  partial += ".tmp";
  // https for the address and for every redirection; HTTP errors are failures.
  int status =
      runAndWait("curl", {"--silent", "--fail", "--location", "--proto", "=https", "--proto-redir",
                          "=https", "--max-redirs", "5", "--connect-timeout", "30", "--max-time",
                          "900", "--output", partial.string(), "--", url});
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
