#pragma once
// A value read from a field of an order-file record: the value, or the error its field gave
// when it was read (too short a record, a text that does not convert). The error is raised
// where a step first takes the value, so a bad field fails its order at the step that needs
// it, with the error it always gave, and a field no step takes fails nothing.
#include "import/OrderRecord.h"
#include "platform/text/Errors.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace fv::importacao {

template <class T> class Checked {
public:
  Checked() = default;
  Checked(T value) : value_(std::move(value)) {}
  static Checked failed(std::exception_ptr error) {
    Checked c;
    c.error_ = std::move(error);
    return c;
  }

  // The value; throws the field's error.
  const T& operator*() const {
    if (error_) std::rethrow_exception(error_);
    return value_;
  }
  const T* operator->() const { return &**this; }
  bool ok() const { return !error_; }

  // What `convert` makes of the value; the field's error stays the error.
  template <class Convert> auto then(Convert convert) const;

private:
  T value_{};
  std::exception_ptr error_;
};

// The result of `read` as a Checked value: a field that is missing or does not convert
// gives its error instead.
template <class Read> auto checkedValue(Read read) {
  using T = std::decay_t<std::invoke_result_t<Read>>;
  try {
    return Checked<T>(read());
  } catch (const FieldIndexError&) {
    return Checked<T>::failed(std::current_exception());
  } catch (const ConversionError&) {
    return Checked<T>::failed(std::current_exception());
  }
}

template <class T> template <class Convert> auto Checked<T>::then(Convert convert) const {
  using R = std::decay_t<std::invoke_result_t<Convert, const T&>>;
  if (error_) return Checked<R>::failed(error_);
  return checkedValue([&] { return convert(value_); });
}

} // namespace fv::importacao
