// The POS printer's ports for real: a loopback TCP listener and a pseudo-terminal pair
// that answer the status request, a file, the private CUPS server (scripts/test-cups);
// and the port texts and serial settings the panel keeps.
#include "platform/pos/PortList.h"
#include "platform/pos/PortName.h"
#include "platform/pos/PosError.h"
#include "platform/pos/PosPrinter.h"
#include "platform/pos/TagTranslator.h"
#include "platform/report/Document.h"
#include "platform/report/RawJob.h"
#include "platform/text/Cp1252.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace fv::pos;

namespace {

const std::vector<std::string> kSlip = {"</zera>", "<n>PEDIDO 12", "</fn>", "</corte_total>"};

// The printer's side of a two-way link: answers each ESC/POS status request (DLE EOT n)
// with the byte given for n and Star's (ESC ACK SOH) with its automatic status block
// (none: no answer), and keeps every other byte it receives.
class PrinterSide {
public:
  PrinterSide(int printerByte, int paperByte, std::string starStatus = {})
      : printer_(printerByte), paper_(paperByte), star_(std::move(starStatus)) {}

  // Reads fd until it closes or stays quiet for quietMs.
  void serve(int fd, int quietMs) {
    std::string pending;
    unsigned char buf[512];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, quietMs) <= 0) break;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      pending.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
      while (answer(fd, pending)) {
      }
      // A request may arrive in pieces: its first bytes wait for the rest.
      size_t keep = 0;
      for (const char* start : {"\x10\x04", "\x10", "\x1B\x06", "\x1B"})
        if (keep == 0 && pending.ends_with(start)) keep = std::strlen(start);
      received += pending.substr(0, pending.size() - keep);
      pending.erase(0, pending.size() - keep);
    }
    received += pending;
  }

  std::string received; // bytes of the job
  std::string requests; // the status requests seen

private:
  // Answers the first request in pending, if there is one whole, and drops it.
  bool answer(int fd, std::string& pending) {
    const size_t dle = pending.find("\x10\x04");
    const size_t star = pending.find("\x1B\x06\x01");
    std::string reply;
    size_t at, length;
    if (star != std::string::npos && (dle == std::string::npos || star < dle)) {
      at = star, length = 3;
      reply = star_;
    } else if (dle != std::string::npos && dle + 2 < pending.size()) {
      at = dle, length = 3;
      const int byte = pending[dle + 2] == 1 ? printer_ : paper_;
      if (byte >= 0) reply = std::string(1, static_cast<char>(byte));
    } else {
      return false;
    }
    received += pending.substr(0, at);
    requests += pending.substr(at, length);
    pending.erase(0, at + length);
    if (!reply.empty()) (void)!::write(fd, reply.data(), reply.size());
    return true;
  }

  int printer_, paper_;
  std::string star_;
};

class LoopbackListener {
public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 4);
  }
  ~LoopbackListener() { ::close(fd_); }
  std::string portText() const { return "TCP:127.0.0.1:" + std::to_string(port_); }

  // Serves `connections` connections one after the other; the last one's bytes stay.
  std::thread serve(PrinterSide& side, int connections) {
    return std::thread([this, &side, connections] {
      for (int i = 0; i < connections; ++i) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        side.received.clear();
        side.requests.clear();
        side.serve(c, 3000);
        ::close(c);
      }
    });
  }

private:
  int fd_ = -1;
  int port_ = 0;
};

PosPrinter printerOn(const std::string& port) {
  PosPrinter p;
  p.setPorta(port);
  p.buffer = kSlip;
  return p;
}

const std::string kStatusRequests = "\x10\x04\x01\x10\x04\x04";

struct StatusCase {
  const char* name;
  int printerByte, paperByte;
  const char* error; // nullptr: printed
};

const StatusCase kStatusCases[] = {
    {"online", 0x12, 0x12, nullptr},
    {"offline", 0x1A, 0x12, "desligada ou offline"},
    {"paper out", 0x12, 0x72, "sem papel"},
    {"no answer", -1, -1, "responde"},
};

