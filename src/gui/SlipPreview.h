#pragma once
// "Visualizar": a POS slip drawn as the printer would print it, on a paper strip as wide
// as its columns: bold and double-width text, alignment, Code 39 bars, cut marks.
#include "platform/pos/JobLayout.h"

#include <QDialog>
#include <vector>

namespace fv::gui {

class SlipPaper;

class SlipPreview : public QDialog {
  Q_OBJECT
public:
  SlipPreview(std::vector<pos::PrintedLine> lines, int columns, QWidget* parent);
  SlipPaper* papel;
};

class SlipPaper : public QWidget {
  Q_OBJECT
public:
  SlipPaper(std::vector<pos::PrintedLine> lines, int columns, QWidget* parent = nullptr);
  const std::vector<pos::PrintedLine>& linhas() const { return lines_; }
  int colunas() const { return columns_; }
  int larguraColuna() const { return cell_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int lineHeight(const pos::PrintedLine& line) const;

  std::vector<pos::PrintedLine> lines_;
  int columns_;
  int cell_;
  int row_;
};

// The bars and spaces of a Code 39 symbol (start and stop "*" included), left to right:
// true for a wide element. Characters Code 39 lacks are skipped.
std::vector<bool> code39Elements(const std::string& data);

} // namespace fv::gui
