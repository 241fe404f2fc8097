#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/Retry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"

#include <errmsg.h>
#include <mysql.h>

namespace fv::db {

namespace {

// Connector/C's own TLS options: TLS required, the server's certificate checked when asked
// (CA and host name), a client certificate where the server wants one.
void setTlsOptions(MYSQL* h, const ConnectionParams& params) {
  if (params.tls == Tls::Off) return;
  my_bool on = 1;
  my_bool verify = params.tls == Tls::Verify;
  mysql_options(h, MYSQL_OPT_SSL_ENFORCE, &on);
  mysql_options(h, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
  if (!params.tlsCa.empty()) mysql_options(h, MYSQL_OPT_SSL_CA, params.tlsCa.c_str());
  if (!params.tlsCert.empty()) mysql_options(h, MYSQL_OPT_SSL_CERT, params.tlsCert.c_str());
  if (!params.tlsKey.empty()) mysql_options(h, MYSQL_OPT_SSL_KEY, params.tlsKey.c_str());
}

// What a refused encrypted connection means, in words an administrator acts on; the
// library's own text follows.
std::string tlsRefusal(const ConnectionParams& params, const std::string& library) {
  std::string lower;
  for (char c : library)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string text = cp1252("Conexão criptografada com o servidor ") + params.host + " recusada: ";
  if (lower.find("not support") != std::string::npos ||
      lower.find("doesn't support") != std::string::npos)
    text += cp1252("o servidor não aceita conexões criptografadas ([database] tls)");
  else if (params.tls == Tls::Verify && (lower.find("certificate") != std::string::npos ||
                                         lower.find("validation") != std::string::npos ||
                                         lower.find("verify") != std::string::npos))
    text += cp1252("o certificado do servidor não foi emitido pela autoridade de [database] "
                   "tls_ca ou não é do nome '") +
            params.host + "'";
  else
    text += cp1252("falha no acordo TLS");
  return text + " (" + escapeControls(library) + ")";
}

} // namespace

Connection::Connection() = default;

Connection::~Connection() {
  disconnect();
}

void Connection::connect(const ConnectionParams& params) {
  disconnect();
  params_ = params;
  // The client library would take an empty server name for "localhost"; an empty name
  // (an empty first line in the host file) names no server, so nothing is connected.
  if (params.host.empty())
    throw DbError(cp1252("Servidor MySQL desconhecido '' (nenhum nome de servidor informado)"));
  MYSQL* h = mysql_init(nullptr);
  if (!h) throw DbError(cp1252("Memória insuficiente para criar a conexão com o banco de dados"));
  mysql_options(h, MYSQL_SET_CHARSET_NAME, "latin1");
  unsigned timeout = params.connectTimeoutSeconds;
  mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  setTlsOptions(h, params);
  const char* socket = params.socket.empty() ? nullptr : params.socket.c_str();
  if (!mysql_real_connect(h, params.host.c_str(), params.user.c_str(), params.password.c_str(),
                          params.database.empty() ? nullptr : params.database.c_str(), params.port,
                          socket, 0)) {
    std::string message = mysql_error(h);
    unsigned code = mysql_errno(h);
    mysql_close(h);
    if (params.tls != Tls::Off && code == CR_SSL_CONNECTION_ERROR)
      throw DbError(tlsRefusal(params, message), code);
    throw DbError(message, code);
  }
  handle_ = h;
  try {
    execute("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'");
  } catch (...) {
    disconnect();
    throw;
  }
}

std::string Connection::encryption() const {
  if (!handle_) return {};
  const char* cipher = mysql_get_ssl_cipher(handle_);
  if (!cipher || !*cipher) return {};
  const char* version = nullptr;
  mariadb_get_infov(handle_, MARIADB_CONNECTION_TLS_VERSION, &version);
  return (version && *version ? std::string(version) + " " : std::string()) + cipher;
}

bool Connection::alive() const {
  return handle_ && mysql_ping(handle_) == 0;
}

void Connection::disconnect() {
  if (handle_) {
    mysql_close(handle_);
    handle_ = nullptr;
  }
}

bool DbError::isPassingCode(unsigned code) {
  if (isConflict(code) || isConnectionLost(code)) return true;
  switch (code) {
  case 1021: // disk full
  case 1040: // too many connections
  case 1114: // the table is full (disk)
  case 1317: // query interrupted
  case 2002: // cannot connect through the socket
  case 2003: // cannot connect to the server
  case 2005: // unknown server host (name resolution)
    return true;
  default:
    return false;
  }
}

bool DbError::valueError() const {
  switch (code_) {
  case 1048: // a column that cannot be null
  case 1062: // a duplicate key
  case 1264: // out of range for the column
  case 1265: // data truncated
  case 1292: // truncated incorrect value
  case 1365: // division by zero
  case 1366: // incorrect value for the column
  case 1367: // illegal value
  case 1406: // data too long
  case 1451: // a row other rows refer to
  case 1452: // a reference to a row that is not there
  case 1690: // value out of range in an expression
    return true;
  default:
    return false;
  }
}

bool Connection::inTransaction() const {
  if (!handle_) return false;
  unsigned int status = 0;
  if (mariadb_get_infov(handle_, MARIADB_CONNECTION_SERVER_STATUS, &status)) return false;
  return (status & SERVER_STATUS_IN_TRANS) != 0;
}

void Connection::begin() {
  execute("START TRANSACTION");
}

void Connection::commit() {
  execute("COMMIT");
}

void Connection::rollback() noexcept {
  if (!handle_) return;
  try {
    execute("ROLLBACK");
  } catch (const std::exception&) {
  }
}

st_mysql* Connection::handle() const {
  if (!handle_) throw DbError(cp1252("Sem conexão com o banco de dados"), 2006);
  return handle_;
}

void Connection::fail() const {
  // The server's text may quote a value of the statement.
  throw DbError(escapeControls(mysql_error(handle_)), mysql_errno(handle_));
}

uint64_t Connection::execute(std::string_view sql) {
  MYSQL* h = handle();
  if (mysql_real_query(h, sql.data(), sql.size()) != 0) fail();
  uint64_t affected = 0;
  // Drain whatever the statement returned so the connection is ready for the next one.
  do {
    if (MYSQL_RES* res = mysql_store_result(h)) {
      mysql_free_result(res);
    } else if (mysql_field_count(h) != 0) {
      fail();
    } else {
      affected = mysql_affected_rows(h);
    }
  } while (mysql_next_result(h) == 0);
  if (mysql_errno(h) != 0) fail();
  return affected;
}

std::string Connection::sqlText(std::string_view value) const {
  MYSQL* h = handle();
  std::string out(value.size() * 2 + 3, '\0');
  out[0] = '\'';
  unsigned long n = mysql_real_escape_string(h, out.data() + 1, value.data(), value.size());
  if (n == static_cast<unsigned long>(-1)) fail();
  out[n + 1] = '\'';
  out.resize(n + 2);
  return out;
}

std::string sqlInteger(std::string_view value) {
  size_t i = (!value.empty() && (value[0] == '-' || value[0] == '+')) ? 1 : 0;
  if (i == value.size() || value.find_first_not_of("0123456789", i) != std::string_view::npos)
    throw ConversionError(quoted(value) + cp1252(" não é um número inteiro válido"));
  return std::string(value);
}

std::string sqlNumber(std::string_view value) {
  size_t i = 0;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
  size_t digits = 0;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9')
    ++i, ++digits;
  bool ok = digits > 0;
  if (ok && i < value.size() && value[i] == '.') {
    ++i;
    size_t decimals = 0;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9')
      ++i, ++decimals;
    ok = decimals > 0;
  }
  if (!ok || i != value.size())
    throw ConversionError(quoted(value) + cp1252(" não é um número válido"));
  return std::string(value);
}

std::string sqlNumber(int64_t value) {
  return std::to_string(value);
}

} // namespace fv::db
