// The "Lista de Pedidos" tab: every trigger of the search with its filters, the totals,
// the row colours, the details window and the unblocking through the login window.
#include "desk.h"

#include "gui/DateBox.h"
#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/QueryModel.h"
#include "gui/RunTimer.h"
#include "gui/TLogin.h"
#include "gui/TfrmDetalhes.h"
#include "gui/Widgets.h"
#include "support/PrivateServer.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fvgui;
using fv::gui::OrderListTab;

namespace {

using V = std::vector<std::string>;

class OrderListWindow : public ::testing::Test {
protected:
  void SetUp() override {
    semearPedidos(desk.db);
    desk.abrir();
    ASSERT_TRUE(desk.created);
    lista = desk.janela().abaListaPedidos();
    desk.janela().PageControl1->setCurrentWidget(lista);
    ASSERT_TRUE(ativa(&desk.janela()));
  }

  V processados() { return coluna(lista->DBGrid1->model()); }
  V totais() {
    return {utf8(lista->lblVendas->text()), utf8(lista->lblBonificacao->text()),
            utf8(lista->lblTotal->text())};
  }
  // "red", "black" or "" for each row of a grid.
  static V cores(QTableView* grid) {
    V out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      QVariant bg = grid->model()->index(r, 0).data(Qt::BackgroundRole);
      QVariant fg = grid->model()->index(r, 0).data(Qt::ForegroundRole);
      if (!bg.isValid()) {
        out.push_back("");
        continue;
      }
      EXPECT_EQ(fg.value<QColor>(), QColor(Qt::white));
      out.push_back(bg.value<QColor>() == QColor(Qt::red) ? "red" : "black");
    }
    return out;
  }
  void selecionar(QTableView* grid, int row) {
    grid->setFocus();
    grid->selectRow(row);
  }
  std::string pedido(const char* numped, const char* colunas) {
    return desk.db.scalar(std::string("select concat_ws('|', ") + colunas +
                          ") from pedido where numped=" + numped);
  }

  Desk desk;
  OrderListTab* lista = nullptr;
};

} // namespace

TEST_F(OrderListWindow, EveryTriggerSearchesWithItsFilter) {
  // Start: both lists, totals and colours (a blocked bonus order is black above, red below).
  EXPECT_EQ(processados(), (V{"101", "102", "103", "104"}));
  EXPECT_EQ(totais(), (V{"1.244,50", "150,25", "1.394,75"}));
  EXPECT_EQ(cores(lista->DBGrid1), (V{"", "red", "black", "black"}));
  EXPECT_EQ(coluna(lista->DBGrid2->model()), (V{"101", "102", "103", "104"}));
  EXPECT_EQ(cores(lista->DBGrid2), (V{"", "red", "red", ""}));
  EXPECT_EQ(utf8(lista->Label29->text()), "1.394,75");
  EXPECT_EQ(lista->DBGrid2->model()->columnCount(), 7);
  EXPECT_EQ(utf8(lista->DBGrid1->model()->headerData(6, Qt::Horizontal).toString()), "VALOR");
  EXPECT_EQ(utf8(lista->DBGrid1->model()->index(0, 6).data().toString()), "1.234,50");

  // Typing: small letters turn to capitals, a quote finds the name with a quote.
  QTest::keyClicks(lista->edtCliente, "d'av");
  EXPECT_EQ(utf8(lista->edtCliente->text()), "D'AV");
  EXPECT_EQ(processados(), V{"102"});
  EXPECT_EQ(totais(), (V{"0,00", "100,00", "100,00"}));
  lista->edtCliente->clear();
  EXPECT_EQ(processados(), (V{"101", "102", "103", "104"}));

  // "SOMENTE PEDIDOS": no bonus orders, no red rows.
  clicar(lista->CheckBox2);
  EXPECT_EQ(processados(), (V{"101", "104"}));
  EXPECT_EQ(totais(), (V{"1.244,50", "0,00", "1.244,50"}));

  // "Filtrar por Vendedor": the first seller until one is picked in the drop-down.
  clicar(lista->CheckBox1);
  EXPECT_EQ(processados(), V{"104"}) << "ANINHA's orders";
  lista->DBLookupComboBox1->showPopup();
  QAbstractItemView* popup = lista->DBLookupComboBox1->view();
  popup->setCurrentIndex(popup->model()->index(1, 0));
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return processados() == V{"101"}; }, 2000))
      << "JOSE SILVA's orders after the list closed";

  // F5 searches again.
  desk.db.run("INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, codfunc, "
              "tipopedido, vlliquido) VALUES (107, 5000, '9007', '2026-03-10', 1, 1, 'E', 1);");
  ASSERT_TRUE(ativa(&desk.janela()));
  QTest::keyClick(&desk.janela(), Qt::Key_F5);
  EXPECT_EQ(processados(), (V{"107", "101"}));
  EXPECT_EQ(desk.mensagens(), V{});
}

