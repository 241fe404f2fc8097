// Every window on the screens the clerk has (1024 × 768 at 100 %, and 1366 × 768 at 150 %
// from CTest): whole inside the available area, the forms that do not fit scrolling, the
// preview readable at the page's width and every part of a page within reach; and every
// text of every form with all its ink, the accents over capitals included.
#include "desk.h"

#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/Panel4.h"
#include "gui/QuarantineDialog.h"
#include "gui/ReportPreview.h"
#include "gui/RunTimer.h"
#include "gui/TLogin.h"
#include "gui/TfrmDetalhes.h"
#include "platform/report/Document.h"
#include "platform/text/Cp1252.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fvgui;

namespace {

// Pixels of a widget's text colour it paints (without its window's background), at its
// size or with `pad` pixels of room added above and below its text; a button's side
// borders, which grow with it, are left out. With room, a label draws its text as plain
// text, which nothing clips (a selectable label's text is clipped to its box).
int ink(QWidget* w, int pad) {
  const QColor text = w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         w->foregroundRole());
  const QRect geometry = w->geometry();
  const QSize minimum = w->minimumSize(), maximum = w->maximumSize();
  const QMargins margins = w->contentsMargins();
  auto* label = qobject_cast<QLabel*>(w);
  const Qt::TextInteractionFlags interaction =
      label ? label->textInteractionFlags() : Qt::NoTextInteraction;
  if (pad > 0) {
    if (label) label->setTextInteractionFlags(Qt::NoTextInteraction);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A label keeps its text's place in a taller contents rectangle; a button centres it.
    if (label) label->setContentsMargins(margins + QMargins(0, pad, 0, pad));
    w->resize(geometry.width(), geometry.height() + 2 * pad);
  }
  QImage image(w->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  if (pad > 0) {
    if (label) label->setContentsMargins(margins);
    if (label) label->setTextInteractionFlags(interaction);
    w->setMinimumSize(minimum);
    w->setMaximumSize(maximum);
    w->setGeometry(geometry);
  }
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 4; x < image.width() - 4; ++x) {
      const QColor c = image.pixelColor(x, y);
      const int d = std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                    std::abs(c.blue() - text.blue());
      if (c.alpha() > 200 && d < 90) ++n;
    }
  return n;
}

// The labels and buttons of a window whose text loses ink at the top or bottom of its box,
// as "name: text (ink at its size < with room)" lines.
std::string semTinta(QWidget* janela) {
  std::string out;
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    QString texto;
    if (auto* l = qobject_cast<QLabel*>(w))
      texto = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      texto = b->text();
    const bool dentro = QRect(w->mapTo(janela, QPoint(0, 0)), w->size()).intersects(janela->rect());
    if (texto.trimmed().isEmpty() || !w->isVisibleTo(janela) || !dentro) continue;
    const int justo = ink(w, 0), folgado = ink(w, 12);
    if (folgado > justo + 2)
      out += w->objectName().toStdString() + ": " + texto.toStdString() + " (" +
             std::to_string(justo) + " < " + std::to_string(folgado) + ")\n";
  }
  return out;
}

// A window whose frame lies outside the screen's available area, as a line.
std::string fora(QWidget* janela, const char* nome) {
  const QRect area = janela->screen()->availableGeometry();
  const QRect frame = janela->frameGeometry();
  if (area.contains(frame)) return {};
  auto r = [](const QRect& q) {
    return std::to_string(q.x()) + "," + std::to_string(q.y()) + " " + std::to_string(q.width()) +
           "x" + std::to_string(q.height());
  };
  return std::string(nome) + ": " + r(frame) + " beyond " + r(area) + "\n";
}

// A delivery order's page of 66 rows, with texts from the first to the last column.
fv::report::Document paginaCheia() {
  fv::report::Document d;
  d.open({fv::cp1252("Pedido Entrega"), 66, 80, fv::report::Pitch::Cpi10, false});
  for (int row = 1; row <= 66; ++row)
    d.print(row, 1, std::string(80, static_cast<char>('A' + row % 26)));
  d.close();
  return d;
}

class Screen : public ::testing::Test {
protected:
  void SetUp() override {
    semearPedidos(desk.db);
    desk.db.run("CREATE TABLE pedidoitenstab LIKE pedidoitens;");
    desk.iniSincronizador("5", "2");
    desk.abrir();
    ASSERT_TRUE(desk.created);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk.janela()));
  }
  Desk desk;
};

} // namespace

