#include "gui/MessageBoxes.h"

#include "gui/QtText.h"
#include "platform/text/Cp1252.h"

#include <QMessageBox>
#include <cstdio>
#include <deque>

namespace fv::gui {

namespace {

bool gTestMode = false;
bool gEcho = false;
std::function<void(const Message&)> gOnMessage;
std::deque<Answer> gAnswers;
std::vector<Message> gMessages;

QString displayText(std::string_view cp1252Text) {
  QString text = fromCp1252(cp1252Text);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
  case MessageIcon::Information:
    return QMessageBox::Information;
  case MessageIcon::Warning:
    return QMessageBox::Warning;
  case MessageIcon::Error:
    return QMessageBox::Critical;
  case MessageIcon::Question:
    return QMessageBox::Question;
  case MessageIcon::None:
    break;
  }
  return QMessageBox::NoIcon;
}

Answer defaultAnswer(MessageButtons buttons) {
  return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
}

// Test mode: the message recorded (and echoed), the answer from the queue.
Answer testAnswer(const Message& message) {
  gMessages.push_back(message);
  if (gEcho) {
    QString text = displayText(message.caption) + QStringLiteral(": ") + displayText(message.text);
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
  }
  if (gOnMessage) gOnMessage(message);
  if (gAnswers.empty()) return defaultAnswer(message.buttons);
  Answer a = gAnswers.front();
  gAnswers.pop_front();
  return a;
}

} // namespace

QString applicationTitle() {
  return QStringLiteral("Força de Vendas v 1.00.00");
}

Answer showMessage(QWidget* parent, const Message& message) {
  if (gTestMode) return testAnswer(message);
  QMessageBox box(qtIcon(message.icon), displayText(message.caption), displayText(message.text),
                  QMessageBox::NoButton, parent);
  box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  switch (message.buttons) {
  case MessageButtons::Ok:
    box.setStandardButtons(QMessageBox::Ok);
    break;
  case MessageButtons::YesNo:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    break;
  case MessageButtons::OkCancel:
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    break;
  }
  switch (box.exec()) {
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  case QMessageBox::Cancel:
    return Answer::Cancel;
  default: // closed without a button
    if (message.buttons == MessageButtons::OkCancel) return Answer::Cancel;
    return defaultAnswer(message.buttons);
  }
}

void showRunMessage(QWidget* parent, const Message& message) {
  if (gTestMode) {
    testAnswer(message);
    return;
  }
  const QString name = QStringLiteral("runMessage");
  auto* box = parent ? parent->findChild<QMessageBox*>(name, Qt::FindDirectChildrenOnly) : nullptr;
  if (!box) {
    box = new QMessageBox(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setStandardButtons(QMessageBox::Ok);
  }
  box->setIcon(qtIcon(message.icon));
  box->setWindowTitle(displayText(message.caption));
  box->setText(displayText(message.text));
  box->show();
  box->raise();
}

void showError(QWidget* parent, std::string_view errorText) {
  showMessage(parent, {std::string(errorText), toCp1252(applicationTitle()), MessageIcon::Error,
                       MessageButtons::Ok});
}

void showDatabaseAway(QWidget* parent) {
  showMessage(parent, {cp1252("O banco de dados está indisponível. Tente de novo em instantes."),
                       cp1252("Atenção"), MessageIcon::Warning, MessageButtons::Ok});
}

namespace testing {
void setTestMode(bool on, bool echo) {
  gTestMode = on;
  gEcho = echo;
  gAnswers.clear();
  gMessages.clear();
  gOnMessage = nullptr;
}
bool testMode() {
  return gTestMode;
}
void setNextAnswer(Answer answer) {
  gAnswers.push_back(answer);
}
const std::vector<Message>& messages() {
  return gMessages;
}
void clearMessages() {
  gMessages.clear();
}
void setOnMessage(std::function<void(const Message&)> hook) {
  gOnMessage = std::move(hook);
}
} // namespace testing

} // namespace fv::gui