TEST_F(OrderListWindow, DetailsWindowShowsTheReceivedOrder) {
  desk.db.run(R"(
    CREATE TABLE pedidoitenstab LIKE pedidoitens;
    INSERT INTO cadprod (codprod, descricao, und) VALUES (100, 'ARROZ TIPO 1', 'FD'),
      (200, 'FEIJAO', 'UN');
    INSERT INTO pedidoitenstab (numped, codprod, codcli, qt, punit, vlliq) VALUES
      (103, 100, 3, 2, 1234.5, 2469), (103, 200, 3, 1.5, 8, 12);
  )");
  lista->PageControl2->setCurrentIndex(1);
  selecionar(lista->DBGrid2, 2); // order 103, a bonus
  std::map<std::string, std::string> rotulos;
  V linhas;
  QSize tamanho;
  std::string fonte;
  bool centrada = false, abertaDepoisDoEsc = false;
  V enterMove;              // does each Enter take the focus off the grid?
  desk.janela().move(0, 0); // the details window centres on the desktop, not on its owner
  onModal<fv::gui::TfrmDetalhes>([&](fv::gui::TfrmDetalhes* d) {
    EXPECT_TRUE(ativa(d));
    rotulos = {{"cliente", utf8(d->lblCliente->text())}, {"valor", utf8(d->lblValor->text())},
               {"data", utf8(d->lblData->text())},       {"tipo", utf8(d->lblTipo->text())},
               {"pedido", utf8(d->lblPedido->text())},   {"externo", utf8(d->lblExterno->text())},
               {"titulo", utf8(d->windowTitle())}};
    QAbstractItemModel* m = d->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string linha;
      for (int c = 0; c < m->columnCount(); ++c)
        linha += (c ? "|" : "") + utf8(m->index(r, c).data().toString());
      linhas.push_back(linha);
    }
    tamanho = d->size();
    fonte = utf8(d->font().family()) + " " + std::to_string(d->font().pointSize());
    centrada = d->frameGeometry().center() == d->screen()->availableGeometry().center();
    for (Qt::KeyboardModifiers mod : {Qt::NoModifier, Qt::KeypadModifier, Qt::ShiftModifier}) {
      d->DBGrid1->setFocus();
      QTest::keyClick(d->DBGrid1, mod == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, mod);
      enterMove.push_back(QApplication::focusWidget() != d->DBGrid1 ? "moved" : "stayed");
    }
    {
      // The calculator, not configured here, and none on a PATH of nothing, whatever this
      // machine has installed.
      fvtest::TempDir vazio;
      const QByteArray path = qgetenv("PATH");
      qputenv("PATH", vazio.path().string().c_str());
      QTest::keyClick(d, Qt::Key_F3);
      qputenv("PATH", path);
    }
    QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    abertaDepoisDoEsc = d->isVisible(); // only "SAIR [F1]" closes it
    QTest::keyClick(d, Qt::Key_F1);
  });
  QTest::keyClick(lista->DBGrid2, Qt::Key_Return);

  EXPECT_EQ(rotulos, (std::map<std::string, std::string>{{"cliente", "BETA MERCADO"},
                                                         {"valor", "50,25"},
                                                         {"data", "07/03/2026"},
                                                         {"tipo", "BONIFICAÇÃO"},
                                                         {"pedido", "103"},
                                                         {"externo", "5003"},
                                                         {"titulo", "DETALHES"}}));
  std::sort(linhas.begin(), linhas.end());
  EXPECT_EQ(linhas, (V{"100|ARROZ TIPO 1|FD|2|1.234,50|2.469,00", "200|FEIJAO|UN|1,5|8,00|12,00"}));
  EXPECT_EQ(tamanho, QSize(670, 432));
  EXPECT_EQ(fonte, "Tahoma 8");
  EXPECT_TRUE(centrada);
  EXPECT_TRUE(abertaDepoisDoEsc);
  EXPECT_EQ(enterMove, (V{"moved", "moved", "moved"})) << "Enter, keypad Enter, Shift+Enter";
  EXPECT_EQ(desk.db.scalar("select count(*) from information_schema.columns where "
                           "table_schema=database() and table_name='cadusosis'"),
            "6");
  auto m = desk.mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("Atenção|Nenhuma calculadora foi encontrada", 0), 0u) << m[0];
}

