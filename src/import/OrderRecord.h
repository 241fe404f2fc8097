#pragma once
// The order file: bytes as they are, lines ending at CR LF, LF or a lone CR, fields
// separated by "|" with one empty field after a final "|" dropped.
#include "platform/text/Lines.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fv::importacao {

using fv::splitLines; // the lines of a file's bytes

// The fields of one line. "16|a||" gives "16", "a" and ""; an empty line one empty field.
std::vector<std::string> splitFields(std::string_view linha);

// A record asked for a field position it does not have.
class FieldIndexError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

// The fields of one line by position: what the record readers (FieldReader) take each
// field from, once. The run adds the file and line to the errors.
class Record {
public:
  explicit Record(std::vector<std::string> campos) : campos_(std::move(campos)) {}

  // Field i; throws FieldIndexError naming the position and the tag.
  const std::string& operator[](size_t i) const;
  size_t size() const { return campos_.size(); }
  const std::string& tag() const;

private:
  std::vector<std::string> campos_;
};

} // namespace fv::importacao