TEST_F(Screen, EveryTextOfEveryFormKeepsItsInk) {
  fv::gui::TfrmForcaVendas& w = desk.janela();
  // The texts the clerk meets, with accents over capitals where they are.
  fv::gui::ImportTab* imp = w.abaImportacao();
  imp->Label16->setText(QStringLiteral("EXPORTAÇÃO GERADA COM SUCESSO... 10/03/2026 09:30:00"));
  imp->lblUltimoErro->setText(QStringLiteral("ÚLTIMA IMPORTAÇÃO COM ERRO: PEDIDO.TXT 10/03/2026"));
  imp->lblUltimoErro->show();
  w.statusConexao->setText(QStringLiteral("BANCO DE DADOS INDISPONÍVEL"));
  w.statusErro->setText(QStringLiteral("IMPORTAÇÃO COM ERRO ÀS 09:30:00"));
  for (int aba : {0, 1}) {
    w.PageControl1->setCurrentIndex(aba);
    QApplication::processEvents();
    EXPECT_EQ(semTinta(&w), "") << "tab " << aba;
  }
  w.painelImpressora()->mostrar();
  QApplication::processEvents();
  EXPECT_EQ(semTinta(w.painelImpressora()), "");
  w.painelImpressora()->fechar();

  fv::review::DetailsHeader pedido{"ACME", "1.234,50", "09/03/2026", fv::cp1252("BONIFICAÇÃO"),
                                   "101",  "5001"};
  fv::gui::TfrmDetalhes detalhes(w.context(), pedido, &w);
  detalhes.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&detalhes));
  EXPECT_EQ(semTinta(&detalhes), "");
  detalhes.close();

  fv::gui::TLogin login(w.context(), w.abaListaPedidos()->lista().qryLista,
                        {"104", "5004", fv::cp1252("AÇOUGUE SÃO JOÃO")}, &w);
  login.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
  EXPECT_EQ(semTinta(&login), "");
  login.reject();

  fv::gui::QuarantineDialog quarentena(w.context(), &w);
  quarentena.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&quarentena));
  EXPECT_EQ(semTinta(&quarentena), "");
  quarentena.close();

  const fv::report::Document documento = paginaCheia();
  fv::gui::ReportPreview preview(documento, {}, &w);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  EXPECT_EQ(semTinta(&preview), "");
}

TEST_F(Screen, EveryWindowOpensInsideTheScreenAndEveryPartOfItCanBeReached) {
  fv::gui::TfrmForcaVendas& w = desk.janela();
  const QRect area = w.screen()->availableGeometry();
  std::string foraDaTela = fora(&w, "main window");

  // The form's own size where it fits; else the screen's, its content scrolling to the
  // gauge at the bottom, the status bar always in sight.
  auto* rolagem = w.findChild<QScrollArea*>(QStringLiteral("rolagem"));
  ASSERT_TRUE(rolagem);
  if (area.height() >= 679 && area.width() >= 827) {
    // With its longest texts in sight (a failure line of two lines) the form still fits.
    fv::gui::ImportTab* imp = w.abaImportacao();
    imp->lblUltimoErro->setText(
        QStringLiteral("ÚLTIMA IMPORTAÇÃO COM ERRO: C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados\\"
                       "PED_CARLOS_0003.txt 10/03/2026 09:30:00"));
    imp->lblUltimoErro->show();
    imp->Label16->setText(QStringLiteral("EXPORTAÇÃO GERADA COM SUCESSO... 10/03/2026 09:30:00"));
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(827, 679));
    EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(imp->height(), imp->minimumSizeHint().height()) << "the tab squeezed";
  } else {
    EXPECT_LT(w.height(), 679);
    rolagem->ensureWidgetVisible(w.Gauge1);
    const QRect gauge(w.Gauge1->mapTo(rolagem->viewport(), QPoint(0, 0)), w.Gauge1->size());
    EXPECT_TRUE(rolagem->viewport()->rect().contains(gauge));
  }
  EXPECT_TRUE(
      w.rect().contains(QRect(w.statusBar()->mapTo(&w, QPoint(0, 0)), w.statusBar()->size())));
  w.painelImpressora()->mostrar();
  EXPECT_TRUE(w.rect().contains(w.painelImpressora()->geometry()));
  w.painelImpressora()->fechar();

  fv::review::DetailsHeader pedido{"ACME", "1,00", "09/03/2026", "VENDA", "101", "5001"};
  fv::gui::TfrmDetalhes detalhes(w.context(), pedido, &w);
  detalhes.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&detalhes));
  foraDaTela += fora(&detalhes, "details");
  detalhes.close();

  fv::gui::TLogin login(w.context(), w.abaListaPedidos()->lista().qryLista, {"104", "", ""}, &w);
  login.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
  foraDaTela += fora(&login, "login");
  login.reject();

  fv::gui::QuarantineDialog quarentena(w.context(), &w);
  quarentena.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&quarentena));
  foraDaTela += fora(&quarentena, "quarantine");
  quarentena.close();

  // The preview over the available area, the page at its width, every part of it within
  // reach of the scroll bars at every zoom.
  const fv::report::Document documento = paginaCheia();
  fv::gui::ReportPreview preview(documento, {}, &w);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  foraDaTela += fora(&preview, "preview");
  EXPECT_GE(preview.frameGeometry().width(), area.width() * 9 / 10);
  EXPECT_GE(preview.frameGeometry().height(), area.height() * 9 / 10);
  EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
  QScrollArea* folha = preview.area();
  const int largura = preview.sheet()->pixmap().width();
  EXPECT_LE(largura, folha->viewport()->width());
  EXPECT_GE(largura, folha->viewport()->width() - 40) << "the page at the window's width";
  for (double zoom : {preview.wholePageZoom(), 1.0, 1.25, 3.0}) {
    SCOPED_TRACE(zoom);
    preview.setZoom(zoom);
    QApplication::processEvents();
    const QSize pagina = preview.sheet()->pixmap().size();
    EXPECT_GE(folha->horizontalScrollBar()->maximum() + folha->viewport()->width(), pagina.width());
    EXPECT_GE(folha->verticalScrollBar()->maximum() + folha->viewport()->height(), pagina.height());
  }
  preview.setZoom(preview.wholePageZoom());
  EXPECT_LE(preview.sheet()->pixmap().height(), folha->viewport()->height());
  EXPECT_EQ(foraDaTela, "");
}