TEST_F(OrderListWindow, UnblockingThroughTheLogin) {
  desk.settings.loginKey = "4321";
  desk.janela().context().settings.loginKey = "4321";
  desk.db.run(R"(
    INSERT INTO cadperfil (codperfil, descricao) VALUES (1, 'GERENTE');
    INSERT INTO cadusuario (codusur, login, senha, status, perfil) VALUES
      (7, 'MARIA', AES_ENCRYPT('segr3do', 4321), 'S', 1),
      (8, 'PEDRO', 'abc', 'S', 1),
      (10, 'BLOQUEADO', 'abc', 'N', 1);
  )");
  QAction* desbloquear = lista->menuDBGrid1->actions().at(0);
  ASSERT_EQ(utf8(desbloquear->text()), "DESBLOQUEAR PEDIDO");

  // An order that is not blocked: only the warning.
  selecionar(lista->DBGrid1, 0); // 101
  desbloquear->trigger();
  EXPECT_EQ(desk.mensagens(), V{"Atenção|Este pedido não está bloqueado"});

  struct Caso {
    const char* nome;
    int linha; // row of the order in the list
    const char* numped;
    const char* usuario; // typed in small letters
    const char* senha;   // typed in capitals
    bool desbloqueia;
    V mensagens;
    const char* cor; // the row's colour once unblocked: a bonus order stays red
  };
  const std::vector<Caso> casos = {
      {"enciphered password", 2, "103", "maria", "SEGR3DO", true, {}, "red"},
      {"plain password", 3, "104", "pedro", "ABC", true, {}, ""},
      {"user without authorisation now",
       3,
       "104",
       "bloqueado",
       "abc",
       false,
       {"Login não autorizado|Você está cadastrado no sistema, mas, não \rpossui autorização "
        "para usá-lo neste momento. \r\rConsulte o administrador do sistema."},
       ""},
  };
  desk.db.run("UPDATE pedido SET bloqueado='S' WHERE numped=104");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    desk.db.run(
        std::string("UPDATE pedido SET bloqueado='S', usuariodesbloqueio=NULL WHERE numped=") +
        c.numped);
    lista->PesquisarPedidos();
    selecionar(lista->DBGrid1, c.linha);
    std::string nomeDigitado, senhaDigitada;
    onModal<fv::gui::TLogin>([&](fv::gui::TLogin* login) {
      ASSERT_TRUE(ativa(login));
      QTest::keyClicks(login->ValorNome, c.usuario);
      QTest::keyClick(login->ValorNome, Qt::Key_Return); // on to the password
      QTest::keyClicks(login->ValorSenha, c.senha);
      nomeDigitado = utf8(login->ValorNome->text());
      senhaDigitada = utf8(login->ValorSenha->text());
      QTest::keyClick(login->ValorSenha, Qt::Key_Return); // leaving it checks
    });
    desbloquear->trigger();
    EXPECT_EQ(nomeDigitado, QString::fromUtf8(c.usuario).toUpper().toStdString());
    EXPECT_EQ(senhaDigitada, QString::fromUtf8(c.senha).toLower().toStdString());
    EXPECT_EQ(desk.mensagens(), c.mensagens);
    const std::string estado = pedido(c.numped, "bloqueado, ifnull(usuariodesbloqueio,'-')");
    if (c.desbloqueia) {
      EXPECT_EQ(estado, "N|" + nomeDigitado);
      // The same order stays selected, now in its normal colours with who and when.
      QModelIndex atual = lista->DBGrid1->currentIndex();
      EXPECT_EQ(utf8(atual.siblingAtColumn(0).data().toString()), c.numped);
      EXPECT_EQ(cores(lista->DBGrid1).at(static_cast<size_t>(c.linha)), c.cor);
      EXPECT_EQ(utf8(atual.siblingAtColumn(10).data().toString()), nomeDigitado);
      EXPECT_FALSE(atual.siblingAtColumn(7).data().toString().isEmpty());
    } else {
      EXPECT_EQ(estado, "S|-");
    }
  }

  // A wrong password: the message, the password cleared, the window open; then Esc.
  desk.db.run("UPDATE pedido SET bloqueado='S', usuariodesbloqueio=NULL WHERE numped=104");
  lista->PesquisarPedidos();
  selecionar(lista->DBGrid1, 3);
  bool abertaDepoisDoErro = false;
  std::string senhaDepoisDoErro = "?";
  V mensagensNoErro;
  onModal<fv::gui::TLogin>([&](fv::gui::TLogin* login) {
    ASSERT_TRUE(ativa(login));
    QTest::keyClicks(login->ValorNome, "pedro");
    QTest::keyClick(login->ValorNome, Qt::Key_Return);
    QTest::keyClicks(login->ValorSenha, "errada");
    QTest::keyClick(login->ValorSenha, Qt::Key_Tab);
    QTest::qWait(50);
    mensagensNoErro = desk.mensagens();
    abertaDepoisDoErro = login->isVisible();
    senhaDepoisDoErro = utf8(login->ValorSenha->text());
    EXPECT_EQ(QApplication::focusWidget(), login->ValorNome);
    QTest::keyClick(login->ValorNome, Qt::Key_Escape);
  });
  desbloquear->trigger();
  EXPECT_EQ(mensagensNoErro,
            V{"Informação|Senha ou login errado. Solicite a chave de desbloqueio do sistema."});
  EXPECT_TRUE(abertaDepoisDoErro);
  EXPECT_EQ(senhaDepoisDoErro, "");
  EXPECT_EQ(pedido("104", "bloqueado, ifnull(usuariodesbloqueio,'-')"), "S|-");
  EXPECT_EQ(desk.mensagens(), V{}) << "Esc closes without a check";
}

