#include "platform/pos/JobLayout.h"

#include "platform/pos/CommandSet.h"
#include "platform/pos/TagTokens.h"
#include "platform/pos/TagTranslator.h"

#include <algorithm>

namespace fv::pos {

namespace {

class Layout {
public:
  explicit Layout(const PosConfig& config) : config_(config) {}

  std::vector<PrintedLine> job(const std::vector<std::string>& lines) {
    const bool translate = config_.TraduzirTags && !config_.IgnorarTags;
    const bool commands = commandSet(familyOf(config_.modelo)) && translate;
    for (const auto& line : lines) {
      if (config_.IgnorarTags) {
        PrintedLine plain = textLine(line);
        finish(plain);
        continue;
      }
      translateLine(line, translate, commands);
    }
    return std::move(out_);
  }

private:
  PrintedLine textLine(std::string text) const {
    PrintedLine l;
    if (!text.empty()) l.runs.push_back({std::move(text), false, false});
    return l;
  }

  void addText(PrintedLine& line, std::string_view text) {
    if (text.empty()) return;
    if (!line.runs.empty() && line.runs.back().bold == bold_ && line.runs.back().wide == wide_)
      line.runs.back().text += text;
    else
      line.runs.push_back({std::string(text), bold_, wide_});
  }

  void translateLine(std::string_view text, bool translate, bool commands) {
    auto tokens = tokenize(text);
    PrintedLine line;
    bool hasTags = false, hasText = false, inBarcode = false;
    std::string barcode;
    for (const auto& t : tokens) {
      if (!t.tag) {
        if (inBarcode && commands) {
          barcode += t.text;
        } else {
          hasText = true;
          addText(line, t.text);
        }
        continue;
      }
      hasTags = true;
      if (translate && t.text == "</linha_simples>") {
        addText(line, separator(config_));
        hasText = true;
        continue;
      }
      if (!commands) continue;
      if (t.text == "<code39>") {
        inBarcode = true;
        barcode.clear();
      } else if (t.text == "</code39>") {
        inBarcode = false;
        // The bar code prints where the line stands: its text so far goes first.
        if (hasText) finish(line);
        line = PrintedLine{};
        hasText = false;
        PrintedLine bars;
        bars.kind = PrintedLine::Kind::Barcode;
        bars.align = align_;
        bars.barcode = code39Data(barcode);
        out_.push_back(bars);
      } else {
        command(t.text);
      }
    }
    if (hasText || !hasTags) finish(line);
  }

  // A line wider than the paper goes on in the next one, as the printer wraps it; a
  // double-width character takes two columns.
  void finish(PrintedLine& line) {
    const int columns = std::max(config_.ColunasFonteNormal, 1);
    PrintedLine part;
    part.align = align_;
    int used = 0;
    for (const PrintedRun& run : line.runs) {
      const int width = run.wide ? 2 : 1;
      for (char c : run.text) {
        if (used + width > columns && used > 0) {
          out_.push_back(std::move(part));
          part = PrintedLine{};
          part.align = align_;
          used = 0;
        }
        if (part.runs.empty() || part.runs.back().bold != run.bold ||
            part.runs.back().wide != run.wide)
          part.runs.push_back({"", run.bold, run.wide});
        part.runs.back().text += c;
        used += width;
      }
    }
    out_.push_back(std::move(part));
  }

  void command(std::string_view tag) {
    if (tag == "</zera>") {
      bold_ = wide_ = false;
      align_ = Align::Left;
    } else if (tag == "<n>") {
      bold_ = true;
    } else if (tag == "<e>") {
      wide_ = true;
    } else if (tag == "</ce>") {
      align_ = Align::Center;
    } else if (tag == "</ae>") {
      align_ = Align::Left;
    } else if (tag == "</ad>") {
      align_ = Align::Right;
    } else if (tag == "</fn>") {
      bold_ = wide_ = false;
    } else if (tag == "</corte_total>" || tag == "</corte_parcial>") {
      for (int i = 0; i < config_.LinhasEntreCupons; ++i)
        out_.push_back(PrintedLine{});
      if (config_.CortaPapel) {
        PrintedLine cut;
        cut.kind =
            tag == "</corte_total>" ? PrintedLine::Kind::FullCut : PrintedLine::Kind::PartialCut;
        out_.push_back(cut);
      }
    }
  }

  const PosConfig& config_;
  std::vector<PrintedLine> out_;
  bool bold_ = false, wide_ = false;
  Align align_ = Align::Left;
};

} // namespace

std::vector<PrintedLine> layoutJob(const std::vector<std::string>& lines, const PosConfig& config) {
  return Layout(config).job(lines);
}

} // namespace fv::pos
