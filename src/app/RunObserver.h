#pragma once
// How a run talks to whichever face started it. A run says what happens (its headline, a
// detail, its progress, a log entry, a file list changing, that it started or ended); each
// face decides where that shows. The core knows no face and no widget.
#include "platform/text/Format.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fv {

enum class Run { Export, Import };

// What a run shows beside its headline.
enum class Detail {
  SendFolder,   // export: the folder the exchange file goes to
  ImportFolder, // export: the folder the order files come from
  Row,          // export: the row just written ("Processo" between writers)
  Notice,       // import: "nothing to import" or a blank
  CurrentFile,  // import: the file being read
  LineOfTotal,  // import: "LINHA ATUAL: n DE m"
  LineNumber,   // import: "LENDO LINHA..: n"
  LastError,    // import: the last run's failure, until a run succeeds (empty: none)
};

// The import's file panels and its list of imported orders.
enum class FileList { Pending, Processed, ImportedOrders };
enum class ListChange { Clear, Append };

enum class LogLevel { Info, Warning, Error };

// One entry of the log. The time is a field: each face formats it its own way.
struct LogEntry {
  DateTime time;
  LogLevel level = LogLevel::Info;
  std::string text; // Windows-1252
};

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Texts are Windows-1252 bytes, as everywhere in the core.
struct Message {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

// Thrown by a run that finds a stop asked (a signal, the window closing) between two records:
// the run ends there, its current order rolled back and its file kept for the next run.
class RunInterrupted : public std::runtime_error {
public:
  RunInterrupted() : std::runtime_error("interrompido") {}
};

class RunObserver {
public:
  virtual ~RunObserver() = default;
  virtual void headline(Run run, std::string_view text) = 0;
  virtual void detail(Run run, Detail detail, std::string_view text) = 0;
  // Export: rows of the writer at work; import: lines of the current file.
  virtual void progress(Run run, int64_t position, int64_t maximum) = 0;
  virtual void log(const LogEntry& entry) = 0;
  virtual void files(FileList list, ListChange change, std::string_view line) = 0;
  // A run started (true) or ended (false, on every path): buttons and timers follow.
  virtual void running(Run run, bool on) = 0;
  virtual Answer ask(const Message& message) = 0;
};

// A face that shows nothing and answers every box OK (a question: No).
class SilentObserver : public RunObserver {
public:
  void headline(Run, std::string_view) override {}
  void detail(Run, Detail, std::string_view) override {}
  void progress(Run, int64_t, int64_t) override {}
  void log(const LogEntry&) override {}
  void files(FileList, ListChange, std::string_view) override {}
  void running(Run, bool) override {}
  Answer ask(const Message& m) override {
    return m.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
  }
};

} // namespace fv