TEST_F(OrderListWindow, SelectionSurvivesTabsHidingRestoringAndRefresh) {
  selecionar(lista->DBGrid1, 2); // 103
  lista->PageControl2->setCurrentIndex(1);
  selecionar(lista->DBGrid2, 3); // 104
  lista->PageControl2->setCurrentIndex(0);
  auto selecionados = [&] {
    return V{utf8(lista->DBGrid1->currentIndex().siblingAtColumn(0).data().toString()),
             lista->lista().qryLista.text("numped"),
             utf8(lista->DBGrid2->currentIndex().siblingAtColumn(0).data().toString()),
             lista->lista().qryOriginal.text("numped")};
  };
  // An order that only a search would show: none of these events may search.
  desk.db.run("INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, codfunc, "
              "tipopedido, vlliquido) VALUES (107, 5000, '9007', '2026-03-10', 1, 1, 'E', 1);");
  fv::gui::TfrmForcaVendas& w = desk.janela();
  const std::vector<std::pair<const char*, std::function<void()>>> eventos = {
      {"tab Importação and back",
       [&] {
         w.PageControl1->setCurrentIndex(0);
         w.PageControl1->setCurrentIndex(1);
       }},
      {"inner tab and back",
       [&] {
         lista->PageControl2->setCurrentIndex(1);
         lista->PageControl2->setCurrentIndex(0);
       }},
      {"Esc and restore",
       [&] {
         ASSERT_TRUE(ativa(&w));
         QTest::keyClick(&w, Qt::Key_Escape);
         QTest::qWait(20);
         w.restaurar();
       }},
      {"minimise and restore",
       [&] {
         w.showMinimized();
         QTest::qWait(20);
         w.restaurar();
       }},
      {"the hiding timer and restore",
       [&] {
         w.Timer1->tick();
         QTest::qWait(20);
         w.restaurar();
       }},
  };
  for (const auto& [nome, evento] : eventos) {
    SCOPED_TRACE(nome);
    evento();
    QApplication::processEvents();
    EXPECT_EQ(selecionados(), (V{"103", "103", "104", "104"}));
    EXPECT_EQ(processados(), (V{"101", "102", "103", "104"})) << "no search ran";
  }
  // F5 searches, and the selected orders stay selected.
  ASSERT_TRUE(ativa(&w));
  QTest::keyClick(&w, Qt::Key_F5);
  EXPECT_EQ(processados(), (V{"107", "101", "102", "103", "104"}));
  EXPECT_EQ(selecionados(), (V{"103", "103", "104", "104"}));
  // An order the new filter leaves out: the first row.
  QTest::keyClicks(lista->edtCliente, "d'av");
  EXPECT_EQ(selecionados(), (V{"102", "102", "102", "102"}));
  EXPECT_EQ(desk.mensagens(), V{});
}

