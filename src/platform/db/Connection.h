#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct st_mysql;

namespace fv::db {

// The connection's encryption: none asked for (the client library's default, in the clear
// with the Connector/C of Debian 12), encrypted, or encrypted with the server's certificate
// checked against the CA and the host name.
enum class Tls { Off, On, Verify };

struct ConnectionParams {
  std::string host = "localhost";
  std::string database;
  unsigned port = 3306;
  std::string user = "root";
  std::string password;
  std::string socket; // a Unix socket path; used when set and the host is local
  unsigned connectTimeoutSeconds = 10;
  Tls tls = Tls::Off;
  std::string tlsCa;   // the CA file the server's certificate must chain to (verify)
  std::string tlsCert; // a client certificate and its key, for servers that ask for one
  std::string tlsKey;
};

// The one connection to the ERP database: MariaDB Connector/C, character set latin1
// (the server's name for Windows-1252) and a permissive session sql_mode, because the
// ERP's statements rely on it.
class Connection {
public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void connect(const ConnectionParams& params); // throws DbError
  void disconnect();
  bool connected() const { return handle_ != nullptr; }
  // The settings of the last connect, kept when it failed, so that it can be tried again.
  const ConnectionParams& params() const { return params_; }

  // The TLS version and cipher of the open connection ("TLSv1.3 TLS_AES_256_GCM_SHA384"),
  // empty when it is in the clear.
  std::string encryption() const;

  // Whether the server still answers on this connection (a round trip, no reconnect).
  bool alive() const;
  // Connects again with the settings of the last connect, session set-up included.
  void reconnect() { connect(ConnectionParams(params_)); }

  // Runs one statement and discards any result. Returns the affected row count.
  uint64_t execute(std::string_view sql);

  // One unit of work: everything between begin() and commit() is kept, or nothing.
  // rollback() never throws (on a lost connection the server has already undone it).
  void begin();
  void commit();
  void rollback() noexcept;
  // Whether a transaction is open on the server, as its last answer said: after a deadlock or
  // a cluster conflict the server has already rolled back, and what follows would commit on
  // its own.
  bool inTransaction() const;

  // A quoted literal of outside text, escaped by the open connection.
  std::string sqlText(std::string_view value) const;

  st_mysql* handle() const;       // throws DbError when not connected
  [[noreturn]] void fail() const; // throws the connection's last error

private:
  st_mysql* handle_ = nullptr;
  ConnectionParams params_;
};

// A plain integer literal (optional sign, digits) returned as it is; anything else
// throws ConversionError: a code compared with an integer column must be one, or the
// server would turn "1 OR 1=1" into 1.
std::string sqlInteger(std::string_view value);

// A plain number literal (optional sign, digits, optional "." and digits) returned as
// it is; anything else throws ConversionError before any statement is built.
std::string sqlNumber(std::string_view value);
std::string sqlNumber(int64_t value);

} // namespace fv::db
