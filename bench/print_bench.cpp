// Times one order document inside the process, from the request to the last byte of the
// file: the order's statements, the layout and the writing, in each layout (1 paged
// delivery order, 2 continuous delivery order, 3 quote) and each output (.txt placement
// list, .prn ESC/P bytes, .pdf graphic pages). The process, its connection and Qt are
// started once before the clock runs. Driven by bench/print-bench.
//
//   print_bench_driver DRIVE_C NUMPED RUNS OUTPUT_STEM
// with the database in FORCAVENDAS_DB_* and banco.txt's name in FV_BENCH_DATABASE.
#include "BenchConnection.h"
#include "app/AppContext.h"
#include "cli/CliDocumentFace.h"
#include "gui/CommandLinePdf.h"
#include "printing/PagePrinter.h"
#include "printing/PrintDispatch.h"
#include "printing/PrintOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What the print command does for one order, without its start-up.
void printOnce(fv::AppContext& ctx, fv::printing::DocumentFace& face, int tipo,
               const std::string& numped, const fs::path& output) {
  fv::report::Document documento;
  fv::printing::FileOutput kind;
  fv::printing::fileOutputFor(output, kind);
  fv::printing::layOutOrderByNumber(ctx, static_cast<fv::printing::Layout>(tipo), numped,
                                    kind == fv::printing::FileOutput::Pdf
                                        ? fv::report::PrinterMode::Graphic
                                        : fv::report::PrinterMode::EpsonText,
                                    documento);
  fv::printing::writeDocument(face, documento, output);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s DRIVE_C NUMPED RUNS OUTPUT_STEM\n", argv[0]);
    return 2;
  }
  const fs::path driveC = argv[1];
  const std::string numped = argv[2];
  const int runs = std::max(1, std::atoi(argv[3]));
  const std::string stem = argv[4];
  fs::create_directories(driveC / "Windows");

  const fv::db::ConnectionParams params = benchConnection();

  fv::AppContext ctx;
  ctx.settings.driveC = driveC;
  ctx.conexao.connect(params);
  fv::cli::CliDocumentFace face(fv::gui::commandLinePdf);

  std::printf("in the process, median of %d (fastest, slowest), after one warm-up run:\n", runs);
  for (int tipo = 1; tipo <= 3; ++tipo) {
    std::printf("  type %d:", tipo);
    for (const char* ending : {".txt", ".prn", ".pdf"}) {
      const fs::path output = stem + ending;
      printOnce(ctx, face, tipo, numped, output); // starts Qt and warms the caches
      std::vector<double> times;
      for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        printOnce(ctx, face, tipo, numped, output);
        times.push_back(ms(Clock::now() - start));
      }
      std::sort(times.begin(), times.end());
      std::printf("  %s %5.1f ms (%.1f, %.1f)", ending, times[times.size() / 2], times.front(),
                  times.back());
    }
    std::printf("\n");
  }
  return 0;
}
