#include "gui/QueryModel.h"

#include "gui/QtText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>

namespace fv::gui {

QueryModel::QueryModel(db::Query& query, const std::vector<review::GridColumn>& columns,
                       Colour colour, QObject* parent)
    : QAbstractTableModel(parent), query_(query), columns_(columns), colour_(std::move(colour)) {
  rows_ = query_.active() ? static_cast<int>(query_.recordCount()) : 0;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || changing_ ? 0 : rows_;
}

int QueryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || changing_ || !query_.active() || index.row() >= query_.recordCount())
    return {};
  const auto& column = columns_[static_cast<size_t>(index.column())];
  const int64_t recNo = index.row() + 1;
  try {
    switch (role) {
    case Qt::DisplayRole:
      return fromCp1252(review::cellText(query_, recNo, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (column.direita ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      if (!colour_) return {};
      review::RowColour cor = colour_(recNo);
      if (cor == review::RowColour::Normal) return {};
      if (role == Qt::ForegroundRole) return QColor(Qt::white);
      return QColor(cor == review::RowColour::Vermelha ? Qt::red : Qt::black);
    }
    default:
      return {};
    }
  } catch (const std::exception&) {
    return {}; // a column the query lacks shows empty, as a grid without that field
  }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
    return QString::fromUtf8(columns_[static_cast<size_t>(section)].titulo);
  }
  // The row indicator: an arrow on the current row.
  if (!changing_ && query_.active() && section == query_.recNo() - 1 && section < rows_)
    return QStringLiteral("\u25B6");
  return QString();
}

// Rows are removed and inserted rather than the model reset, so the grid keeps the
// column widths the user gave it.
void QueryModel::aboutToChange() {
  if (changing_) return;
  if (rows_ > 0) beginRemoveRows({}, 0, rows_ - 1);
  changing_ = true;
  if (rows_ > 0) endRemoveRows();
  rows_ = 0;
}

void QueryModel::changed() {
  int rows = query_.active() ? static_cast<int>(query_.recordCount()) : 0;
  if (!changing_) aboutToChange();
  if (rows > 0) beginInsertRows({}, 0, rows - 1);
  changing_ = false;
  rows_ = rows;
  if (rows > 0) endInsertRows();
}

void QueryModel::setCurrentRow(int row) {
  if (changing_ || row < 0 || row >= rows_ || !query_.active()) return;
  int before = static_cast<int>(query_.recNo()) - 1;
  if (before == row) return;
  query_.moveTo(row + 1);
  emit headerDataChanged(Qt::Vertical, std::min(before, row), std::max(before, row));
}

void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.data(Qt::BackgroundRole).isValid()) {
    option->state &= ~QStyle::State_Selected;
    option->palette.setColor(QPalette::Text, index.data(Qt::ForegroundRole).value<QColor>());
  }
}

void RowColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!(option.state & QStyle::State_Selected)) return;
  // The frame runs along the top and bottom of every cell of the row, and down its ends.
  bool first = index.column() == 0;
  bool last = index.column() == index.model()->columnCount() - 1;
  if (auto* table = qobject_cast<const QTableView*>(option.widget)) {
    const QHeaderView* h = table->horizontalHeader();
    const int visual = h->visualIndex(index.column());
    first = visual == 0;
    last = visual == h->count() - 1 - h->hiddenSectionCount();
  }
  const QRect r = option.rect;
  auto band = [&](int inset, int thickness, const QColor& colour) {
    const int left = r.left() + (first ? inset : 0);
    const int right = r.right() - (last ? inset : 0);
    painter->fillRect(QRect(left, r.top() + inset, right - left + 1, thickness), colour);
    painter->fillRect(QRect(left, r.bottom() - inset - thickness + 1, right - left + 1, thickness),
                      colour);
    if (first)
      painter->fillRect(QRect(left, r.top() + inset, thickness, r.height() - 2 * inset), colour);
    if (last)
      painter->fillRect(
          QRect(right - thickness + 1, r.top() + inset, thickness, r.height() - 2 * inset), colour);
  };
  painter->save();
  band(0, kOuterLine, outerColour());
  band(kOuterLine, kInnerLine, Qt::white);
  painter->restore();
}

void setUpGrid(QTableView* view, QueryModel* model) {
  view->setModel(model);
  view->setItemDelegate(new RowColourDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAlternatingRowColors(false);
  view->setWordWrap(false);
  view->verticalHeader()->setDefaultSectionSize(18);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setFixedWidth(14);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (auto* grid = qobject_cast<DataGrid*>(view)) {
    grid->userSized_.assign(model->columns().size(), false);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, grid,
                     [grid](int section) {
                       if (!grid->fitting_ && section < static_cast<int>(grid->userSized_.size()))
                         grid->userSized_[static_cast<size_t>(section)] = true;
                     });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, &DataGrid::fitColumns);
    grid->fitColumns();
  } else {
    for (size_t i = 0; i < model->columns().size(); ++i) {
      int width = model->columns()[i].largura;
      view->setColumnWidth(static_cast<int>(i), width > 0 ? width : 90);
    }
  }
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                   [model](const QModelIndex& current) {
                     if (current.isValid()) model->setCurrentRow(current.row());
                   });
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  horizontalScrollBar()->setValue(sideways);
}

void DataGrid::fitColumns() {
  auto* m = qobject_cast<QueryModel*>(model());
  if (!m) return;
  fitting_ = true;
  for (size_t i = 0; i < m->columns().size(); ++i) {
    const int c = static_cast<int>(i);
    const int own = m->columns()[i].largura;
    if (own > 0 && !userSized_[i]) {
      setColumnWidth(c, own);
      continue;
    }
    if (userSized_[i]) continue;
    const int title = horizontalHeader()->sectionSizeHint(c);
    setColumnWidth(c, std::min(kMaxAutoWidth, std::max(title, sizeHintForColumn(c))));
  }
  fitting_ = false;
}

void selectCurrentRow(QTableView* view, QueryModel* model) {
  db::Query& q = model->query();
  if (!q.active() || q.recordCount() == 0) return;
  int row = static_cast<int>(q.recNo()) - 1;
  view->selectionModel()->setCurrentIndex(
      model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->scrollTo(model->index(row, 0));
}

} // namespace fv::gui
