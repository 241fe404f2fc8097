#include "cli/CliObserver.h"

#include "platform/text/Cp1252.h"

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

void CliObserver::status(Label label, std::string_view text) {
  switch (label) {
  case Label::Label7:
    step_ = toUtf8(text);
    drawProgress(false);
    break;
  case Label::Label16: // the export's headline
  case Label::Label17: // the import's headline
    finishProgress();
    out_ << toUtf8(text) << '\n' << std::flush;
    break;
  default:
    break;
  }
}

void CliObserver::gauge(Gauge, int64_t min, int64_t max, int64_t pos) {
  min_ = min;
  max_ = max;
  pos_ = pos;
  drawProgress(pos == max);
}

void CliObserver::drawProgress(bool force) {
  if (!progressBar_) return;
  auto now = std::chrono::steady_clock::now();
  if (!force && now - lastDraw_ < kRedrawEvery) return;
  lastDraw_ = now;
  int64_t span = max_ - min_;
  int percent = span > 0 ? static_cast<int>((pos_ - min_) * 100 / span) : 0;
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  int filled = percent * kBarWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  char counts[64];
  std::snprintf(counts, sizeof counts, "%3d%% %lld/%lld", percent,
                static_cast<long long>(pos_ - min_), static_cast<long long>(span));
  std::string step = step_.substr(0, 40);
  err_ << "\r\033[K[" << bar << "] " << counts << ' ' << step << std::flush;
  barShown_ = true;
}

void CliObserver::list(Memo memo, ListChange change, std::string_view line) {
  if (memo != Memo::Memo1 || change != ListChange::Append) return;
  finishProgress();
  out_ << toUtf8(line) << '\n' << std::flush;
}

Answer CliObserver::ask(const Message& message) {
  finishProgress();
  // A carriage return (alone or before a line feed) separates the lines of a box.
  std::string text;
  for (char c : toUtf8(message.text)) {
    if (c == '\n' && !text.empty() && text.back() == '\n') continue;
    text += c == '\r' ? '\n' : c;
  }
  err_ << toUtf8(message.caption) << ": " << text << '\n' << std::flush;
  return message.buttons == MessageButtons::Ok         ? Answer::Ok
         : message.buttons == MessageButtons::OkCancel ? Answer::Ok
                                                       : Answer::No;
}

} // namespace fv::cli