TEST_F(OrderListWindow, TheLoginNamesItsOrderLetsTheTrayAnswerAndUnblocksThatOrder) {
  desk.db.run(R"(
    INSERT INTO cadperfil (codperfil, descricao) VALUES (1, 'GERENTE');
    INSERT INTO cadusuario (codusur, login, senha, status, perfil) VALUES (8, 'PEDRO', 'abc', 'S', 1);
    INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, codfunc, tipopedido,
                        bloqueado, vlliquido) VALUES (100, 4999, '9000', '2026-03-10', 1, 1, 'E', 'N', 1);
  )");
  selecionar(lista->DBGrid1, 3); // 104, blocked
  fv::gui::TfrmForcaVendas& w = desk.janela();
  bool outraAtende = false;
  onModal<fv::gui::TLogin>([&](fv::gui::TLogin* login) {
    // The login says which order it unblocks, and blocks only the main window: another
    // window (the tray's) still takes a click.
    EXPECT_EQ(utf8(login->lblPedido->fullText()), "PEDIDO 104 - EXTERNO 5004 - ACME LTDA");
    EXPECT_EQ(login->windowModality(), Qt::WindowModal);
    QPushButton outra(QStringLiteral("outra"));
    QObject::connect(&outra, &QPushButton::clicked, [&] { outraAtende = true; });
    outra.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&outra));
    // Through the window system, where a modal window blocks the windows it covers.
    QTest::mouseClick(outra.windowHandle(), Qt::LeftButton, {}, outra.rect().center());
    outra.hide();
    // The hiding timer hides the main window, the tray's "Restaurar" brings it back, the
    // user searches: the list starts on another order.
    w.Timer1->tick();
    QTest::qWait(20);
    EXPECT_FALSE(w.isVisible() && !w.isMinimized());
    w.TrayIcon1->contextMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && !w.isMinimized(); }, 2000));
    lista->PesquisarPedidos();
    selecionar(lista->DBGrid1, 0);
    ASSERT_EQ(lista->lista().qryLista.text("numped"), "100");
    ASSERT_TRUE(ativa(login));
    QTest::keyClicks(login->ValorNome, "pedro");
    QTest::keyClick(login->ValorNome, Qt::Key_Return);
    QTest::keyClicks(login->ValorSenha, "abc");
    QTest::keyClick(login->ValorSenha, Qt::Key_Return);
  });
  lista->menuDBGrid1->actions().at(0)->trigger();
  EXPECT_EQ(desk.db.scalar("select group_concat(concat(numped, bloqueado, "
                           "ifnull(usuariodesbloqueio, '-')) order by numped) from pedido"),
            "100N-,101N-,102N-,103S-,104NPEDRO,106N-");
  EXPECT_EQ(utf8(lista->DBGrid1->currentIndex().siblingAtColumn(0).data().toString()), "104");
  EXPECT_TRUE(outraAtende) << "the login blocked a window not its own";
  EXPECT_EQ(desk.mensagens(), V{});
}

