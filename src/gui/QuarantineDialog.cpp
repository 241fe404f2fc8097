#include "gui/QuarantineDialog.h"

#include "app/ConfigFiles.h"
#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/ScreenFit.h"
#include "import/Quarantine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fv::gui {

QuarantineDialog::QuarantineDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("QuarantineDialog"));
  setWindowTitle(QStringLiteral("ARQUIVOS COM ERRO"));
  setWindowModality(Qt::WindowModal);
  resize(fittingSize(this, QSize(760, 320)));
  auto* layout = new QVBoxLayout(this);
  lista = new QTableWidget(0, 2);
  lista->setObjectName(QStringLiteral("lista"));
  lista->setHorizontalHeaderLabels({QStringLiteral("ARQUIVO"), QStringLiteral("ERRO")});
  lista->horizontalHeader()->setStretchLastSection(true);
  lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista->setWordWrap(true);
  layout->addWidget(lista, 1);
  auto* buttons = new QHBoxLayout;
  btnReenviar = new QPushButton(QStringLiteral("REENVIAR TODOS"));
  btnReenviar->setObjectName(QStringLiteral("btnReenviar"));
  btnReenviar->setToolTip(QStringLiteral(
      "Devolve os arquivos à pasta de importação; os pedidos já importados não se repetem"));
  btnFechar = new QPushButton(QStringLiteral("FECHAR"));
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  buttons->addStretch(1);
  buttons->addWidget(btnReenviar);
  buttons->addWidget(btnFechar);
  layout->addLayout(buttons);
  connect(btnReenviar, &QPushButton::clicked, this, &QuarantineDialog::reenviar);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
  carregar();
}

void QuarantineDialog::carregar() {
  const auto arquivos = importacao::listQuarantined(ctx_.settings.driveC);
  lista->setRowCount(static_cast<int>(arquivos.size()));
  for (int i = 0; i < static_cast<int>(arquivos.size()); ++i) {
    const auto& a = arquivos[static_cast<size_t>(i)];
    lista->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(a.path.filename().string())));
    lista->setItem(i, 1, new QTableWidgetItem(fromCp1252(a.error)));
  }
  lista->resizeColumnToContents(0);
  lista->resizeRowsToContents();
  btnReenviar->setEnabled(!arquivos.empty());
}

void QuarantineDialog::reenviar() {
  try {
    const std::string pasta =
        ctx_.sync.importFolder.empty() ? kPastaBuscados : ctx_.sync.importFolder;
    reenviados_ = importacao::resendQuarantined(ctx_.settings.driveC, pasta);
    ctx_.log(LogLevel::Info, "Arquivos devolvidos da quarentena: " + std::to_string(reenviados_));
  } catch (const std::exception& e) {
    showError(this, e.what());
  }
  carregar();
}

} // namespace fv::gui
