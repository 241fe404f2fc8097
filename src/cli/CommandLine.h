#pragma once
// The command-line contract:
//   forcavendas export [--only TAGS | --with TAGS | --without TAGS]
//   forcavendas import [--audit-only] [--print | --no-print] [--resend]
//   forcavendas print NUMPED [--type 1|2|3|4] [--output FILE]
//   forcavendas report differences --from DD/MM/YYYY --to DD/MM/YYYY [--only-orders]
//                                  [--output FILE]
//   forcavendas daemon
//   forcavendas maintenance --prune-backups DAYS
//   forcavendas config
//   forcavendas status [--json]
//   forcavendas --help | -h | --version | -V
// Exit status: 0 success, 1 the run failed, 2 usage, 3 another instance is running;
// status: 0 healthy, 1 warning, 2 failing, 3 unknown (the monitoring plugins' convention).
#include "export/ExportBoxes.h"
#include "platform/report/Document.h"
#include "platform/text/Format.h"

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fv::cli {

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2, kOtherInstance = 3 };

struct Command {
  enum Kind {
    Help,
    Version,
    Export,
    Import,
    Print,
    Report,
    Daemon,
    Maintenance,
    Config,
    Status,
    Desktop
  } kind = Desktop;
  ExportSelection exportSelection = ExportSelection::inicial();
  bool auditOnly = false;
  bool tray = false;         // desktop: start in the notification area
  bool resend = false;       // import: quarantined files back first
  std::optional<bool> print; // import: --print / --no-print
  std::string numped;        // print
  std::optional<int> printType;
  std::string output; // print, report: a .txt, .prn or .pdf file instead of the printer
  DateTime from, to;  // report differences
  bool onlyOrders = false;
  int pruneBackupDays = 0; // maintenance --prune-backups
  bool json = false;       // status --json
};

// Parses the arguments (without the program name). Throws UsageError.
Command parseCommandLine(const std::vector<std::string>& args);

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void printUsage(std::ostream& out);
// One line: the error and "use --help".
void printUsageError(std::ostream& err, const UsageError& e);

// Draws a document's pages as a PDF; the executable gives one when it is built with Qt.
using PdfRenderer = std::function<std::string(const report::Document&)>;

// Runs a command-line face command (everything but Desktop). Returns the exit status.
int runCommand(const Command& command, std::ostream& out, std::ostream& err,
               const PdfRenderer& pdf = {});

} // namespace fv::cli
