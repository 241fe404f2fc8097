// The connection to the ERP's server, plain or encrypted as [database] tls asks, against the
// private server and the certificates scripts/test-db made: a server whose certificate does
// not come from the CA given is refused, in words an administrator acts on.
#include "app/ConfigFiles.h"
#include "app/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  const char* tls;
  const char *ca, *cert, *key; // files of the server's tls folder; "" none
  const char* user;            // "" the test server's user
  bool encrypted;
  const char* refusal; // words of the error; nullptr: it connects
};

TEST(ConnectionTls, PlainEncryptedVerifiedAndRefused) {
  const fv::db::ConnectionParams server = fvtest::testServer();
  const char* folder = std::getenv("FV_TESTDB_TLS");
  ASSERT_TRUE(folder) << "scripts/test-db env names no certificates (restart the test server)";
  fvtest::TestDatabase db;
  // A user the server lets in only with a client certificate of its CA.
  db.connection().execute("CREATE USER IF NOT EXISTS 'fv_x509'@'127.0.0.1' "
                          "IDENTIFIED BY 'x509-pw' REQUIRE X509");
  db.connection().execute("GRANT SELECT ON `" + db.name() + "`.* TO 'fv_x509'@'127.0.0.1'");

  const std::vector<Case> cases = {
      {"plain", "off", "", "", "", "", false, nullptr},
      {"encrypted", "on", "", "", "", "", true, nullptr},
      {"verified", "verify", "ca.pem", "", "", "", true, nullptr},
      {"wrong CA refused", "verify", "other-ca.pem", "", "", "", false,
       "o certificado do servidor não foi emitido pela autoridade de [database] tls_ca"},
      {"client certificate", "verify", "ca.pem", "client.pem", "client-key.pem", "fv_x509", true,
       nullptr},
      {"client certificate missing", "verify", "ca.pem", "", "", "fv_x509", false, "Access denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Through the settings, as the program reads them.
    fv::Settings settings;
    settings.dbTls = c.tls;
    auto file = [&](const char* name) { return *name ? fs::path(folder) / name : fs::path(); };
    settings.dbTlsCa = file(c.ca);
    settings.dbTlsCert = file(c.cert);
    settings.dbTlsKey = file(c.key);
    fvtest::TempDir prog;
    settings.programDir = prog.path();
    settings.driveC = prog / "c";
    fvtest::writeFile(prog / "sys.txt", "127.0.0.1\r\n");
    fvtest::writeFile(prog / "banco.txt", db.name() + "\r\n");
    fv::db::ConnectionParams params = fv::connectionParams(settings);
    params.port = server.port;
    params.user = *c.user ? c.user : server.user;
    params.password = *c.user ? "x509-pw" : server.password;

    fv::db::Connection connection;
    try {
      connection.connect(params);
    } catch (const fv::db::DbError& e) {
      ASSERT_TRUE(c.refusal) << e.what();
      EXPECT_NE(std::string(e.what()).find(fv::cp1252(c.refusal)), std::string::npos) << e.what();
      EXPECT_FALSE(e.passing()) << "a refused certificate is no passing failure";
      continue;
    }
    ASSERT_FALSE(c.refusal) << "connected where it must be refused";
    // The server's own word on the session.
    fv::db::Query q(connection, "qryTls");
    q.setSql({"show session status like 'Ssl_cipher'"});
    q.open();
    EXPECT_EQ(!q.text("Value").empty(), c.encrypted) << q.text("Value");
    EXPECT_EQ(!connection.encryption().empty(), c.encrypted) << connection.encryption();
  }
  db.connection().execute("DROP USER 'fv_x509'@'127.0.0.1'");
}

} // namespace
