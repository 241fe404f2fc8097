#pragma once
// A read-only grid model over a query's buffered rows :
// columns from the review core, cell texts read without moving the query, row colours,
// and the query's current row shown by the row indicator.
#include "review/GridColumns.h"
#include "review/OrderList.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace fv::gui {

class QueryModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using Colour = std::function<review::RowColour(int64_t recNo)>;

  QueryModel(db::Query& query, const std::vector<review::GridColumn>& columns, Colour colour = {},
             QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Around a change of the query's rows (a search, a refresh): the grid lets go of the
  // rows first and takes the new ones afterwards.
  void aboutToChange();
  void changed();

  db::Query& query() { return query_; }
  const std::vector<review::GridColumn>& columns() const { return columns_; }
  // The query follows the grid's current row.
  void setCurrentRow(int row);

private:
  db::Query& query_;
  const std::vector<review::GridColumn>& columns_;
  Colour colour_;
  int rows_ = 0;
  bool changing_ = false;
};

// Paints the coloured rows in their colours also when selected, as a Windows grid does,
// and the selected row with a frame that reads on white, black and red rows alike: a dark
// blue line with a white one inside it.
class RowColourDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  static constexpr int kOuterLine = 2; // dark blue, at the row's edge
  static constexpr int kInnerLine = 1; // white, inside it
  static QColor outerColour() { return QColor(0, 0, 160); }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The grid of the windows: a click on a cell never scrolls it sideways (a wide cell
// would push the value columns' digits out of sight), and the columns without a width
// of their own follow their title and content after every change of rows, until the
// user resizes them.
class DataGrid : public QTableView {
  Q_OBJECT
public:
  using QTableView::QTableView;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // Widths: the column's own, else its title and content (at most kMaxAutoWidth).
  void fitColumns();

  static constexpr int kMaxAutoWidth = 200;

private:
  std::vector<bool> userSized_;
  bool fitting_ = false;
  friend void setUpGrid(QTableView* view, QueryModel* model);
};

// A grid in the forms' manner: whole-row selection, titles, row indicator, no
// editing, resizable columns with the columns' widths; the query follows the selection.
void setUpGrid(QTableView* view, QueryModel* model);
// Selects the query's current row in the grid (after a search or a refresh).
void selectCurrentRow(QTableView* view, QueryModel* model);

} // namespace fv::gui
