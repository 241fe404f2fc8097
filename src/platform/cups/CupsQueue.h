#pragma once
// Jobs to queues of the CUPS server (the POS printer's "RAW:" ports and the page
// printer), with errors the user understands: a server that does not answer says so and
// where it was looked for; the server's own text follows in parentheses.
#include <stdexcept>
#include <string>
#include <string_view>

namespace fv::cups {

// The server refused or did not answer. The message is Portuguese, one sentence.
class CupsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The server the CUPS library talks to: "host:port", or its socket's path.
std::string serverAddress();
// True when the server takes a connection within a few seconds.
bool serverAnswers();
// "O servidor de impressão não responde (<address>)".
std::string serverDownText();

// The server's default queue; empty when it has none or does not answer.
std::string defaultQueue();

// Throws CupsError when the server does not answer or has no such queue.
void requireQueue(const std::string& queue);

// Submits one job of one document in the given format (CUPS_FORMAT_RAW, CUPS_FORMAT_PDF).
// Throws CupsError when the server does not answer or refuses; a job left half made is
// cancelled.
void submitJob(const std::string& queue, const std::string& title, std::string_view bytes,
               const char* format);

} // namespace fv::cups
