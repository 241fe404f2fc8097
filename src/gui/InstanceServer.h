#pragma once
// The running desktop instance listens on a local socket beside the single-instance lock;
// a second start asks it to come to the front before it ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace fv::gui {

// $XDG_RUNTIME_DIR/forcavendas.sock (or /tmp/forcavendas-<uid>.sock): one per user.
QString instanceSocketPath();

class InstanceServer : public QObject {
  Q_OBJECT
public:
  explicit InstanceServer(QObject* parent = nullptr);
  // Call only while holding the single-instance lock: a socket left by a crashed
  // instance is removed first.
  bool listen();

signals:
  void showRequested();

private:
  QLocalServer* server_;
};

// From the second instance: asks the running one to show its window. False when no
// instance answered.
bool askRunningInstanceToShow(int timeoutMs = 1000);

} // namespace fv::gui
