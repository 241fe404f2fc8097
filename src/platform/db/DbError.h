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

private:
  unsigned code_;
};

} // namespace fv::db