TEST_F(OrderListWindow, DateBoxesTakeTypedDigitsRefuseImpossibleOnesAndSpeakPortuguese) {
  fv::gui::DateBox* d1 = lista->d1;
  d1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d1->hasFocus(); }, 2000));
  struct Caso {
    const char* nome;
    QDate antes;
    const char* digitos; // typed from the first digit
    QDate depois;
  };
  const Caso casos[] = {
      {"a whole date", QDate(2026, 3, 5), "15102026", QDate(2026, 10, 15)},
      {"two digits over the day", QDate(2026, 3, 5), "28", QDate(2026, 3, 28)},
      {"day and month through a day the month lacks", QDate(2026, 2, 10), "3103",
       QDate(2026, 3, 31)},
      {"past the last digit nothing changes", QDate(2026, 3, 5), "010420269", QDate(2026, 4, 1)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    d1->setDate(c.antes);
    QTest::keyClick(d1, Qt::Key_Home);
    QTest::keyClicks(d1, c.digitos);
    EXPECT_EQ(d1->date(), c.depois);
    EXPECT_EQ(utf8(d1->text()), utf8(c.depois.toString(QStringLiteral("dd/MM/yyyy"))));
  }
  // An impossible date stays as typed, in red, "Data inválida" beside it, also when the box
  // is left; no search runs until it is corrected.
  desk.db.run("INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, codfunc, "
              "tipopedido, vlliquido) VALUES (107, 5000, '9007', '2026-03-10', 1, 1, 'E', 1);");
  auto vermelha = [&] {
    return d1->findChild<QLineEdit*>()->palette().color(QPalette::Text) == QColor(Qt::red);
  };
  const struct {
    const char* digitos;
    const char* texto;
    bool valida;
  } datas[] = {{"31022026", "31/02/2026", false},
               {"00132026", "00/13/2026", false},
               {"29022027", "29/02/2027", false},
               {"29022028", "29/02/2028", true}};
  for (const auto& c : datas) {
    SCOPED_TRACE(c.digitos);
    d1->setDate(QDate(2026, 3, 5));
    d1->setFocus();
    QTest::keyClick(d1, Qt::Key_Home);
    QTest::keyClicks(d1, c.digitos);
    EXPECT_EQ(utf8(d1->text()), c.texto);
    lista->edtCliente->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d1->hasFocus(); }, 2000));
    EXPECT_EQ(utf8(d1->text()), c.texto) << "left as typed";
    EXPECT_EQ(d1->valida(), c.valida);
    EXPECT_EQ(vermelha(), !c.valida);
    EXPECT_EQ(lista->lblDataInvalida->isVisibleTo(lista), !c.valida);
  }
  d1->setFocus();
  QTest::keyClick(d1, Qt::Key_Home);
  QTest::keyClicks(d1, "31022026");
  ASSERT_TRUE(ativa(&desk.janela()));
  QTest::keyClick(&desk.janela(), Qt::Key_F5);
  EXPECT_EQ(processados(), (V{"101", "102", "103", "104"})) << "no search with 31/02";
  EXPECT_EQ(utf8(d1->text()), "31/02/2026");
  QTest::keyClick(d1, Qt::Key_Home);
  QTest::keyClicks(d1, "28");
  EXPECT_TRUE(d1->valida());
  EXPECT_FALSE(vermelha());
  EXPECT_FALSE(lista->lblDataInvalida->isVisibleTo(lista));
  QTest::keyClick(&desk.janela(), Qt::Key_F5);
  EXPECT_EQ(d1->date(), QDate(2026, 2, 28));
  EXPECT_EQ(processados(), (V{"107", "101", "102", "103", "104"}));
  EXPECT_EQ(desk.mensagens(), V{});

  // The calendar and Qt's own texts in Portuguese, under an English system locale.
  ASSERT_EQ(qgetenv("LANG"), "C.UTF-8");
  QCalendarWidget* calendario = d1->calendarWidget();
  calendario->setCurrentPage(2026, 12);
  auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_TRUE(mes);
  EXPECT_EQ(utf8(mes->text()), "dezembro");
  EXPECT_EQ(utf8(calendario->locale().dayName(1, QLocale::ShortFormat)), "seg.");
  QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
  EXPECT_EQ(utf8(botoes.button(QDialogButtonBox::Cancel)->text()), "Cancelar");
  EXPECT_EQ(utf8(botoes.button(QDialogButtonBox::Yes)->text()), "&Sim");
}

