#pragma once
// Order-file lines for tests.
#include <map>
#include <string>

namespace fvtest {

// A record of `count` fields (tag included) with the given positions set, ending with "|".
std::string registro(const std::string& tag, size_t count, const std::map<int, std::string>& v);

} // namespace fvtest
