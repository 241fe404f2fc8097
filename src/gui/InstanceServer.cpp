#include "gui/InstanceServer.h"

#include "platform/system/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace fv::gui {

namespace {
constexpr char kShow[] = "show\n";
}

QString instanceSocketPath() {
  auto path = sys::instanceLockPath();
  path.replace_extension(".sock");
  return QString::fromStdString(path.string());
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("show")) emit showRequested();
      });
    }
  });
}

bool InstanceServer::listen() {
  QLocalServer::removeServer(instanceSocketPath());
  return server_->listen(instanceSocketPath());
}

bool askRunningInstanceToShow(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(instanceSocketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kShow);
  bool ok = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return ok;
}

} // namespace fv::gui
