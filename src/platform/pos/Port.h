#pragma once
// An open port of the device. Serial and TCP ports are two-way: the printer can answer
// a status request; CUPS queues and files only take bytes.
#include "platform/pos/PortName.h"
#include "platform/pos/SerialParams.h"

#include <memory>
#include <string>
#include <string_view>

namespace fv::pos {

class Port {
public:
  virtual ~Port() = default;
  virtual void write(std::string_view bytes) = 0; // throws PosError
  // Ends the job (a CUPS job is submitted here); the port may be written again after.
  virtual void finish() {}
  virtual bool twoWay() const { return false; }
  // One byte from the printer, or -1 when none came within the time.
  virtual int readByte(int /*timeoutMs*/) { return -1; }
  // Drops what the printer sent before (stale answers).
  virtual void discardInput() {}
};

// Each throws PosError naming the port when it cannot be opened.
std::unique_ptr<Port> openSerialPort(const std::string& device, const SerialParams& params);
std::unique_ptr<Port> openTcpPort(const std::string& host, int port);
std::unique_ptr<Port> openCupsPort(const std::string& queue, const std::string& jobTitle);
std::unique_ptr<Port> openFilePort(const std::string& path);

std::unique_ptr<Port> openPort(const PortAddress& address, const SerialParams& params,
                               const std::string& jobTitle);

// Writes all bytes to a file descriptor, waiting while it is busy; false on an error.
bool writeAll(int fd, std::string_view bytes);
// Waits up to timeoutMs for one byte on a file descriptor; -1 when none came.
int readByteWithin(int fd, int timeoutMs);

} // namespace fv::pos
