#pragma once
#include <stdexcept>
#include <string>

namespace fv::db {

// A statement the server rejected, a lost connection, or a column a query does not
// have. The message is the server's (or the data layer's) own text.
class DbError : public std::runtime_error {
public:
  explicit DbError(const std::string& message, unsigned code = 0)
      : std::runtime_error(message), code_(code) {}
  unsigned code() const { return code_; }
  // A failure that says nothing about the statement: the connection lost or refused, the
  // server going away or restarting, a lock wait or deadlock, a full disk. The same
  // statement may well succeed later.
  bool passing() const { return isPassingCode(code_); }
  static bool isPassingCode(unsigned code);
  // The statement's own values failed it (out of range, division by zero, a truncated or
  // wrong value, a duplicate key, a missing reference): the statement failed, the
  // transaction around it did not.
  bool valueError() const;

private:
  unsigned code_;
};

} // namespace fv::db
