#include "cli/CommandLine.h"

#include "app/AppContext.h"
#include "app/ConfigFiles.h"
#include "app/StartUp.h"
#include "cli/CliDocumentFace.h"
#include "cli/CliObserver.h"
#include "cli/DaemonLog.h"
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "cli/StopSignals.h"
#include "platform/db/DbError.h"
#include "platform/system/SingleInstance.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "printing/PagePrinter.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace fv::cli {

namespace {

std::vector<std::string> splitTags(const std::string& option, const std::string& list) {
  std::vector<std::string> tags;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string tag = list.substr(start, end - start);
    if (tag.size() == 1 && tag[0] >= '0' && tag[0] <= '9') tag = "0" + tag;
    if (!exportBoxByTag(tag))
      throw UsageError(option + cp1252(": tipo de registro desconhecido '") + tag +
                       cp1252("' (tipos: 01-11, 13, 15-22, 28)"));
    tags.push_back(tag);
    start = end + 1;
  }
  return tags;
}

void parseExport(Command& c, const std::vector<std::string>& args, size_t i) {
  bool chosen = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--only" && a != "--with" && a != "--without")
      throw UsageError(cp1252("export: opção desconhecida '") + a + "'");
    if (chosen) throw UsageError(cp1252("export: use só uma de --only, --with, --without"));
    if (i + 1 >= args.size())
      throw UsageError(a + cp1252(" precisa de uma lista de tipos de registro"));
    auto tags = splitTags(a, args[++i]);
    if (a == "--only") c.exportSelection = ExportSelection::nenhuma();
    for (const auto& t : tags)
      c.exportSelection.marcar(t, a != "--without");
    chosen = true;
  }
}

void parseImport(Command& c, const std::vector<std::string>& args, size_t i) {
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--audit-only")
      c.auditOnly = true;
    else if (a == "--resend")
      c.resend = true;
    else if (a == "--print" || a == "--no-print") {
      if (c.print) throw UsageError(cp1252("import: use --print ou --no-print uma só vez"));
      c.print = a == "--print";
    } else
      throw UsageError(cp1252("import: opção desconhecida '") + a + "'");
  }
}

std::string outputFile(const std::string& file) {
  printing::FileOutput kind;
  if (!printing::fileOutputFor(file, kind))
    throw UsageError(cp1252("--output: o arquivo termina em .txt, .prn ou .pdf"));
  return file;
}

void parsePrint(Command& c, const std::vector<std::string>& args, size_t i) {
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--type" || a == "--output") {
      if (i + 1 >= args.size()) throw UsageError(a + cp1252(" precisa de um valor"));
      const std::string& v = args[++i];
      if (a == "--output") {
        c.output = outputFile(v);
      } else if (v.size() == 1 && v[0] >= '1' && v[0] <= '4') {
        c.printType = v[0] - '0';
      } else {
        throw UsageError(cp1252("--type aceita 1, 2, 3 ou 4"));
      }
    } else if (!a.empty() && a[0] != '-' && c.numped.empty()) {
      if (a.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(cp1252("print: o número do pedido deve ter só dígitos"));
      c.numped = a;
    } else {
      throw UsageError(cp1252("print: argumento desconhecido '") + a + "'");
    }
  }
  if (c.numped.empty()) throw UsageError(cp1252("print: informe o número do pedido (NUMPED)"));
}

DateTime parseDate(const std::string& option, const std::string& text) {
  int d = 0, m = 0, y = 0;
  char rest = 0;
  if (text.size() != 10 || text[2] != '/' || text[5] != '/' ||
      std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &rest) != 3)
    throw UsageError(option + cp1252(" precisa de uma data DD/MM/AAAA"));
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > days[m - 1] || (m == 2 && d == 29 && !leap))
    throw UsageError(option + ": '" + text + cp1252("' não é uma data"));
  return DateTime{y, m, d};
}

