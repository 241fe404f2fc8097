#include "platform/pos/TagTranslator.h"

#include "platform/pos/CodePage.h"
#include "platform/pos/CommandSet.h"
#include "platform/pos/TagTokens.h"

#include <algorithm>
#include <string_view>

namespace fv::pos {

namespace {

class Translator {
public:
  Translator(const PosConfig& config)
      : config_(config), cmd_(commandSet(familyOf(config.modelo))),
        converter_(config.paginaDeCodigo) {}

  std::string job(const std::vector<std::string>& lines) {
    const bool translate = config_.TraduzirTags && !config_.IgnorarTags;
    const bool commands = cmd_ && translate;
    if (commands) out_ += configuredState();
    for (const auto& line : lines) {
      if (config_.IgnorarTags)
        out_ += converter_.convert(line) + "\n";
      else
        translateLine(line, translate, commands);
    }
    return std::move(out_);
  }

private:
  std::string configuredState() const {
    return cmd_->codePage(config_.paginaDeCodigo) + cmd_->lineSpacing(config_.EspacoEntreLinhas);
  }

  // translate: tags take effect; commands: the model has commands for them (the plain
  // text model prints only the separator, which is text).
  void translateLine(std::string_view line, bool translate, bool commands) {
    auto tokens = tokenize(line);
    bool hasTags = false, hasText = false, inBarcode = false;
    std::string barcode;
    for (const auto& t : tokens) {
      if (!t.tag) {
        if (inBarcode) {
          barcode += t.text;
          if (!commands) hasText = true, out_ += converter_.convert(t.text);
        } else {
          hasText = true;
          out_ += converter_.convert(t.text);
        }
        continue;
      }
      hasTags = true;
      if (t.text == "<code39>") {
        inBarcode = true;
        barcode.clear();
      } else if (t.text == "</code39>") {
        inBarcode = false;
        if (commands) out_ += cmd_->code39(barcode, config_.barras);
      } else if (translate && t.text == "</linha_simples>") {
        out_ += separator(config_);
        hasText = true;
      } else if (commands) {
        command(t.text);
      }
    }
    if (hasText || !hasTags) out_ += "\n";
  }

  // Sends one tag's command.
  void command(std::string_view tag) {
    if (tag == "</zera>")
      out_ += cmd_->reset + configuredState();
    else if (tag == "<n>")
      out_ += cmd_->boldOn;
    else if (tag == "<e>")
      out_ += cmd_->expandedOn;
    else if (tag == "</ce>")
      out_ += cmd_->alignCenter;
    else if (tag == "</ae>")
      out_ += cmd_->alignLeft;
    else if (tag == "</ad>")
      out_ += cmd_->alignRight;
    else if (tag == "</fn>")
      out_ += cmd_->fontNormal;
    else if (tag == "</corte_total>" || tag == "</corte_parcial>") {
      out_ += std::string(static_cast<size_t>(std::max(config_.LinhasEntreCupons, 0)), '\n');
      if (config_.CortaPapel) out_ += tag == "</corte_total>" ? cmd_->cutFull : cmd_->cutPartial;
    }
  }

  const PosConfig& config_;
  const CommandSet* cmd_;
  CodePageConverter converter_;
  std::string out_;
};

} // namespace

std::string separator(const PosConfig& config) {
  return std::string(static_cast<size_t>(std::max(config.ColunasFonteNormal, 0)), '-');
}

std::string translateJob(const std::vector<std::string>& lines, const PosConfig& config) {
  return Translator(config).job(lines);
}

} // namespace fv::pos
