#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ValueParsing.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "platform/text/TextRoutines.h"

#include <cmath>
#include <cstring>
#include <mysql.h>

namespace fv::db {

namespace {

ColumnKind kindOf(const MYSQL_FIELD& f) {
  switch (f.type) {
  case MYSQL_TYPE_TINY:
  case MYSQL_TYPE_SHORT:
  case MYSQL_TYPE_LONG:
  case MYSQL_TYPE_INT24:
  case MYSQL_TYPE_LONGLONG:
  case MYSQL_TYPE_YEAR:
    return ColumnKind::Integer;
  case MYSQL_TYPE_DECIMAL:
  case MYSQL_TYPE_NEWDECIMAL:
  case MYSQL_TYPE_FLOAT:
  case MYSQL_TYPE_DOUBLE:
    return ColumnKind::Float;
  case MYSQL_TYPE_DATE:
  case MYSQL_TYPE_NEWDATE:
    return ColumnKind::Date;
  case MYSQL_TYPE_TIME:
    return ColumnKind::Time;
  case MYSQL_TYPE_DATETIME:
  case MYSQL_TYPE_TIMESTAMP:
    return ColumnKind::DateTime;
  default:
    return ColumnKind::Text;
  }
}

// The text form of one value of a column kind.
std::string columnText(ColumnKind kind, std::string_view raw, bool isNull) {
  if (isNull) return {};
  switch (kind) {
  case ColumnKind::Integer:
  case ColumnKind::Text:
    return std::string(raw);
  case ColumnKind::Float:
    return FloatToStr(parseServerNumber(raw));
  case ColumnKind::Date: {
    auto d = parseServerDateTime(raw);
    return d ? DateToStr(*d) : std::string();
  }
  case ColumnKind::Time:
    return formatServerTime(raw);
  case ColumnKind::DateTime: {
    auto d = parseServerDateTime(raw);
    return d ? DateTimeToStr(*d) : std::string();
  }
  }
  return std::string(raw);
}

} // namespace

Query::Query(Connection& connection, std::string name)
    : connection_(connection), name_(std::move(name)) {}

Query::~Query() {
  close();
}

void Query::setSql(std::initializer_list<std::string_view> lines) {
  lines_.assign(lines.begin(), lines.end());
}

void Query::setSql(std::vector<std::string> lines) {
  lines_ = std::move(lines);
}

std::string Query::statement() const {
  std::string s;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i) s += "\r\n";
    s += lines_[i];
  }
  return s;
}

void Query::close() {
  if (result_) {
    mysql_free_result(result_);
    result_ = nullptr;
  }
  columns_.clear();
  rows_.clear();
  lengths_.clear();
  pos_ = 0;
  streaming_ = false;
  streamRow_ = 0;
}

void Query::open() {
  if (active()) return;
  startResult(false);
  unsigned n = static_cast<unsigned>(columns_.size());
  uint64_t count = mysql_num_rows(result_);
  rows_.reserve(count);
  lengths_.reserve(count * n);
  while (MYSQL_ROW row = mysql_fetch_row(result_)) {
    rows_.push_back(row);
    unsigned long* len = mysql_fetch_lengths(result_);
    lengths_.insert(lengths_.end(), len, len + n);
  }
  pos_ = 0;
}

void Query::openStream() {
  if (active()) return;
  startResult(true);
  streaming_ = true;
  fetchStreamRow();
}

void Query::startResult(bool stream) {
  MYSQL* h = connection_.handle();
  std::string sql = statement();
  if (mysql_real_query(h, sql.data(), sql.size()) != 0) connection_.fail();
  MYSQL_RES* res = stream ? mysql_use_result(h) : mysql_store_result(h);
  if (!res) {
    // A connection lost while the rows came leaves no result and no field count: the
    // client's error says what happened.
    if (mysql_field_count(h) != 0 || mysql_errno(h) != 0) connection_.fail();
    throw DbError(name_ + cp1252(": o comando não devolveu linhas para abrir"));
  }
  result_ = res;
  unsigned n = mysql_num_fields(res);
  MYSQL_FIELD* fields = mysql_fetch_fields(res);
  columns_.reserve(n);
  for (unsigned i = 0; i < n; ++i)
    columns_.push_back({fields[i].name, kindOf(fields[i])});
}

