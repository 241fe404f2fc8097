#pragma once
#include <stdexcept>
#include <string>

namespace fv {

// A text that does not convert to the number or date asked for. Its message is the one the
// ERP's users know from its other programs ("'x' não é um valor inteiro válido"): they see it.
class ConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace fv
