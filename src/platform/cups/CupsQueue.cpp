#include "platform/cups/CupsQueue.h"

#include "platform/text/Cp1252.h"

#include <cups/cups.h>

namespace fv::cups {

namespace {

constexpr int kAnswerTimeoutMs = 3000;

// Why the last request failed: the server down, else the server's answer.
[[noreturn]] void fail(const std::string& sentence) {
  if (!serverAnswers()) throw CupsError(serverDownText());
  throw CupsError(sentence + " (" + cupsLastErrorString() + ")");
}

} // namespace

std::string serverAddress() {
  const std::string server = cupsServer();
  if (!server.empty() && server[0] == '/') return server;
  return server + ":" + std::to_string(ippPort());
}

bool serverAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kAnswerTimeoutMs, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

std::string serverDownText() {
  return cp1252("O servidor de impressão não responde (") + serverAddress() + ")";
}

std::string defaultQueue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) return {};
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

void requireQueue(const std::string& queue) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
  if (!dest)
    fail(cp1252("A fila de impressão ") + queue + cp1252(" não existe no servidor ") +
         serverAddress());
  cupsFreeDests(1, dest);
}

void submitJob(const std::string& queue, const std::string& title, std::string_view bytes,
               const char* format) {
  const std::string refused =
      cp1252("O servidor de impressão ") + serverAddress() + " recusou o trabalho da fila " + queue;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) fail(refused);
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) {
    const std::string reason = cupsLastErrorString();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    if (!serverAnswers()) throw CupsError(serverDownText());
    throw CupsError(refused + " (" + reason + ")");
  }
}

} // namespace fv::cups
