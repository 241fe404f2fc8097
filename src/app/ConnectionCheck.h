#pragma once
// The connection checked before every run of the timers: a lost one is made again with the
// settings and session set-up it had, and a server that stays away is tried again on the
// next run. The log gets one line when the database goes away and one when it is back, not
// one per try.
#include "app/AppContext.h"

namespace fv {

// Log texts of the two changes of state.
extern const char* const kDatabaseUnavailable; // "banco de dados indisponível"
extern const char* const kConnectionRestored;

// True when the connection answers, after a reconnect when it had to. Never throws.
// `reconnectIsNews`: a connection made again while the database stayed up is said in the
// log as well (a run's connection killed under a working program); without it only the
// database coming back is (a window's connection for its searches, made again quietly).
bool ensureConnection(AppContext& ctx, bool reconnectIsNews = true);

} // namespace fv