// The selected order shows on every row colour: a dark blue frame with a white line inside
// it, each line standing out from white, red and black rows, which keep their colours.
TEST_F(OrderListWindow, TheSelectedRowShowsOnEveryRowColour) {
  QTableView* grid = lista->DBGrid1;
  const QColor azul = fv::gui::RowColourDelegate::outerColour();
  auto distancia = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
  };
  const struct {
    int linha;
    QColor fundo; // the row's own colour
  } casos[] = {{0, Qt::white}, {1, Qt::red}, {2, Qt::black}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    selecionar(grid, c.linha);
    QApplication::processEvents();
    const QImage tela = grid->viewport()->grab().toImage();
    const QRect celula = grid->visualRect(grid->model()->index(c.linha, 1));
    const int x = celula.center().x();
    const QColor externa = tela.pixelColor(x, celula.top());
    const QColor interna = tela.pixelColor(x, celula.top() + 2);
    EXPECT_EQ(externa, azul);
    EXPECT_EQ(interna, QColor(Qt::white));
    // One of the two lines stands out from the row, whatever its colour.
    EXPECT_GT(std::max(distancia(externa, c.fundo), distancia(interna, c.fundo)), 300);
    // The frame runs down the row's first cell too.
    const QRect primeira = grid->visualRect(grid->model()->index(c.linha, 0));
    EXPECT_EQ(tela.pixelColor(primeira.left(), primeira.center().y()), azul);
    // A coloured row keeps its colour inside the frame, away from its text (the customer's
    // name, on the left of its wide cell).
    const QRect cliente = grid->visualRect(grid->model()->index(c.linha, 5));
    if (c.fundo != Qt::white) {
      EXPECT_EQ(tela.pixelColor(cliente.right() - 4, cliente.center().y()), c.fundo);
    }
  }
}

// A search after the server was away makes the window's connection again: it says the
// database is away while it is (once in the log, in the status bar, no box for a search,
// a box for the clerk's report), and finds the orders once it is back.
TEST(OrderListReconnect, SearchesMakeTheirConnectionAgainWhenTheServerIsBack) {
  fvtest::PrivateServer server;
  Desk desk(true, server.params());
  semearPedidos(desk.db);
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  OrderListTab* lista = w.abaListaPedidos();
  auto registro = [&] { return utf8(w.abaImportacao()->Memo1->toPlainText()); };
  auto vezes = [&](const std::string& texto) {
    const std::string r = registro();
    int n = 0;
    for (size_t at = r.find(texto); at != std::string::npos; at = r.find(texto, at + 1))
      ++n;
    return n;
  };

  server.pause();
  lista->btnPesquisar->click();
  lista->btnPesquisar->click();
  EXPECT_EQ(utf8(w.statusConexao->text()), "BANCO DE DADOS INDISPONÍVEL");
  EXPECT_EQ(vezes("banco de dados indisponível"), 1) << registro();
  EXPECT_EQ(coluna(lista->DBGrid1->model()), (V{"101", "102", "103", "104"})) << "kept";
  EXPECT_EQ(desk.mensagens(), V{});
  lista->AdvGlowButton1->click();
  EXPECT_EQ(desk.mensagens(),
            V{"Atenção|O banco de dados está indisponível. Tente de novo em instantes."});
  lista->btnImprimir->click(); // laid out on the runs' connection, away as well
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.mensagens(),
            V{"Atenção|O banco de dados está indisponível. Tente de novo em instantes."});

  server.resume();
  desk.db.connection().connect(desk.db.params());
  desk.db.run("INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, codfunc, "
              "tipopedido, vlliquido) VALUES (107, 5000, '9007', '2026-03-10', 1, 1, 'E', 1);");
  ASSERT_TRUE(ativa(&w));
  w.PageControl1->setCurrentWidget(lista);
  QTest::keyClick(&w, Qt::Key_F5);
  EXPECT_EQ(coluna(lista->DBGrid1->model()), (V{"107", "101", "102", "103", "104"}));
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  EXPECT_EQ(vezes("conexão restabelecida"), 1) << registro();
  EXPECT_EQ(desk.mensagens(), V{});
}
