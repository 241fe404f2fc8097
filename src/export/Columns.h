#pragma once
// The columns a writer reads, named once: the list is the type's template arguments, a
// column is taken by its name (a name missing from the list does not compile), and its
// position in the result is looked up once, where a column the statement lacks fails.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace fv::exportacao {

template <size_t N> struct ColumnName {
  char text[N]{};
  consteval ColumnName(const char (&t)[N]) { std::copy_n(t, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <ColumnName... Names> class Columns {
public:
  static constexpr size_t kCount = sizeof...(Names);
  static constexpr std::array<std::string_view, kCount> kNames{Names.view()...};

  // A column of the list, by its name.
  struct Column {
    size_t at;
    consteval Column(const char* name) : at(position(name)) {}
  };

  // Looks every column up in the result of the query (throws for a missing one).
  template <class Q> void locate(const Q& q) {
    for (size_t i = 0; i < kCount; ++i)
      index_[i] = q.fieldIndex(kNames[i]);
  }
  int operator[](Column c) const { return index_[c.at]; }

private:
  static consteval size_t position(std::string_view name) {
    for (size_t i = 0; i < kCount; ++i)
      if (kNames[i] == name) return i;
    throw "not a column of this list";
  }
  std::array<int, kCount> index_{};
};

} // namespace fv::exportacao
