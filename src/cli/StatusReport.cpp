/*
 * Judges collected health facts into one status with a ranked list of problems, then prints them
 * as monitoring-plugin style text or as JSON. judge must run first, because both printers read its
 * report. The health's integer value is written as the JSON exit_code. Error texts pass through u,
 * which escapes controls and converts cp1252 to UTF-8 before the JSON escaper sees them.
 */
#include "cli/StatusReport.h"

#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <algorithm>
#include <cstdio>

namespace fv::cli {

namespace {

// Unknown and any value not listed share the final return, so the text is never null.
const char* word(Health h) {
  switch (h) {
  case Health::Ok:
    return "OK";
  case Health::Warning:
    return "AVISO";
  case Health::Critical:
    return "CRÍTICO";
  case Health::Unknown:
    break;
  }
  return "DESCONHECIDO";
}

const char* jsonWord(Health h) {
  switch (h) {
  case Health::Ok:
    return "ok";
  case Health::Warning:
    return "warning";
  case Health::Critical:
    return "critical";
  case Health::Unknown:
    break;
  }
  return "unknown";
}

// localtime_r avoids the static buffer std::localtime shares. The 32-byte buffer fits the
// 19-character dd/mm/yyyy hh:mm:ss text.
std::string localTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
  return text;
}

// Under 120 seconds it shows seconds; from there, minutes rounded to nearest: 150 s gives
// (150+30)/60 = 3 min, and 149 s gives 2 min.
std::string minutes(int64_t seconds) {
  if (seconds < 120) return std::to_string(seconds) + " s";
  return std::to_string((seconds + 30) / 60) + " min";
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

const char* resultText(RunResult r) {
  switch (r) {
  case RunResult::Succeeded:
    return "concluída";
  case RunResult::Skipped:
    return "ignorada";
  case RunResult::Failed:
    return "falhou";
  case RunResult::Interrupted:
    break;
  }
  return "interrompida";
}

std::string u(const std::string& cp1252Text) {
  return toUtf8(escapeControls(cp1252Text));
}

std::string json(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Empty strings become JSON null, so an absent text and an empty one read the same.
std::string jsonOrNull(const std::string& utf8) {
  return utf8.empty() ? "null" : json(utf8);
}

// A zero time means none and is written as null.
std::string jsonTime(std::time_t t) {
  return t ? json(isoTime(t)) : "null";
}

// A negative count means not counted and becomes null; the text report omits that line instead.
std::string jsonCount(int n) {
  return n < 0 ? "null" : std::to_string(n);
}

void printRun(std::ostream& out, const char* name, const std::optional<RunRecord>& r) {
  out << name << ": ";
  if (!r) {
    out << "nenhuma registrada\n";
    return;
  }
  out << "última em " << localTime(r->start) << " (" << minutes(r->end - r->start) << "), "
      << resultText(r->result);
  if (!r->error.empty()) out << ": " << u(r->error);
  if (r->orders >= 0) out << "; " << plural(r->orders, "pedido importado", "pedidos importados");
  // Only a run that did not succeed shows its last success, or nenhum when lastSuccess is zero.
  if (r->result != RunResult::Succeeded)
    out << "; último sucesso: " << (r->lastSuccess ? localTime(r->lastSuccess) : "nenhum");
  out << '\n';
}

std::string jsonRun(const std::optional<RunRecord>& r) {
  if (!r) return "null";
  std::string out = "{\"start\": " + jsonTime(r->start) + ", \"end\": " + jsonTime(r->end) +
                    ", \"result\": " + json(resultWord(r->result)) +
                    ", \"error\": " + jsonOrNull(u(r->error)) +
                    ", \"last_success\": " + jsonTime(r->lastSuccess);
  // An orders value below zero is left out, as in the text form.
  if (r->orders >= 0) out += ", \"orders\": " + std::to_string(r->orders);
  return out + "}";
}

} // namespace

HealthReport judge(const HealthFacts& f) {
  HealthReport r;
  auto problem = [&](Health level, std::string text) {
    r.problems.push_back({level, std::move(text)});
  };
  if (!f.settingsError.empty()) problem(Health::Unknown, f.settingsError);
  // database is an optional bool: false means tried and failed, which is critical. Empty means
  // never tried; it counts as unknown only when settings loaded, since otherwise their error
  // already counts.
  if (f.database == false)
    problem(Health::Critical, "banco de dados indisponível: " + f.databaseError);
  else if (!f.database && f.settingsError.empty())
    problem(Health::Unknown, "banco de dados não verificado: " + f.databaseText);
  const RunHistory& h = f.history;
  // Only a last run that failed counts; interrupted or skipped runs raise no problem here.
  for (const auto& [name, run] :
       {std::pair{"exportação", &h.exportRun}, std::pair{"importação", &h.importRun}})
    if (*run && (*run)->result == RunResult::Failed)
      problem(Health::Critical, std::string("a última ") + name + " falhou: " + u((*run)->error));
  if (f.filesQuarantined > 0)
    problem(Health::Warning, plural(f.filesQuarantined, "arquivo", "arquivos") +
                                 " em quarentena em " + f.quarantineFolder.string());
  // A stale export warns when its last success is older than twice the interval: with 600000 ms
  // the interval is 600 s, so a success 1300 s ago warns and one 1100 s ago does not.
  if (f.exportIntervalMs > 0 && h.exportRun && h.exportRun->lastSuccess) {
    const int64_t age = f.now - h.exportRun->lastSuccess;
    const int64_t interval = f.exportIntervalMs / 1000;
    if (age > 2 * interval)
      problem(Health::Warning, "a última exportação bem-sucedida foi há " + minutes(age) +
                                   " (exportação a cada " + minutes(interval) + ")");
  }
  // An empty history is unknown only when settings loaded; otherwise the settings error already
  // stands.
  if (f.settingsError.empty() && !h.exportRun && !h.importRun)
    problem(Health::Unknown, "nenhuma execução registrada em " + f.stateFile.string());

  // Failing wins; an unknown part outweighs a warning, as the plugins rank them.
  auto has = [&](Health level) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const HealthProblem& p) { return p.level == level; });
  };
  r.health = has(Health::Critical)  ? Health::Critical
             : has(Health::Unknown) ? Health::Unknown
             : has(Health::Warning) ? Health::Warning
                                    : Health::Ok;
  // stable_sort keeps insertion order within a level; the rank puts Critical first, then Unknown,
  // then Warning and anything else.
  std::stable_sort(r.problems.begin(), r.problems.end(), [](const auto& a, const auto& b) {
    auto rank = [](Health h) { return h == Health::Critical ? 0 : h == Health::Unknown ? 1 : 2; };
    return rank(a.level) < rank(b.level);
  });
  return r;
}

