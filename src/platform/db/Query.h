#pragma once
#include "platform/text/Format.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct st_mysql_res;

namespace fv::db {

class Connection;

// How a result column turns into text, numbers and dates.
enum class ColumnKind { Integer, Float, Date, Time, DateTime, Text };

struct Column {
  std::string name;
  ColumnKind kind = ColumnKind::Text;
};

// A named query object over the one connection: statement lines, open (rows buffered,
// so the row count is known), execute, navigation and field access by name.
class Query {
public:
  Query(Connection& connection, std::string name = "Query");
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  const std::string& name() const { return name_; }

  // Statement lines, joined with line breaks when the statement runs.
  void setSql(std::initializer_list<std::string_view> lines);
  void setSql(std::vector<std::string> lines);
  const std::vector<std::string>& sql() const { return lines_; }
  std::string statement() const;

  void open(); // a statement that returns rows (opening an open query does nothing)
  // Opens a statement whose rows are read once, in order, as the server sends them:
  // only the current row is held, recordCount() is -1, and no other statement may run
  // on the connection until the last row has been read or the query is closed.
  void openStream();
  uint64_t execute(); // any statement; returns the affected rows
  void close();
  void refresh(); // runs the statement again, keeping the position where it can
  bool active() const { return result_ != nullptr; }

  void first();
  void next() {
    if (streaming_)
      fetchStreamRow();
    else if (pos_ < rows_.size())
      ++pos_;
  }
  void last() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
  bool eof() const { return pos_ >= rows_.size(); }
  int64_t recordCount() const { return streaming_ ? -1 : static_cast<int64_t>(rows_.size()); }
  int64_t recNo() const { return streaming_ ? streamRow_ : static_cast<int64_t>(pos_) + 1; }
  void moveTo(int64_t recNo);
  // Moves to the first row whose column text equals value; false (position kept) if none.
  bool locate(std::string_view field, std::string_view value);

  const std::vector<Column>& columns() const { return columns_; }
  // Column index by name, case-insensitive, the first of equal names; -1 when absent.
  int findField(std::string_view name) const;
  int fieldIndex(std::string_view name) const; // throws DbError when absent

  // The column's text form (NULL gives an empty text; see Column text form).
  std::string text(std::string_view field) const { return text(fieldIndex(field)); }
  std::string text(int index) const;
  // The bytes the server sent, unconverted (empty for NULL).
  std::string_view raw(int index) const;
  bool isNull(std::string_view field) const { return isNull(fieldIndex(field)); }
  bool isNull(int index) const;
  double number(std::string_view field) const { return number(fieldIndex(field)); }
  double number(int index) const;
  int64_t integer(std::string_view field) const { return integer(fieldIndex(field)); }
  int64_t integer(int index) const;
  DateTime date(std::string_view field) const { return date(fieldIndex(field)); }
  DateTime date(int index) const;

private:
  void requireRow() const;
  void requireBuffered() const;
  // Runs the statement and takes its columns; the rows stay on the server for a stream.
  void startResult(bool stream);
  void fetchStreamRow();

  Connection& connection_;
  std::string name_;
  std::vector<std::string> lines_;
  st_mysql_res* result_ = nullptr;
  std::vector<Column> columns_;
  std::vector<char**> rows_;
  std::vector<unsigned long> lengths_; // rows_ x columns_
  size_t pos_ = 0;
  bool streaming_ = false; // rows_ then holds the current row alone
  int64_t streamRow_ = 0;
};

} // namespace fv::db
