#pragma once
#include <stdexcept>
#include <string>

namespace fv::pos {

// The device refused: a port that does not open, a printer that is not ready, a model or
// port text it does not know. The message is Portuguese and names the port.
class PosError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace fv::pos
