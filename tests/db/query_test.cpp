// The data layer against the real private server: the text form of every column type,
// navigation, and values entering statements only as literals.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using fv::cp1252;
using fv::db::Query;

namespace {

class QueryTest : public ::testing::Test {
protected:
  fvtest::TestDatabase db;
};

TEST_F(QueryTest, ColumnTextFormOfEveryType) {
  db.run(R"(CREATE TABLE tipos (
      i INT, b BIGINT, d DECIMAL(15,2), f FLOAT, g DOUBLE, dt DATE, tm TIME,
      ts DATETIME, c CHAR(3), v VARCHAR(40)) DEFAULT CHARSET=latin1;)");
  db.connection().execute(
      "INSERT INTO tipos VALUES (-7, 9007199254740993, 12.50, 1.5, 0.1, '2026-03-09', "
      "'08:05:03', '2026-12-31 23:59:58', 'ab', " +
      db.connection().sqlText(cp1252("São João ç º")) + ")");
  db.run("INSERT INTO tipos VALUES (0, 0, 1234.00, 0.25, 1E20, '2026-01-01', '00:00:00', "
         "'2026-01-02 00:00:00', '', '');");
  db.run("INSERT INTO tipos VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");

  Query q(db.connection(), "qryTipos");
  q.setSql({"select * from tipos", "order by i is null, i"});
  q.open();
  ASSERT_EQ(q.recordCount(), 3);

  struct Row {
    std::vector<std::string> text;
  };
  const std::vector<Row> expected = {
      {{"-7", "9007199254740993", "12,5", "1,5", "0,1", "09/03/2026", "08:05:03",
        "31/12/2026 23:59:58", "ab", cp1252("São João ç º")}},
      {{"0", "0", "1234", "0,25", "1E20", "01/01/2026", "00:00:00", "02/01/2026", "", ""}},
      {{"", "", "", "", "", "", "", "", "", ""}},
  };
  const char* names[] = {"i", "B", "d", "F", "g", "DT", "tm", "ts", "c", "V"};
  for (const Row& row : expected) {
    ASSERT_FALSE(q.eof());
    for (size_t col = 0; col < row.text.size(); ++col)
      EXPECT_EQ(q.text(names[col]), row.text[col])
          << "row " << q.recNo() << " column " << names[col];
    q.next();
  }
  EXPECT_TRUE(q.eof());

  q.first();
  EXPECT_EQ(q.integer("b"), 9007199254740993LL);
  EXPECT_DOUBLE_EQ(q.number("d"), 12.5);
  EXPECT_EQ(q.date("ts"), (fv::DateTime{2026, 12, 31, 23, 59, 58, 0}));
  q.last();
  EXPECT_TRUE(q.isNull("d"));
  EXPECT_EQ(q.number("d"), 0);
}

TEST_F(QueryTest, FieldsByNameIgnoreCaseAndTheFirstOfTwoWins) {
  Query q(db.connection(), "qryEu");
  q.setSql({"select 1 as Codigo, 'x' as NOME, 2 as codigo"});
  q.open();
  EXPECT_EQ(q.text("codigo"), "1");
  EXPECT_EQ(q.text("nome"), "x");
  try {
    (void)q.text("ausente");
    FAIL() << "a missing column must fail";
  } catch (const fv::db::DbError& e) {
    EXPECT_EQ(e.what(), cp1252("qryEu: Campo 'ausente' não encontrado"));
  }
}

TEST_F(QueryTest, NavigationLocateRefreshAndLinesJoined) {
  db.run("INSERT INTO cadmarcas (codmarca, marca) VALUES (1,'A'),(2,'B'),(3,'C');");
  Query q(db.connection(), "qryCidades");
  q.setSql({"select codmarca, marca", "from cadmarcas", "order by codmarca"});
  EXPECT_EQ(q.statement(), "select codmarca, marca\r\nfrom cadmarcas\r\norder by codmarca");
  q.open();
  EXPECT_EQ(q.recordCount(), 3);
  EXPECT_TRUE(q.locate("marca", "B"));
  EXPECT_EQ(q.recNo(), 2);
  EXPECT_FALSE(q.locate("marca", "Z"));
  EXPECT_EQ(q.recNo(), 2);
  db.run("UPDATE cadmarcas SET marca='b2' WHERE codmarca=2;");
  q.refresh();
  EXPECT_EQ(q.recNo(), 2);
  EXPECT_EQ(q.text("marca"), "b2");
  q.close();
  q.setSql({"delete from cadmarcas where codmarca>1"});
  EXPECT_EQ(q.execute(), 2u);
}

