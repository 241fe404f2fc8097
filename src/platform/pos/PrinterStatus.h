#pragma once
// The real-time status request (DLE EOT) on a two-way port before a job: the printer's
// state (n = 1) and its paper sensor (n = 4), each answered within one second.
#include "platform/pos/Port.h"

#include <string>

namespace fv::pos {

enum class PrinterState { Ready, NoAnswer, Offline, PaperOut };

PrinterState askStatus(Port& port);
// Throws PosError naming the port unless the printer is ready.
void requireReady(Port& port, const std::string& portName);

} // namespace fv::pos
