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

// A port that takes each job whole when it ends (a CUPS queue, a file): the bytes are
// gathered and delivered by finish().
class WholeJobPort : public Port {
public:
  void write(std::string_view bytes) override { pending_.append(bytes); }
  void finish() override {
    if (pending_.empty()) return;
    std::string job;
    job.swap(pending_);
    deliver(job);
  }

protected:
  virtual void deliver(const std::string& job) = 0; // throws PosError

private:
  std::string pending_;
};

// Each throws PosError naming the port (label: PortName.h, portLabel) when it cannot be
// opened, with the system's reason (SystemError.h).
std::unique_ptr<Port> openSerialPort(const std::string& device, const SerialParams& params,
                                     const std::string& label);
std::unique_ptr<Port> openTcpPort(const std::string& host, int port);
std::unique_ptr<Port> openCupsPort(const std::string& queue, const std::string& jobTitle);
// A device that must exist (a parallel or USB printer): never created.
std::unique_ptr<Port> openDevicePort(const std::string& device, const std::string& label);
// Print to file: each job is added to the file's end, the file replaced whole (a failure
// leaves it as it was). Its folder must exist. A path that holds no regular file (a pipe)
// is written as a device.
std::unique_ptr<Port> openFilePort(const std::string& path);

std::unique_ptr<Port> openPort(const PortAddress& address, const SerialParams& params,
                               const std::string& jobTitle);

// Writes all bytes to a file descriptor, waiting while it is busy; false on an error.
bool writeAll(int fd, std::string_view bytes);
// Waits up to timeoutMs for one byte on a file descriptor; -1 when none came.
int readByteWithin(int fd, int timeoutMs);

} // namespace fv::pos
