#include "desk.h"

#include "gui/RunTimer.h"
#include "platform/text/Cp1252.h"
#include "support/SampleOrders.h"

#include <QTest>
#include <cstdlib>

namespace fvgui {

Desk::Desk(bool hostFile, std::optional<fv::db::ConnectionParams> other)
    : db(other.value_or(fvtest::testServer())) {
  fs::create_directories(driveC());
  fs::create_directories(programDir());
  fv::db::ConnectionParams server = other.value_or(fvtest::testServer());
  settings.programDir = programDir();
  settings.driveC = driveC();
  settings.dbPort = server.port;
  settings.dbUser = server.user;
  settings.dbPassword = server.password;
  const char* socket = std::getenv("FORCAVENDAS_DB_SOCKET");
  settings.dbSocket = socket && !other ? socket : "";
  if (hostFile) {
    // Through the socket when there is one; else the loopback address.
    fvtest::writeFile(programDir() / "sys.txt",
                      settings.dbSocket.empty() ? "127.0.0.1\r\n" : "localhost\r\n");
    fvtest::writeFile(programDir() / "banco.txt", db.name() + "\r\n");
  }
  fv::gui::testing::clearMessages();
}

Desk::~Desk() {
  window.reset();
  fv::gui::testing::setTestMode(true);
}

void Desk::iniSincronizador(const std::string& exportacao, const std::string& importacao) {
  fvtest::writeFile(driveC() / "Zelmor/Sincronizador/ConfigOrdivo.ini",
                    "[CONFIGURACAO]\r\nPastaExportacao=D:\\Outra\\Envio\r\n"
                    "PastaImportacao=D:\\Outra\\Busca\r\nTimerExportacao=" +
                        exportacao + "\r\nTimerImportacao=" + importacao + "\r\n");
}

fv::gui::TfrmForcaVendas& Desk::abrir(bool timers) {
  window = std::make_unique<fv::gui::TfrmForcaVendas>(settings, fv::Clock{kHoje});
  created = window->FormCreate();
  if (!timers)
    for (fv::gui::RunTimer* t : {window->TimerExportacao, window->TimerImportacao, window->Timer1})
      t->setEnabled(false);
  window->show();
  return *window;
}

bool Desk::aguardar(int ms) {
  QElapsedTimer since;
  since.start();
  do {
    const int left = std::max(0, ms - static_cast<int>(since.elapsed()));
    if (!QTest::qWaitFor([this] { return !window->runInProgress(); }, left)) return false;
    QTest::qWait(20); // a tick deferred to right after the run starts its own
  } while (window->runInProgress());
  return true;
}

std::vector<std::string> Desk::mensagens() {
  std::vector<std::string> out;
  for (const fv::Message& m : fv::gui::testing::messages())
    out.push_back(fv::toUtf8(m.caption) + "|" + fv::toUtf8(m.text));
  fv::gui::testing::clearMessages();
  return out;
}

std::string utf8(const QString& s) {
  return s.toStdString();
}

bool ativa(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 3000);
}

void clicar(QWidget* checkBox) {
  QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(6, checkBox->height() / 2));
}

} // namespace fvgui

namespace fvgui {

void semearPedidos(fvtest::TestDatabase& db) {
  db.run(R"(
    INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj) VALUES
      (1, 'DISTRIBUIDORA SOL NASCENTE LTDA', 'SOL NASCENTE', '12.345.678/0001-90');
    INSERT INTO cadparametos (verestoque) VALUES ('N');
    INSERT INTO paramgerais (BloquearForcaVendas, VerEstoqueForcaVendas, TipoImpForcaVenda)
      VALUES ('S', 'N', 0);
    INSERT INTO cadfunc (codfunc, nome, Apelido, ativo, recebecomissao) VALUES
      (1, 'JOSE SILVA', NULL, 'S', 'S'), (2, 'ANA PAULA', 'ANINHA', 'S', 'S'),
      (3, 'INATIVO', NULL, 'N', 'S');
    INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'ACME LTDA'), (2, 'D''AVILA COMERCIO'),
      (3, 'BETA MERCADO');
    INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, HrPedido, codcli, codfunc,
                        tipopedido, bloqueado, vlliquido) VALUES
      (101, 5001, '9001', '2026-03-09', '10:00:00', 1, 1, 'E', 'N', 1234.50),
      (102, 5002, '9002', '2026-03-08', '11:00:00', 2, 2, 'B', 'N', 100.00),
      (103, 5003, '9003', '2026-03-07', '12:00:00', 3, 1, 'B', 'S', 50.25),
      (104, 5004, '9004', '2026-03-06', '08:30:00', 1, 2, 'E', 'S', 10.00),
      (106, 5006, '9006', '2026-02-01', '09:00:00', 1, 1, 'E', 'N', 777.00);
    CREATE TABLE pedidotab LIKE pedido;
    INSERT INTO pedidotab SELECT * FROM pedido;
  )");
}

void semearAmostras(fvtest::TestDatabase& db, int tipoImpressao) {
  db.run(fvtest::kSampleOrderSeed);
  db.run("CREATE TABLE pedidotab LIKE pedido;\nCREATE TABLE pedidoitenstab LIKE pedidoitens;\n"
         "INSERT INTO cadempresa (codempresa, razaosocial, fantasia) VALUES (1, 'SOL', 'SOL');\n"
         "UPDATE paramgerais SET TipoImpForcaVenda = " +
         std::to_string(tipoImpressao) + ";");
}

std::vector<std::string> coluna(QAbstractItemModel* model, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < model->rowCount(); ++r)
    out.push_back(model->index(r, column).data().toString().toStdString());
  return out;
}

} // namespace fvgui