TEST_F(QueryTest, StreamReadsEachRowOnceInOrder) {
  db.run("INSERT INTO cadmarcas (codmarca, marca) VALUES (1,'A'),(2,NULL),(3,'C');");
  Query q(db.connection(), "qryCidades");
  q.setSql({"select codmarca, marca from cadmarcas order by codmarca"});
  q.openStream();
  EXPECT_EQ(q.recordCount(), -1);
  std::string seen;
  for (q.first(); !q.eof(); q.next())
    seen += std::to_string(q.recNo()) + ":" + q.text("codmarca") + "=" + q.text("marca") +
            (q.isNull("marca") ? "(null) " : " ");
  EXPECT_EQ(seen, "1:1=A 2:2=(null) 3:3=C ");
  EXPECT_THROW(q.first(), fv::db::DbError);
  EXPECT_THROW(q.moveTo(1), fv::db::DbError);
  // Read to its end, the stream leaves the connection free for the next statement.
  Query other(db.connection(), "qryEu");
  other.setSql({"select count(*) from cadmarcas"});
  other.open();
  EXPECT_EQ(other.integer(0), 3);

  // Closed halfway, the rest is dropped and the connection is free as well.
  q.close();
  q.openStream();
  EXPECT_EQ(q.text("marca"), "A");
  q.close();
  other.close();
  other.open();
  EXPECT_EQ(other.integer(0), 3);
}

TEST_F(QueryTest, OutsideTextIsStoredLiterally) {
  const std::vector<std::string> values = {"O'Brien",
                                           "back\\slash",
                                           "'; drop table cadmarcas; --",
                                           "\\'; drop table x; --",
                                           cp1252("Ação \"aspas\" 100%_"),
                                           std::string("nul\0byte", 8)};
  int code = 1;
  for (const std::string& v : values) {
    db.connection().execute("insert into cadmarcas (codmarca, marca) values (" +
                            fv::db::sqlNumber(code) + ", " + db.connection().sqlText(v) + ")");
    Query q(db.connection());
    q.setSql({"select marca from cadmarcas where marca = " + db.connection().sqlText(v)});
    q.open();
    ASSERT_EQ(q.recordCount(), 1) << v;
    EXPECT_EQ(q.text("marca"), v);
    ++code;
  }
  EXPECT_EQ(db.scalar("select count(*) from cadmarcas"), std::to_string(values.size()));
}

TEST_F(QueryTest, SqlNumberRefusesAnythingButAPlainNumber) {
  for (const char* ok : {"0", "-12", "+3", "12.50", "007"})
    EXPECT_EQ(fv::db::sqlNumber(ok), ok);
  db.run("INSERT INTO cadmarcas (codmarca, marca) VALUES (1,'A');");
  for (const char* bad : {"", "1,5", "1.", ".5", "1e3", "1 or 1=1", "0; drop table cadmarcas",
                          "12abc", " 1", "--1"}) {
    EXPECT_THROW(
        db.connection().execute("delete from cadmarcas where codmarca=" + fv::db::sqlNumber(bad)),
        fv::ConversionError)
        << bad;
  }
  EXPECT_EQ(db.scalar("select count(*) from cadmarcas"), "1");
}

TEST_F(QueryTest, RejectedStatementCarriesTheServerText) {
  Query q(db.connection(), "qryCondPgto");
  q.setSql({"select ValorMinimoX from cadformapagamento"});
  try {
    q.open();
    FAIL() << "the statement must fail";
  } catch (const fv::db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Unknown column 'ValorMinimoX'"), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, SessionIsPermissiveAndLatin1) {
  EXPECT_EQ(db.scalar("select @@session.sql_mode"), "NO_ENGINE_SUBSTITUTION");
  EXPECT_EQ(db.scalar("select @@character_set_client"), "latin1");
  // Empty text into a numeric column is accepted, as the ERP's statements expect.
  db.run("INSERT INTO cadmarcas (codmarca, marca) VALUES ('', 'vazio');");
  EXPECT_EQ(db.scalar("select codmarca from cadmarcas where marca='vazio'"), "0");
}

} // namespace