// The summary is the top-ranked problem, since judge sorted them. Counts below zero print as 0 in
// the performance data.
void printHealth(std::ostream& out, const HealthFacts& f, const HealthReport& r) {
  // The first line as a monitoring plugin's: status, summary, performance data.
  out << "FORCAVENDAS " << word(r.health) << " - "
      << (r.problems.empty() ? "exportação e importação em dia" : r.problems.front().text)
      << " | aguardando=" << std::max(f.filesWaiting, 0)
      << " quarentena=" << std::max(f.filesQuarantined, 0) << '\n';
  if (!f.settingsFolder.empty()) out << "Configurações: " << f.settingsFolder.string() << '\n';
  out << "Banco de dados: ";
  if (f.database == true)
    out << "responde (" << f.databaseText << "), "
        << (f.encryption.empty() ? "conexão sem criptografia"
                                 : "conexão criptografada (" + f.encryption + ")")
        << '\n';
  else if (f.database == false)
    out << "indisponível (" << f.databaseText << "): " << f.databaseError << '\n';
  else
    out << "não verificado: " << f.databaseText << '\n';
  printRun(out, "Exportação", f.history.exportRun);
  printRun(out, "Importação", f.history.importRun);
  if (f.filesWaiting >= 0)
    out << "Arquivos aguardando importação: " << f.filesWaiting << " (" << f.importFolder.string()
        << ")\n";
  if (f.filesQuarantined >= 0)
    out << "Arquivos em quarentena: " << f.filesQuarantined << " (" << f.quarantineFolder.string()
        << ")\n";
  if (!r.problems.empty()) {
    out << "Problemas:\n";
    for (const HealthProblem& p : r.problems)
      out << "  " << word(p.level) << ": " << p.text << '\n';
  }
}

void printHealthJson(std::ostream& out, const HealthFacts& f, const HealthReport& r) {
  // reachable is true, false, or null for a database never tried. The export interval is given in
  // whole seconds, or null when export is off.
  out << "{\n  \"status\": " << json(jsonWord(r.health))
      << ",\n  \"exit_code\": " << static_cast<int>(r.health)
      << ",\n  \"settings_folder\": " << jsonOrNull(f.settingsFolder.string())
      << ",\n  \"state_file\": " << json(f.stateFile.string()) << ",\n  \"database\": {"
      << "\"reachable\": " << (f.database ? (*f.database ? "true" : "false") : "null")
      << ", \"server\": " << jsonOrNull(f.databaseText)
      << ", \"encryption\": " << jsonOrNull(f.encryption)
      << ", \"error\": " << jsonOrNull(f.databaseError) << "}"
      << ",\n  \"export\": " << jsonRun(f.history.exportRun) << ",\n  \"export_interval_seconds\": "
      << (f.exportIntervalMs > 0 ? std::to_string(f.exportIntervalMs / 1000) : "null")
      << ",\n  \"import\": " << jsonRun(f.history.importRun)
      << ",\n  \"files_waiting\": " << jsonCount(f.filesWaiting)
      << ",\n  \"files_quarantined\": " << jsonCount(f.filesQuarantined) << ",\n  \"problems\": [";
  // Problems keep the ranked order judge gave them, separated by commas.
  for (size_t i = 0; i < r.problems.size(); ++i)
    out << (i ? ", " : "") << "{\"level\": " << json(jsonWord(r.problems[i].level))
        << ", \"text\": " << json(r.problems[i].text) << "}";
  out << "]\n}\n";
}

} // namespace fv::cli
