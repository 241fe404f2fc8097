#include "review/RelatorioDiferencas.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

namespace fv::review {

using report::Style;

namespace {

constexpr int kFirstBodyRow = 6;
constexpr int kLastBodyRow = 63;

std::string typeText(const std::string& tipopedido) {
  if (tipopedido == "B") return cp1252("BONIFICAÇÃO");
  if (tipopedido == "E") return "PEDIDO";
  if (tipopedido == "O") return cp1252("ORÇAMENTO");
  if (tipopedido == "A") return "AMOSTRA";
  if (tipopedido == "T") return "TROCA";
  return {};
}

class Report {
public:
  Report(db::Connection& conexao, report::Document& d) : conexao_(conexao), d_(d) {}

  void compare(const db::Query& original) {
    const std::string id = conexao_.sqlText(original.text("IdItemOrdivo"));
    const int valueIndex = original.fieldIndex("vlliquido");
    // The received value enters the statement as the server wrote it: a number literal.
    const std::string value =
        original.isNull(valueIndex) ? "0" : db::sqlNumber(original.raw(valueIndex));
    const double received = original.number(valueIndex);

    db::Query qryEu(conexao_, "qryEu");
    qryEu.setSql({"select * from pedido  where IdItemOrdivo=" + id, " and vlliquido<>" + value});
    qryEu.open();
    if (qryEu.recordCount() > 0) {
      const double difference = received - qryEu.number("vlliquido");
      differenceTotal_ += difference;
      ++records_;
      bodyLine(original, qryEu.text("numped"), received, qryEu.number("vlliquido"), difference);
    }

    qryEu.close();
    qryEu.setSql({"select * from pedido  where IdItemOrdivo=" + id});
    qryEu.open();
    if (qryEu.recordCount() == 0) {
      differenceTotal_ += received;
      deletedSum_ += received;
      ++records_;
      ++deleted_;
      bodyLine(original, "DELETADO", received, 0, received);
    }
  }

  void totals() {
    d_.print(row_, 1, std::string(96, '-'));
    advance();
    d_.print(row_, 1, "TOTAIS....: ", Style::Cpi17Bold);
    d_.print(row_, 20, "REGISTROS.: " + FormatFloat("00", records_), Style::Cpi17Bold);
    d_.print(row_, 40,
             "DELETADOS.: " + FormatFloat("00", deleted_) + "   " +
                 FormatFloat("##,##0.00", deletedSum_),
             Style::Cpi17Bold);
    d_.print(row_, 80, cp1252("DIFERENÇA.: ") + FormatFloat("##,##0.00", differenceTotal_),
             Style::Cpi17Bold);
  }

private:
  void bodyLine(const db::Query& original, const std::string& numped, double received, double erp,
                double difference) {
    d_.print(row_, 1, numped, Style::Cpi17);
    d_.print(row_, 10, original.text("dtpedido"), Style::Cpi17);
    d_.print(row_, 20, original.text("cliente"), Style::Cpi17);
    const std::string tipo = original.text("tipopedido");
    d_.place(row_, 60, report::Align::Left, Style::Cpi17, typeText(tipo),
             tipo == "B" ? report::Ink::Red : report::Ink::Black);
    d_.printNumber(row_, 70, "##,##0.00", received, Style::Cpi17);
    d_.printNumber(row_, 80, "##,##0.00", erp, Style::Cpi17);
    d_.printNumber(row_, 90, "##,##0.00", difference, Style::Cpi17);
    advance();
  }

  void advance() {
    if (++row_ > kLastBodyRow) {
      d_.newPage();
      row_ = kFirstBodyRow;
    }
  }

  db::Connection& conexao_;
  report::Document& d_;
  int row_ = kFirstBodyRow;
  int records_ = 0;
  int deleted_ = 0;
  double deletedSum_ = 0;
  double differenceTotal_ = 0;
};

} // namespace

void CabecalhoDiferencas(report::Document& d, const OrderFilter& filtro, const DateTime& agora,
                         int pagina) {
  d.printCentered(1, 48, cp1252("RELAÇÃO DE DIFERENÇAS ENTRE PEDIDOS"), Style::Cpi12);
  d.printCentered(2, 48, cp1252("PERÍODO: ") + DateToStr(filtro.d1) + " A " + DateToStr(filtro.d2),
                  Style::Cpi17);
  d.printRight(2, 100, cp1252("   Página: ") + IntToStr(pagina) + " de &page&", Style::Cpi20);
  d.printCentered(3, 48,
                  filtro.somentePedidos ? "TIPO DE PEDIDO: SOMENTE PEDIDOS"
                                        : "TIPO DE PEDIDO: TODOS OS TIPOS",
                  Style::Cpi17);
  d.printRight(3, 96, "   Impresso em: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", agora),
               Style::Cpi20);
  const std::pair<int, const char*> heads[] = {{1, "PEDIDO"},    {10, "DATA"},     {20, "CLIENTE"},
                                               {60, "TIPO"},     {70, "ORIGINAL"}, {82, "VALOR"},
                                               {90, "DIFERENÇA"}};
  for (const auto& [column, text] : heads)
    d.print(4, column, cp1252(text), Style::Cpi17Bold);
  d.print(5, 1, std::string(96, '-'));
}

void RelatorioDiferencas(db::Connection& conexao, OrderList& lista, const OrderFilter& filtro,
                         const DateTime& agora, report::Document& d) {
  lista.PesquisarPedidos(filtro);
  d.open({cp1252("Diferenças"), 66, 96, report::Pitch::Cpi12, true},
         [&](int pagina) { CabecalhoDiferencas(d, filtro, agora, pagina); });
  Report report(conexao, d);
  db::Query& original = lista.qryOriginal;
  for (original.first(); !original.eof(); original.next())
    report.compare(original);
  original.first();
  report.totals();
  d.close();
}

} // namespace fv::review