void Query::fetchStreamRow() {
  rows_.clear();
  lengths_.clear();
  MYSQL_ROW row = mysql_fetch_row(result_);
  if (!row) {
    if (mysql_errno(connection_.handle()) != 0) connection_.fail();
    return;
  }
  rows_.push_back(row);
  unsigned long* len = mysql_fetch_lengths(result_);
  lengths_.assign(len, len + columns_.size());
  ++streamRow_;
}

void Query::first() {
  // A stream stands on its first row once opened and cannot go back to it.
  if (streaming_ && streamRow_ > 1)
    throw DbError(name_ + cp1252(": uma leitura contínua não volta à primeira linha"));
  pos_ = 0;
}

void Query::requireBuffered() const {
  if (streaming_) throw DbError(name_ + cp1252(": não é possível numa leitura contínua de linhas"));
}

uint64_t Query::execute() {
  close();
  return connection_.execute(statement());
}

void Query::refresh() {
  requireBuffered();
  size_t keep = pos_;
  close();
  open();
  pos_ = keep < rows_.size() ? keep : (rows_.empty() ? 0 : rows_.size() - 1);
}

void Query::moveTo(int64_t recNo) {
  requireBuffered();
  if (recNo < 1) recNo = 1;
  pos_ = static_cast<size_t>(recNo - 1);
  if (pos_ > rows_.size()) pos_ = rows_.size();
}

bool Query::locate(std::string_view field, std::string_view value) {
  requireBuffered();
  int index = fieldIndex(field);
  for (size_t r = 0; r < rows_.size(); ++r) {
    size_t keep = pos_;
    pos_ = r;
    if (text(index) == value) return true;
    pos_ = keep;
  }
  return false;
}

int Query::findField(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (SameText(columns_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int Query::fieldIndex(std::string_view name) const {
  int i = findField(name);
  if (i < 0)
    throw DbError(name_ + cp1252(": Campo '") + std::string(name) + cp1252("' não encontrado"));
  return i;
}

void Query::requireRow() const {
  if (!active())
    throw DbError(name_ + cp1252(": Não é possível executar esta operação com a consulta fechada"));
}

bool Query::isNull(int index) const {
  requireRow();
  if (eof()) return true;
  return rows_[pos_][index] == nullptr;
}

std::string_view Query::raw(int index) const {
  requireRow();
  if (eof()) return {};
  const char* v = rows_[pos_][index];
  if (!v) return {};
  return {v, lengths_[pos_ * columns_.size() + index]};
}

std::string Query::text(int index) const {
  return columnText(columns_[index].kind, raw(index), isNull(index));
}

double Query::number(int index) const {
  if (isNull(index)) return 0;
  std::string_view v = raw(index);
  switch (columns_[index].kind) {
  case ColumnKind::Integer:
  case ColumnKind::Float:
    return parseServerNumber(v);
  case ColumnKind::Text:
    return StrToFloat(v);
  default:
    throw ConversionError(name_ + ": '" + columns_[index].name +
                          cp1252("' não é uma coluna numérica"));
  }
}

int64_t Query::integer(int index) const {
  if (isNull(index)) return 0;
  std::string_view v = raw(index);
  switch (columns_[index].kind) {
  case ColumnKind::Integer:
    return static_cast<int64_t>(std::strtoll(std::string(v).c_str(), nullptr, 10));
  case ColumnKind::Float:
    // A fractional value read as an integer goes to the nearest one, ties to even.
    return static_cast<int64_t>(std::nearbyint(parseServerNumber(v)));
  case ColumnKind::Text:
    return StrToInt(v);
  default:
    throw ConversionError(name_ + ": '" + columns_[index].name +
                          cp1252("' não é uma coluna numérica"));
  }
}

DateTime Query::date(int index) const {
  if (isNull(index)) return {};
  switch (columns_[index].kind) {
  case ColumnKind::Date:
  case ColumnKind::DateTime: {
    auto d = parseServerDateTime(raw(index));
    return d ? *d : DateTime{};
  }
  default:
    throw ConversionError(name_ + ": '" + columns_[index].name +
                          cp1252("' não é uma coluna de data"));
  }
}

} // namespace fv::db