void parseReport(Command& c, const std::vector<std::string>& args, size_t i) {
  if (i >= args.size() || args[i] != "differences")
    throw UsageError(cp1252("report: o único relatório é 'differences'"));
  bool from = false, to = false;
  for (++i; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--only-orders") {
      c.onlyOrders = true;
      continue;
    }
    if (a != "--from" && a != "--to" && a != "--output")
      throw UsageError(cp1252("report differences: opção desconhecida '") + a + "'");
    if (i + 1 >= args.size()) throw UsageError(a + cp1252(" precisa de um valor"));
    const std::string& v = args[++i];
    if (a == "--output") {
      c.output = outputFile(v);
    } else if (a == "--from") {
      c.from = parseDate(a, v);
      from = true;
    } else {
      c.to = parseDate(a, v);
      to = true;
    }
  }
  if (!from || !to) throw UsageError(cp1252("report differences: informe --from e --to"));
}

void parseMaintenance(Command& c, const std::vector<std::string>& args, size_t i) {
  if (i >= args.size() || args[i] != "--prune-backups" || i + 2 != args.size())
    throw UsageError(cp1252("maintenance: use --prune-backups DIAS"));
  const std::string& days = args[i + 1];
  if (days.empty() || days.size() > 5 ||
      days.find_first_not_of("0123456789") != std::string::npos || std::stoi(days) < 1)
    throw UsageError(cp1252("--prune-backups aceita um número inteiro de dias, 1 ou mais"));
  c.pruneBackupDays = std::stoi(days);
}

// A command that writes its output at once and has no run to stop between records: SIGQUIT
// ends it as SIGTERM does (SIGHUP already does), without a core dump.
void quitStopsAsTerm() {
  struct sigaction sa {};
  sa.sa_handler = [](int) {
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
  };
  sigemptyset(&sa.sa_mask);
  sigaction(SIGQUIT, &sa, nullptr);
}

} // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
  Command c;
  if (args.empty()) return c;
  const std::string& verb = args[0];
  if (verb == "--help" || verb == "-h" || verb == "help") {
    c.kind = Command::Help;
  } else if (verb == "--version" || verb == "-V") {
    c.kind = Command::Version;
  } else if (verb == "config") {
    c.kind = Command::Config;
    if (args.size() > 1) throw UsageError(cp1252("config não aceita opções"));
  } else if (verb == "status") {
    c.kind = Command::Status;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] != "--json" || c.json)
        throw UsageError(cp1252("status: opção desconhecida '") + args[i] + "'");
      c.json = true;
    }
  } else if (verb == "export") {
    c.kind = Command::Export;
    parseExport(c, args, 1);
  } else if (verb == "import") {
    c.kind = Command::Import;
    parseImport(c, args, 1);
  } else if (verb == "print") {
    c.kind = Command::Print;
    parsePrint(c, args, 1);
  } else if (verb == "report") {
    c.kind = Command::Report;
    parseReport(c, args, 1);
  } else if (verb == "maintenance") {
    c.kind = Command::Maintenance;
    parseMaintenance(c, args, 1);
  } else if (verb == "--tray") {
    c.kind = Command::Desktop;
    c.tray = true;
    if (args.size() > 1) throw UsageError(cp1252("--tray não aceita opções"));
  } else if (verb == "daemon") {
    c.kind = Command::Daemon;
    if (args.size() > 1) throw UsageError(cp1252("daemon não aceita opções"));
  } else {
    throw UsageError(cp1252("comando desconhecido '") + verb + "'");
  }
  if ((c.kind == Command::Help || c.kind == Command::Version) && args.size() > 1)
    throw UsageError(verb + cp1252(" não aceita opções"));
  return c;
}

