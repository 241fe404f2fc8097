#pragma once
// How a run talks to whichever face started it: labels, gauges, lists, message boxes,
// and a chance to let the face process its pending events. The core knows no face.
#include <cstdint>
#include <string>
#include <string_view>

namespace fv {

// Labels a run writes into.
enum class Label { Label7, Label10, Label11, Label15, Label16, Label17, Label18, Label19, Label50 };
enum class Gauge { Gauge1, Gauge2 };
// On-screen lists: Memo1 is the import log, Memo3 the orders of the current import,
// Memo4 and memLista the pending and processed file panels.
enum class Memo { Memo1, Memo3, Memo4, memLista };
enum class ListChange { Clear, Append };
// Controls whose enabled state a run changes.
enum class Control { btnExportacao, btnImportacao, TimerExportacao, TimerImportacao, Timer1 };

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

class RunObserver {
public:
  virtual ~RunObserver() = default;
  virtual void status(Label label, std::string_view text) = 0;
  virtual void gauge(Gauge gauge, int64_t min, int64_t max, int64_t pos) = 0;
  virtual void list(Memo memo, ListChange change, std::string_view line) = 0;
  virtual void enable(Control control, bool enabled) = 0;
  virtual void pump() = 0; // let the face process its pending events
  virtual Answer ask(const Message& message) = 0;
};

} // namespace fv
