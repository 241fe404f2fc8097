#pragma once
// The real-time status request on a two-way port before a job, each answer awaited for
// one second:
// - ESC/POS (DLE EOT): the printer's state (n = 1), then its paper sensor (n = 4);
// - Star line mode (ESC ACK SOH): the automatic status block, whose first byte gives its
//   length; its third byte holds the offline and cover-open bits, its fourth the
//   errors that stop the printer, its sixth the paper-end sensor.
#include "platform/pos/CommandSet.h"
#include "platform/pos/Port.h"

#include <string>

namespace fv::pos {

enum class PrinterState { Ready, NoAnswer, Offline, PaperOut };

PrinterState askStatus(Port& port, StatusRequest request);
// Throws PosError naming the port unless the printer is ready.
void requireReady(Port& port, StatusRequest request, const std::string& portName);

} // namespace fv::pos