void printUsage(std::ostream& out) {
  out << "Força de Vendas v 1.00.00 — troca de dados entre o ERP e a força de vendas\n"
         "\n"
         "uso:\n"
         "  forcavendas                      a janela, o ícone na área de notificação e os\n"
         "                                   temporizadores\n"
         "  forcavendas --tray               o mesmo, começando na área de notificação (início\n"
         "                                   da sessão)\n"
         "  forcavendas export [--only TIPOS | --with TIPOS | --without TIPOS]\n"
         "                                   grava o arquivo de troca ForcaVenda.TXT\n"
         "                                   TIPOS: tipos de registro, p. ex. 01,02,16,28\n"
         "  forcavendas import [--audit-only] [--print | --no-print] [--resend]\n"
         "                                   importa os arquivos de pedidos dos tablets;\n"
         "                                   --resend: antes, os arquivos da quarentena\n"
         "  forcavendas print NUMPED [--type 1|2|3|4] [--output ARQUIVO]\n"
         "                                   imprime um pedido (tipo: o tipo de impressão do\n"
         "                                   ERP; ARQUIVO .txt lista de posições, .prn bytes\n"
         "                                   da impressora, .pdf páginas)\n"
         "  forcavendas report differences --from DD/MM/AAAA --to DD/MM/AAAA\n"
         "                     [--only-orders] [--output ARQUIVO]\n"
         "                                   as diferenças entre os pedidos recebidos e os\n"
         "                                   do ERP\n"
         "  forcavendas daemon               exportação e importação nos temporizadores,\n"
         "                                   sem janela\n"
         "  forcavendas maintenance --prune-backups DIAS\n"
         "                                   apaga as cópias de segurança dos arquivos de\n"
         "                                   pedidos com mais de DIAS dias\n"
         "  forcavendas config               a pasta de configurações em uso, onde foi\n"
         "                                   procurada e cada configuração com a sua origem\n"
         "  forcavendas status [--json]      as últimas execuções, os arquivos aguardando e\n"
         "                                   em quarentena, o banco de dados\n"
         "  forcavendas --help | -h | --version | -V\n"
         "\n"
         "código de saída: 0 sucesso, 1 a execução falhou, 2 uso incorreto, 3 outra instância\n"
         "                 já está aberta; status: 0 normal, 1 aviso, 2 falha, 3 desconhecido\n";
}

void printUsageError(std::ostream& err, const UsageError& e) {
  err << "forcavendas: " << toUtf8(e.what()) << " (use --help)\n";
}

int runCommand(const Command& command, std::ostream& out, std::ostream& err,
               const PdfRenderer& pdf) {
  if (command.kind == Command::Help) {
    printUsage(out);
    return kSuccess;
  }
  if (command.kind == Command::Version) {
    out << "forcavendas " << FV_VERSION << " (Força de Vendas v 1.00.00)\n";
    return kSuccess;
  }

  // Need neither the database's run nor the single-instance lock: they run beside the
  // daemon or the window.
  if (command.kind == Command::Maintenance) return runMaintenance(command, out, err);
  if (command.kind == Command::Config) return runConfig(out, err);
  if (command.kind == Command::Status) return runStatus(command, out, err);

  // The daemon logs everything its own way from the start; a command says on stderr what
  // its start-up has to say (the settings in use, a warning), so its stdout stays its own.
  CliObserver observer(out, err, isatty(STDERR_FILENO) != 0);
  CliObserver starting(err, err, false);
  AppContext ctx;
  DaemonObserver daemon(err, ctx.clock, stderrIsJournal());
  RunObserver& face = command.kind == Command::Daemon ? static_cast<RunObserver&>(daemon)
                                                      : static_cast<RunObserver&>(observer);
  sys::SingleInstance instance;
  if (!instance.acquire()) {
    face.ask(otherInstanceMessage());
    return kOtherInstance;
  }

  ctx.observer = command.kind == Command::Daemon ? &face : &starting;
  ctx.stopRequest = &stopFlag();
  try {
    startUp(ctx);
  } catch (const MissingHostFile& e) {
    face.ask(e.message());
    return kFailure;
  } catch (const db::DbError& e) {
    // The daemon outlives a server that is not up yet: its ticks keep trying.
    if (command.kind != Command::Daemon || !e.passing()) {
      stderrLine(err, toUtf8(escapeControls(e.what())));
      return kFailure;
    }
  } catch (const std::exception& e) {
    stderrLine(err, toUtf8(escapeControls(e.what())));
    return kFailure;
  }
  ctx.observer = &face;

  CliDocumentFace documents(pdf);
  switch (command.kind) {
  case Command::Export:
    return runExport(ctx, command, err);
  case Command::Import:
    return runImport(ctx, command, documents, err);
  case Command::Print:
    quitStopsAsTerm();
    return runPrint(ctx, command, documents, err);
  case Command::Report:
    quitStopsAsTerm();
    return runReport(ctx, command, documents, err);
  case Command::Daemon:
    return runDaemon(ctx, command, documents, err);
  default:
    return kUsage;
  }
}

} // namespace fv::cli
