// Times printSlip from the request to the last byte at the printer: on a TCP printer
// (a loopback listener that answers the status request, as a network printer does) and
// on a raw CUPS queue whose device is a file. Driven by bench/slip-bench.
//
//   slip_bench_driver DRIVE_C NUMPED RUNS [QUEUE OUTPUT]
// with the database in FORCAVENDAS_DB_* and banco.txt's name in FV_BENCH_DATABASE.
#include "BenchConnection.h"
#include "app/AppContext.h"
#include "platform/files/IniFile.h"
#include "printing/ConfigImpressora.h"
#include "printing/PrintSlip.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// A network printer: answers every status request "online, paper present" and notes
// when each connection's last byte came.
class Printer {
public:
  Printer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    ::listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~Printer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port = 0;
  std::atomic<long> jobs{0};
  std::atomic<Clock::rep> lastByte{0};

private:
  void serve() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      unsigned char buf[4096];
      ssize_t n;
      std::string tail;
      while ((n = ::read(c, buf, sizeof buf)) > 0) {
        lastByte = Clock::now().time_since_epoch().count();
        tail.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
        size_t at;
        while ((at = tail.find("\x10\x04")) != std::string::npos && at + 2 < tail.size()) {
          unsigned char online = 0x12;
          (void)!::write(c, &online, 1);
          tail.erase(0, at + 3);
        }
        if (tail.size() > 2) tail.erase(0, tail.size() - 2);
      }
      ::close(c);
      ++jobs;
    }
  }
  int fd_;
  std::thread thread_;
};

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The first slip activates the printer and meets cold caches: it is told apart.
void report(const char* port, std::vector<double> times) {
  const double first = times.front();
  times.erase(times.begin());
  std::sort(times.begin(), times.end());
  std::printf("%-4s first slip %.1f ms; then median %.1f ms, fastest %.1f ms, slowest %.1f ms "
              "(%zu slips)\n",
              port, first, times[times.size() / 2], times.front(), times.back(), times.size());
}

void setPort(const fs::path& driveC, const std::string& port) {
  fv::files::IniFile ini(fv::printing::posSettingsFile(driveC));
  ini.writeString("PosPrinter", "Porta", port);
  ini.writeString("PosPrinter", "ArqLog", "");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s DRIVE_C NUMPED RUNS [QUEUE OUTPUT]\n", argv[0]);
    return 2;
  }
  const fs::path driveC = argv[1];
  const std::string numped = argv[2];
  const int runs = std::max(2, std::atoi(argv[3]));
  fs::create_directories(driveC / "Windows");

  const fv::db::ConnectionParams params = benchConnection();

  {
    Printer printer;
    fv::AppContext ctx;
    ctx.settings.driveC = driveC;
    ctx.conexao.connect(params);
    setPort(driveC, "TCP:127.0.0.1:" + std::to_string(printer.port));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      const long before = printer.jobs;
      const auto start = Clock::now();
      fv::printing::printSlip(ctx, numped);
      while (printer.jobs == before)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      times.push_back(ms(Clock::duration(printer.lastByte.load()) - start.time_since_epoch()));
    }
    report("TCP", times);
  }

  if (argc == 6) {
    const fs::path output = argv[5];
    fv::AppContext ctx;
    ctx.settings.driveC = driveC;
    ctx.conexao.connect(params);
    setPort(driveC, std::string("RAW:") + argv[4]);
    const fs::path prn = driveC / "slip.prn";
    fv::printing::printSlip(ctx, numped, prn); // the bytes the queue's file must reach
    const auto size = fs::file_size(prn);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      fs::remove(output);
      const auto start = Clock::now();
      fv::printing::printSlip(ctx, numped);
      std::error_code ec;
      while (fs::file_size(output, ec) != size || ec)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      times.push_back(ms(Clock::now() - start));
    }
    report("RAW", times);
  }
  return 0;
}