// Prints; or, where the case expects a refusal, sees one that names its cause and port.
void printOrExpectRefusal(PosPrinter& p, const StatusCase& tc, const std::string& port) {
  if (!tc.error) return p.imprimir();
  try {
    p.imprimir();
    ADD_FAILURE() << tc.name << ": printed";
  } catch (const PosError& e) {
    EXPECT_NE(std::string(e.what()).find(tc.error), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(port), std::string::npos) << e.what();
  }
}

TEST(PosPorts, TcpPrinterAnswersTheStatusBeforeTheJob) {
  for (const auto& tc : kStatusCases) {
    LoopbackListener listener;
    PrinterSide side(tc.printerByte, tc.paperByte);
    PosPrinter p = printerOn(listener.portText());
    auto server = listener.serve(side, 2); // activation's check, then the job
    p.ativar();
    printOrExpectRefusal(p, tc, listener.portText());
    p.desativar();
    server.join();
    if (!tc.error) {
      EXPECT_EQ(side.requests, kStatusRequests) << tc.name;
      EXPECT_EQ(side.received, translateJob(kSlip, p.config)) << tc.name;
    } else {
      EXPECT_EQ(side.received, "") << tc.name;
    }
  }
}

// Star line mode's automatic status block: nine bytes (header 0x23), the third with the
// offline bit (0x08), the sixth with the paper-end bit (0x08).
const std::string kStarOnline("\x23\x06\x00\x00\x00\x00\x00\x00\x00", 9);
const std::string kStarOffline("\x23\x06\x08\x00\x00\x00\x00\x00\x00", 9);
const std::string kStarPaperOut("\x23\x06\x08\x00\x00\x08\x00\x00\x00", 9);

TEST(PosPorts, StarPrinterAnswersItsAutomaticStatusBeforeTheJob) {
  const struct {
    StatusCase status;
    std::string block;
  } cases[] = {{{"online", -1, -1, nullptr}, kStarOnline},
               {{"offline", -1, -1, "desligada ou offline"}, kStarOffline},
               {{"paper out", -1, -1, "sem papel"}, kStarPaperOut},
               {{"no answer", -1, -1, "responde"}, ""}};
  for (const auto& c : cases) {
    LoopbackListener listener;
    PrinterSide side(-1, -1, c.block);
    PosPrinter p = printerOn(listener.portText());
    p.setModelo(static_cast<int>(Modelo::ppEscPosStar));
    auto server = listener.serve(side, 2);
    p.ativar();
    printOrExpectRefusal(p, c.status, listener.portText());
    p.desativar();
    server.join();
    EXPECT_EQ(side.requests, "\x1B\x06\x01") << c.status.name;
    EXPECT_EQ(side.received, c.status.error ? "" : translateJob(kSlip, p.config)) << c.status.name;
  }
}

// What failed, in Portuguese, and the system's own text in parentheses.
void expectRefusal(PosPrinter& p, const std::string& message) {
  try {
    p.ativar();
    ADD_FAILURE() << "activated: " << message;
  } catch (const PosError& e) {
    EXPECT_EQ(fv::toUtf8(e.what()), message);
  }
  EXPECT_FALSE(p.ativo());
}

TEST(PosPorts, PortsThatDoNotOpenSayWhyInPortuguese) {
  std::string port;
  {
    LoopbackListener closedAgain;
    port = closedAgain.portText();
  }
  PosPrinter tcp = printerOn(port);
  expectRefusal(tcp, "Não foi possível abrir a porta " + port +
                         ": a conexão foi recusada (Connection refused)");

  // A parallel port this machine does not have is an error, not a file named after it.
  ASSERT_FALSE(std::filesystem::exists("/dev/lp8")) << "this machine has a ninth parallel port";
  fvtest::TempDir dir;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  PosPrinter lpt = printerOn("LPT9");
  expectRefusal(lpt, "Não foi possível abrir a porta LPT9 (/dev/lp8): o arquivo ou dispositivo "
                     "não existe (No such file or directory)");
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  PosPrinter file = printerOn((dir / "sem-pasta" / "cupom.prn").string());
  expectRefusal(file, "Não foi possível abrir a porta " + (dir / "sem-pasta/cupom.prn").string() +
                          ": a pasta " + (dir / "sem-pasta").string() +
                          " não aceita o arquivo: o arquivo ou dispositivo não existe (No such "
                          "file or directory)");
}

