// The grids and captions at the windows' own sizes: every column's title and values
// readable, the value columns whole without scrolling sideways, a click that never
// scrolls sideways, the details window's captions in place for every order.
#include "desk.h"

#include "gui/DateBox.h"
#include "gui/OrderListTab.h"
#include "gui/QtText.h"
#include "gui/TLogin.h"
#include "gui/TfrmDetalhes.h"
#include "gui/Widgets.h"
#include "platform/text/Cp1252.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace fvgui;

namespace {

// Orders with the widest values the grids meet: a long customer name, a six-figure value,
// an unblocking with user name.
void semearValoresLargos(fvtest::TestDatabase& db) {
  db.run(fv::cp1252(R"(
    INSERT INTO cadcliente (codcli, cliente) VALUES
      (99999, 'SUPERMERCADO E PADARIA BOA VIAGEM COMÉRCIO DE ALIMENTOS LTDA');
    INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, HrPedido, codcli, codfunc,
                        tipopedido, bloqueado, vlliquido, dtdesbloqueio, hrdesbloqueio,
                        codusurdesbloqueio, usuariodesbloqueio) VALUES
      (1234567, 99887766, '9100', '2026-03-10', '23:59:59', 99999, 1, 'E', 'N', 123456.78,
       '2026-03-10', '10:11:12', '9999', 'ADMINISTRADOR'),
      (1234568, 99887767, '9101', '2026-03-09', '08:00:00', 1, 1, 'E', 'N', 1195.20,
       NULL, NULL, NULL, NULL);
    INSERT INTO pedidotab SELECT * FROM pedido WHERE numped >= 1234567;
    CREATE TABLE pedidoitenstab LIKE pedidoitens;
    INSERT INTO cadprod (codprod, descricao, und) VALUES
      (987654, 'BISCOITO RECHEADO CHOCOLATE COM MORANGO PACOTE 140G CAIXA 48', 'CX48');
    INSERT INTO pedidoitenstab (numped, codprod, codcli, qt, punit, vlliq) VALUES
      (1234567, 987654, 99999, 1234.5, 12345.67, 15240629.12);
  )"));
}

// The widest cell text of a column with the item view's text margins.
int larguraDosValores(QTableView* grid, int c) {
  const int margem =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  int largura = 0;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    largura = std::max(largura, grid->fontMetrics().horizontalAdvance(
                                    grid->model()->index(r, c).data().toString()) +
                                    margem);
  return largura;
}

// Where a grid fails to show a column whole: "" when every listed column is readable and
// inside the viewport at scroll 0.
std::string cortes(QTableView* grid, int colunasVisiveis) {
  std::string out;
  QHeaderView* h = grid->horizontalHeader();
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    const std::string titulo =
        grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    if (h->sectionSizeHint(c) > grid->columnWidth(c)) out += titulo + ": title cut; ";
    if (titulo != "CLIENTE" && titulo != "DESCRIÇÃO" &&
        larguraDosValores(grid, c) > grid->columnWidth(c))
      out += titulo + ": value cut; ";
    if (c < colunasVisiveis &&
        grid->columnViewportPosition(c) + grid->columnWidth(c) > grid->viewport()->width())
      out += titulo + ": out of sight; ";
  }
  return out;
}

} // namespace

TEST(GridLayout, OrderGridsShowEveryValueWholeAndClicksNeverScrollSideways) {
  Desk desk;
  semearPedidos(desk.db);
  semearValoresLargos(desk.db);
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  fv::gui::OrderListTab* lista = w.abaListaPedidos();
  w.PageControl1->setCurrentWidget(lista);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  // "Pedidos Processados": up to VALOR in sight; the unblocking columns may lie beyond,
  // but with whole titles and values.
  QTableView* grid = lista->DBGrid1;
  const std::vector<std::string> valores = coluna(grid->model(), 6);
  ASSERT_NE(std::find(valores.begin(), valores.end(), "123.456,78"), valores.end());
  EXPECT_EQ(cortes(grid, 7), "");
  // A click on a customer's cell (and on the last column) keeps the grid where it is.
  for (int coluna : {5, 10}) {
    grid->horizontalScrollBar()->setValue(0);
    QRect celula = grid->visualRect(grid->model()->index(1, coluna));
    QPoint onde(std::min(celula.center().x(), grid->viewport()->width() - 5), celula.center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onde);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << coluna;
    EXPECT_EQ(grid->currentIndex().row(), 1);
  }

  lista->PageControl2->setCurrentIndex(1);
  EXPECT_EQ(cortes(lista->DBGrid2, 7), "");
  EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
}

