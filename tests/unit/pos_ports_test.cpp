// The POS printer's ports for real: a loopback TCP listener and a pseudo-terminal pair
// that answer the status request, a file, the private CUPS server (scripts/test-cups);
// and the port texts and serial settings the panel keeps.
#include "platform/pos/PortList.h"
#include "platform/pos/PortName.h"
#include "platform/pos/PosError.h"
#include "platform/pos/PosPrinter.h"
#include "platform/pos/TagTranslator.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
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

// The printer's side of a two-way link: answers each status request (DLE EOT n) with the
// byte given for n (none: no answer) and keeps every other byte it receives.
class PrinterSide {
public:
  PrinterSide(int printerByte, int paperByte) : printer_(printerByte), paper_(paperByte) {}

  // Reads fd until it closes or stays quiet for quietMs.
  void serve(int fd, int quietMs) {
    std::string pending;
    unsigned char buf[512];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, quietMs) <= 0) return;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return;
      pending.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
      size_t at;
      while ((at = pending.find("\x10\x04")) != std::string::npos && at + 2 < pending.size()) {
        received += pending.substr(0, at);
        int answer = pending[at + 2] == 1 ? printer_ : paper_;
        requests += pending.substr(at, 3);
        pending.erase(0, at + 3);
        if (answer >= 0) {
          unsigned char a = static_cast<unsigned char>(answer);
          (void)!::write(fd, &a, 1);
        }
      }
      if (pending.find('\x10') == std::string::npos)
        received += std::move(pending), pending.clear();
    }
  }

  std::string received; // bytes of the job
  std::string requests; // the status requests seen

private:
  int printer_, paper_;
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

TEST(PosPorts, TcpPortThatNobodyListensOnRefusesActivation) {
  std::string port;
  {
    LoopbackListener closedAgain;
    port = closedAgain.portText();
  }
  PosPrinter p = printerOn(port);
  EXPECT_THROW(p.ativar(), PosError);
  EXPECT_FALSE(p.ativo());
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
      {"/dev/usb/lp0", PortKind::File, "/dev/usb/lp0", 9100},
      {"COM0", PortKind::File, "COM0", 9100},
  };
  for (const auto& c : cases) {
    PortAddress a = parsePort(c.text);
    EXPECT_EQ(a.kind, c.kind) << c.text;
    EXPECT_EQ(a.target, c.target) << c.text;
    EXPECT_EQ(a.tcpPort, c.tcpPort) << c.text;
  }
  for (const char* bad : {"", "RAW:", "TCP:", "TCP:host:0", "TCP:host:70000", "TCP:h:x"})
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
