#pragma once
// Every message box of the desktop goes through here. Tests switch on the test mode:
// no box is shown, answers come from a queue (else OK, or No for a question) and every
// message is recorded, so a test never blocks on a modal box.
#include "app/RunObserver.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace fv::gui {

// The application title, caption of the error boxes.
QString applicationTitle();

// Shows a message (Windows-1252 texts, "\r" line breaks as on Windows) and returns the
// button pressed. With a parent the box blocks only the parent's window: the tray and the
// other windows keep answering.
Answer showMessage(QWidget* parent, const Message& message);
// A box about a run that has ended: shown without waiting for it to be closed, one at a
// time over parent; a newer message takes the place of the one still open.
void showRunMessage(QWidget* parent, const Message& message);
// The error box of a failed operation: its own text, the error icon.
void showError(QWidget* parent, std::string_view errorText);
// What the clerk's action that needs the database says when the database is away.
void showDatabaseAway(QWidget* parent);

namespace testing {
// Test mode: no box is shown. With echo, each message is also written to stderr as
// "Caption: text" (the real program under FORCAVENDAS_NO_DIALOGS=1).
void setTestMode(bool on, bool echo = false);
bool testMode();
void setNextAnswer(Answer answer);
// Messages asked in test mode, oldest first.
const std::vector<Message>& messages();
void clearMessages();
// Called with each message in test mode, before it is answered (a test acts "while the
// box is open").
void setOnMessage(std::function<void(const Message&)> hook);
} // namespace testing

} // namespace fv::gui
