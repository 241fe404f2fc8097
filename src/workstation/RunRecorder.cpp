/*
 * Writes one run's outcome into the shared run history. The constructor stamps the start time.
 * finish reads the history file, replaces this run's record, refreshes the order-file counts and
 * writes the file back. The last success time carries over from the previous record unless this
 * run succeeds.
 */
#include "workstation/RunRecorder.h"

#include "app/ConfigFiles.h"
#include "import/OrderFiles.h"
#include "import/Quarantine.h"
#include "platform/text/Cp1252.h"

namespace fv {

OrderFileCounts countOrderFiles(const std::filesystem::path& driveC,
                                const std::string& importFolder) {
  OrderFileCounts c;
  // An empty configured import folder falls back to kPastaBuscados.
  c.waiting =
      static_cast<int>(importacao::ListarArquivosPendentes(
                           driveC, importFolder.empty() ? kPastaBuscados : importFolder, false)
                           .size());
  c.quarantined = static_cast<int>(importacao::listQuarantined(driveC).size());
  return c;
}

RunRecorder::RunRecorder(AppContext& ctx, Run run, std::filesystem::path file)
    : ctx_(ctx), run_(run), file_(std::move(file)), start_(std::time(nullptr)) {}

void RunRecorder::finish(RunResult result, const std::string& text) {
  if (finished_) return;
  // Set before the write, so a failed write is not retried by a later call.
  finished_ = true;
  try {
    RunHistory h = readRunHistory(file_);
    RunRecord r;
    r.start = start_;
    r.end = std::time(nullptr);
    r.result = result;
    r.error = text;
    if (const auto& before = h.of(run_)) r.lastSuccess = before->lastSuccess;
    if (result == RunResult::Succeeded) r.lastSuccess = r.end;
    // Only import runs that were not skipped report orders, taken from the context's counter.
    if (run_ == Run::Import && result != RunResult::Skipped)
      r.orders = static_cast<int>(ctx_.importedOrders);
    h.of(run_) = r;
    const OrderFileCounts counts = countOrderFiles(ctx_.settings.driveC, ctx_.sync.importFolder);
    h.filesWaiting = counts.waiting;
    h.filesQuarantined = counts.quarantined;
    h.updated = r.end;
    writeRunHistory(file_, h);
  } catch (const std::exception& e) {
    // Failures to read, count or write are swallowed; they are logged only when an observer is
    // attached.
    if (ctx_.observer)
      ctx_.log(LogLevel::Warning,
               cp1252("Não foi possível registrar a execução para 'forcavendas status': ") +
                   e.what());
  }
}

} // namespace fv