// Print to file on a full disk: the jobs already in the file stay, nothing is left beside it.
TEST(PosPorts, FilePortOnAFullDiskKeepsWhatItHad) {
  fvtest::TempDir dir;
  const auto file = dir / "cupom.prn";
  const std::string before(4000, 'x');
  fvtest::writeFile(file, before);
  const int status = fvtest::inChildWithFileLimit(4010, [&] {
    PosPrinter p = printerOn(file.string());
    p.ativar();
    try {
      p.imprimir();
    } catch (const PosError& e) {
      return std::string(e.what()).find("(File too large)") != std::string::npos ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(status, 0) << "1: printed past the limit; 2: another error";
  EXPECT_EQ(fvtest::readFile(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PosPorts, SerialPrinterOnAPseudoTerminal) {
  for (const auto& tc : kStatusCases) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string slave = ::ptsname(master);
    PosPrinter p = printerOn(slave);
    EXPECT_TRUE(p.portaSerial());
    p.setDeviceParams("BAUD=115200 DATA=8 PARITY=N STOP=1 FLOW=NONE");
    p.ativar();
    PrinterSide side(tc.printerByte, tc.paperByte);
    std::thread printer([&] { side.serve(master, 1500); });
    printOrExpectRefusal(p, tc, slave);
    printer.join();
    p.desativar();
    ::close(master);
    if (!tc.error)
      EXPECT_EQ(side.received, translateJob(kSlip, p.config)) << tc.name;
    else
      EXPECT_EQ(side.received, "") << tc.name;
  }
}

TEST(PosPorts, FilePortGathersJobsAndTheLogRecordsThem) {
  fvtest::TempDir dir;
  PosPrinter p = printerOn((dir / "lp0").string());
  p.config.ArqLOG = "pos.log";
  p.setLogFolder(dir.path());
  p.ativar();
  p.imprimir();
  p.imprimir();
  std::string job = translateJob(kSlip, p.config);
  EXPECT_EQ(fvtest::readFile(dir / "lp0"), job + job);
  std::string log = fvtest::readFile(dir / "pos.log");
  EXPECT_NE(log.find(" - Porta: " + (dir / "lp0").string() + " - " + std::to_string(job.size()) +
                     " bytes\r\n1B 74 02 1B 32 1B 40"),
            std::string::npos)
      << log;
  // The second row of sixteen bytes starts inside "PEDIDO 12": its printable text.
  EXPECT_NE(log.find("  EDIDO 12"), std::string::npos) << log;
}

TEST(PosPorts, InactiveOrMissingPortRefuses) {
  PosPrinter p = printerOn("/nonexistent-folder/lp0");
  EXPECT_THROW(p.imprimir(), PosError); // not active
  EXPECT_THROW(p.ativar(), PosError);
  EXPECT_FALSE(p.ativo());
  EXPECT_THROW(p.setPorta("TCP:"), PosError);
  EXPECT_EQ(p.porta(), "/nonexistent-folder/lp0");
  EXPECT_THROW(p.setModelo(14), PosError);
  EXPECT_EQ(p.config.modelo, Modelo::ppEscPosEpson);
}

// The state of the queue's newest job once the scheduler is done with it (or the last
// state seen), and the queue's message, which says why a job did not print.
std::pair<ipp_jstate_t, std::string> lastJobOutcome(const char* queue) {
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  for (int i = 0; i < 200 && state < IPP_JSTATE_STOPPED; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int newest = -1;
    for (int j = 0; j < count; ++j)
      if (newest < 0 || jobs[j].id > jobs[newest].id) newest = j;
    if (newest >= 0) state = jobs[newest].state;
    cupsFreeJobs(count, jobs);
  }
  std::string message;
  if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr)) {
    if (const char* m = cupsGetOption("printer-state-message", dest->num_options, dest->options))
      message = m;
    cupsFreeDests(1, dest);
  }
  return {state, message};
}

TEST(PosPorts, CupsQueueGetsTheRawJobByteForByte) {
  const char* queue = std::getenv("FV_TESTCUPS_QUEUE");
  const char* output = std::getenv("FV_TESTCUPS_OUTPUT");
  ASSERT_TRUE(queue && output && std::getenv("CUPS_SERVER"))
      << "the private CUPS server is not running (scripts/test-cups start; eval its env)";
  auto ports = listPorts();
  EXPECT_NE(std::find(ports.begin(), ports.end(), std::string("RAW:") + queue), ports.end());

  PosPrinter p = printerOn(std::string("RAW:") + queue);
  p.buffer.push_back(std::string("\x00\xFF\x80 bytes", 9)); // every byte value passes
  p.ativar();
  p.imprimir();
  auto [state, message] = lastJobOutcome(queue);
  ASSERT_EQ(state, IPP_JSTATE_COMPLETED) << "queue " << queue << ": " << message;
  EXPECT_EQ(fvtest::readFile(output), translateJob(p.buffer, p.config));
  EXPECT_THROW(printerOn("RAW:no-such-queue").ativar(), PosError);
}

// A CUPS server that does not answer (nothing listens where it is looked for) is named
// as such, for a "RAW:" port and for the page printer's jobs, queue or none.
TEST(PosPorts, StoppedCupsServerIsSaidSo) {
  int deadPort;
  {
    LoopbackListener closedAgain;
    deadPort = std::stoi(closedAgain.portText().substr(14));
  }
  const std::string server = "127.0.0.1:" + std::to_string(deadPort);
  cupsSetServer(server.c_str());
  const std::string message = "O servidor de impressão não responde (" + server + ")";
  PosPrinter raw = printerOn("RAW:fv-raw");
  expectRefusal(raw, message);
  for (const char* queue : {"fv-raw", ""}) {
    try {
      fv::report::submitRawJob(queue, "ForcaVendas", "bytes");
      ADD_FAILURE() << "submitted to " << queue;
    } catch (const fv::report::ReportError& e) {
      EXPECT_EQ(fv::toUtf8(e.what()), message) << queue;
    }
  }
  cupsSetServer(nullptr);
}

TEST(PosPorts, PortTextsAndSerialSettings) {
  struct Case {
    const char* text;
    PortKind kind;
    const char* target;
    int tcpPort;
  } cases[] = {
      {"COM1", PortKind::Serial, "/dev/ttyS0", 9100},
      {"com12", PortKind::Serial, "/dev/ttyS11", 9100},
      {"/dev/ttyUSB0", PortKind::Serial, "/dev/ttyUSB0", 9100},
      {"/dev/ttyACM1", PortKind::Serial, "/dev/ttyACM1", 9100},
      {"RAW:Caixa 1", PortKind::Cups, "Caixa 1", 9100},
      {"TCP:192.168.0.50", PortKind::Tcp, "192.168.0.50", 9100},
      {"tcp:impressora:4000", PortKind::Tcp, "impressora", 4000},
      {"LPT1", PortKind::Device, "/dev/lp0", 9100},
      {"lpt3", PortKind::Device, "/dev/lp2", 9100},
      {"/dev/usb/lp0", PortKind::Device, "/dev/usb/lp0", 9100},
      {"/var/tmp/cupom.prn", PortKind::File, "/var/tmp/cupom.prn", 9100},
  };
  for (const auto& c : cases) {
    PortAddress a = parsePort(c.text);
    EXPECT_EQ(a.kind, c.kind) << c.text;
    EXPECT_EQ(a.target, c.target) << c.text;
    EXPECT_EQ(a.tcpPort, c.tcpPort) << c.text;
  }
  // A bare name would be a file in whatever folder the program runs in.
  for (const char* bad : {"", "RAW:", "TCP:", "TCP:host:0", "TCP:host:70000", "TCP:h:x", "COM0",
                          "LPT0", "LPT", "PRN", "cupom.prn"})
    EXPECT_THROW(parsePort(bad), PosError) << bad;

  SerialParams s = parseSerialParams("baud=19200 parity=e stop=2 flow=rtscts data=7");
  EXPECT_EQ(formatSerialParams(s), "BAUD=19200 DATA=7 PARITY=E STOP=2 FLOW=RTSCTS");
  EXPECT_EQ(parseSerialParams(formatSerialParams(s)), s);
  EXPECT_EQ(parseSerialParams(""), SerialParams{});
  for (const char* bad :
       {"BAUD=1000", "DATA=9", "PARITY=X", "STOP=3", "FLOW=ON", "SPEED=9600", "BAUD"})
    EXPECT_THROW(parseSerialParams(bad), PosError) << bad;
}

} // namespace
