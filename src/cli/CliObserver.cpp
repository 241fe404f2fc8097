#include "cli/CliObserver.h"

#include "cli/StderrLines.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <algorithm>

#include <cstdio>

namespace fv::cli {

namespace {
constexpr auto kRedrawEvery = std::chrono::milliseconds(50);
constexpr int kBarWidth = 30;
} // namespace

CliObserver::CliObserver(std::ostream& out, std::ostream& err, bool progressBar)
    : out_(out), err_(err), progressBar_(progressBar) {}

CliObserver::~CliObserver() {
  finishProgress();
}

void CliObserver::finishProgress() {
  if (barShown_) {
    err_ << "\r\033[K" << std::flush;
    barShown_ = false;
  }
}

void CliObserver::headline(Run, std::string_view text) {
  finishProgress();
  out_ << toUtf8(text) << '\n' << std::flush;
}

void CliObserver::detail(Run run, Detail detail, std::string_view text) {
  if (run != Run::Export || detail != Detail::Row) return;
  step_ = toUtf8(text);
  drawProgress(false);
}

void CliObserver::progress(Run, int64_t position, int64_t maximum) {
  max_ = maximum;
  pos_ = position;
  drawProgress(position == maximum);
}

void CliObserver::drawProgress(bool force) {
  if (!progressBar_) return;
  auto now = std::chrono::steady_clock::now();
  if (!force && now - lastDraw_ < kRedrawEvery) return;
  lastDraw_ = now;
  int64_t span = max_;
  int percent = span > 0 ? static_cast<int>(pos_ * 100 / span) : 0;
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  int filled = percent * kBarWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  char counts[64];
  std::snprintf(counts, sizeof counts, "%3d%% %lld/%lld", percent, static_cast<long long>(pos_),
                static_cast<long long>(span));
  std::string step = step_.substr(0, 40);
  err_ << "\r\033[K[" << bar << "] " << counts << ' ' << step << std::flush;
  barShown_ = true;
}

void CliObserver::log(const LogEntry& entry) {
  finishProgress();
  // Warnings and errors where scripts and cron look for them; the journal has its own time.
  std::ostream& to = entry.level == LogLevel::Info ? out_ : err_;
  if (!stderrIsJournal())
    to << toUtf8(FormatDateTime("dd/mm/yyyy hh:nn:ss", entry.time) + " - ");
  else if (&to == &err_)
    to << journalPriority(entry.level);
  to << toUtf8(escapeControls(entry.text)) << '\n' << std::flush;
}

Answer CliObserver::ask(const Message& message) {
  finishProgress();
  // A carriage return (alone or before a line feed) separates the lines of a box.
  std::string text;
  for (char c : message.text) {
    if (c == '\n' && !text.empty() && text.back() == '\n') continue;
    text += c == '\r' ? '\n' : c;
  }
  std::string lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    lines += escapeControls(std::string_view(text).substr(start, end - start));
    if (end < text.size()) lines += '\n';
    start = end + 1;
  }
  if (stderrIsJournal())
    err_ << journalPriority(message.icon == MessageIcon::Error     ? LogLevel::Error
                            : message.icon == MessageIcon::Warning ? LogLevel::Warning
                                                                   : LogLevel::Info);
  err_ << toUtf8(escapeControls(message.caption)) << ": " << toUtf8(lines) << '\n' << std::flush;
  return message.buttons == MessageButtons::Ok         ? Answer::Ok
         : message.buttons == MessageButtons::OkCancel ? Answer::Ok
                                                       : Answer::No;
}

} // namespace fv::cli