TEST(GridLayout, DetailsWindowShowsItsColumnsAndKeepsItsCaptionsInPlace) {
  Desk desk;
  semearPedidos(desk.db);
  semearValoresLargos(desk.db);
  desk.abrir();
  ASSERT_TRUE(desk.created);
  fv::review::DetailsHeader longo{fv::cp1252("SUPERMERCADO E PADARIA BOA VIAGEM COMÉRCIO DE "
                                             "ALIMENTOS LTDA"),
                                  "123.456,78",
                                  "10/03/2026",
                                  "VENDA",
                                  "1234567",
                                  "99887766"};
  fv::review::DetailsHeader curto{"ACME", "1,00", "09/03/2026", fv::cp1252("BONIFICAÇÃO"),
                                  "101",  "5001"};
  std::map<std::string, QPoint> primeiro;
  for (const auto* pedido : {&longo, &curto}) {
    fv::gui::TfrmDetalhes d(desk.janela().context(), *pedido, &desk.janela());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    if (pedido == &longo) {
      EXPECT_EQ(cortes(d.DBGrid1, 6), "");
    }
    // Captions where they were for the other order; values whole.
    for (QLabel* l : d.Panel1->findChildren<QLabel*>()) {
      const std::string texto = l->text().toStdString();
      if (l == d.lblCliente) {
        // A name longer than the room ends in "…" and is whole in the hint.
        EXPECT_EQ(d.lblCliente->fullText(), fv::gui::fromCp1252(pedido->cliente));
        if (l->text() != d.lblCliente->fullText()) {
          EXPECT_TRUE(l->text().endsWith(QChar(0x2026))) << texto;
          EXPECT_EQ(l->toolTip(), d.lblCliente->fullText());
        }
        EXPECT_GE(l->width(), 340) << "room for a name of 50 characters";
        continue;
      }
      EXPECT_LE(l->sizeHint().width(), l->width()) << texto;
      if (l->objectName().startsWith(QStringLiteral("lbl"))) continue;
      QPoint onde = l->mapTo(&d, QPoint(0, 0));
      if (primeiro.count(texto))
        EXPECT_EQ(onde, primeiro[texto]) << texto;
      else
        primeiro[texto] = onde;
    }
    d.close();
  }
  EXPECT_EQ(primeiro.size(), 6u);
}

// Texts a widget cannot show whole at its size, as "name: text" lines.
static std::string cortados(QWidget* janela) {
  std::string out;
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    // Out of sight on purpose (the login's buttons) or shortened on purpose.
    const bool dentro = QRect(w->mapTo(janela, QPoint(0, 0)), w->size()).intersects(janela->rect());
    if (!w->isVisibleTo(janela) || !dentro || qobject_cast<fv::gui::ElidedLabel*>(w)) continue;
    QString texto;
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
      texto = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      texto = b->text();
    if (texto.isEmpty() || w->sizeHint().width() <= w->width()) continue;
    out += w->objectName().toStdString() + ": " + texto.toStdString() + " (" +
           std::to_string(w->sizeHint().width()) + " > " + std::to_string(w->width()) + ")\n";
  }
  return out;
}

TEST(GridLayout, EveryFormShowsItsTextsWholeInItsFont) {
  Desk desk;
  semearPedidos(desk.db);
  desk.iniSincronizador("5", "2");
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  EXPECT_EQ(QFontInfo(w.font()).family().toStdString(), "Tahoma");
  for (int aba : {0, 1}) {
    w.PageControl1->setCurrentIndex(aba);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(cortados(&w), "") << "tab " << aba;
  }
  fv::review::DetailsHeader pedido{"ACME", "1.234,50", "09/03/2026", fv::cp1252("BONIFICAÇÃO"),
                                   "101",  "5001"};
  fv::gui::TfrmDetalhes detalhes(w.context(), pedido, &w);
  detalhes.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&detalhes));
  EXPECT_EQ(cortados(&detalhes), "");
  detalhes.close();
  fv::gui::TLogin login(w.context(), w.abaListaPedidos()->lista().qryLista,
                        {"101", "5001", "ACME LTDA"}, &w);
  login.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
  EXPECT_EQ(cortados(&login), "");
  login.reject();
}
