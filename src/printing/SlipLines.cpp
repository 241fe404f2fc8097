#include "printing/SlipLines.h"

#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

namespace fv::printing {

namespace {

std::string padLeft(std::string_view text, int width) {
  int blanks = width - static_cast<int>(text.size());
  return std::string(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ') + std::string(text);
}

// SomenteDigitos of the text, read as a number, is greater than zero.
bool hasNonZeroDigits(std::string_view text) {
  return SomenteDigitos(text).find_first_not_of('0') != std::string::npos;
}

// The order query: one row per item, the header's columns repeated on each.
std::vector<std::string> orderQuery(std::string_view pedidoAtual, bool entryOrder) {
  return {
      " SELECT pedido.HrPedido,pedido.dtpedido, pedido.obs2,IF( Veiculo='N'",
      ",referencia, TWchassi) referencia,cadprod.indbanho,cadprod.indouro,",
      "cadprod.indmaodeobra, pedido.numped,pedido.dtpedido,cadcliente.codcli,pedido.codfunc,",
      " cadcliente.cliente,pedido.vlliquido,cadcliente.numero,cadcliente.tel1,",
      " pedidoitens.codprod,pedidoitens.qt,pedidoitens.punit,pedidoitens.vlliq,",
      " cadprod.descricao,cadcliente.endereco,cadcliente.bairro,cadcliente.cidade,",
      " pedido.vldesconto, pedido.vltotal, Pedido.dtprevisao, cadcliente.fantasia,cadprod.ean13,",
      " pedido.indice,cadprod.indouro,cadprod.indmaodeobra,cadprod.indbanho,",
      " cadcliente.uf,pedido.tipopedido,pedido.dtfatura,pedido.faturado,cadprod.und,cadcliente.cep",
      ",cadcliente.cnpj,cadcliente.cpf,cadcliente.contato,cadcliente.PontoReferencia",
      ",cadcliente.ie",
      ",IFNULL(CONCAT(cadprod.descricao,' '",
      ",pedidoitens.dimensao),cadprod.descricao) descricao",
      ",pedido.ModFrete,pedido.qtvolume",
      ",pedidoitens.dimensao,pedidoitens.CorImpressao,pedidoitens.DescCompl,",
      " pedidoitens.altura, pedidoitens.largura,",
      " cadcliente.tel2,cadcliente.tel3,cadcliente.complemento,",
      " pedido.obs2,pedido.obs1",
      " FROM pedido,cadcliente,pedidoitens,cadprod",
      " WHERE pedido.codcli=cadcliente.codcli",
      " AND pedido.numped=" + db::sqlNumber(SomenteDigitos(pedidoAtual)),
      " AND pedidoitens.numped=pedido.numped",
      " AND pedidoitens.codprod=cadprod.codprod",
      entryOrder ? " ORDER BY pedidoitens.coditem" : " ORDER BY cadprod.descricao"};
}

// A header column of the current row; empty when the order has no row.
std::string field(const db::Query& q, std::string_view name) {
  return q.eof() ? std::string() : q.text(name);
}

double number(const db::Query& q, std::string_view name) {
  return q.eof() ? 0.0 : q.number(name);
}

class SlipBuilder {
public:
  SlipBuilder(db::Connection& c, int columns) : connection_(c), columns_(columns) {}

  std::vector<std::string> build(std::string_view pedidoAtual, pos::Modelo model,
                                 const DateTime& now) {
    db::Query empresa(connection_, "qryEmpresa");
    empresa.setSql({"select * from cadempresa"});
    empresa.open();
    db::Query parametos(connection_, "qryParametos");
    parametos.setSql({"select * from cadparametos"});
    parametos.open();
    bool entryOrder = field(parametos, "OrdemDescricao") == "N";

    db::Query pedido(connection_, "qryPedido");
    pedido.setSql(orderQuery(pedidoAtual, entryOrder));
    pedido.open();
    header(pedido, now);
    items(pedido);
    pedido.first();
    totals(pedido);
    payment(field(pedido, "numped"));
    seller(pedido);
    add({" ", "</linha_simples>", " ", " ", "</corte_total>"});
    if (model == pos::Modelo::ppEscVox) add({"</corte_parcial>"});
    return std::move(lines_);
  }

private:
  void add(std::initializer_list<std::string> lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
  }

  void header(const db::Query& p, const DateTime& now) {
    add({"</zera>", "</linha_simples>", "<n><e></ce>COMANDA DE CONFERENCIA",
         "<code39>" + field(p, "NUMPED") + "</code39>", "</ae></fn>", "</linha_simples>",
         "IMPRESSO POR: FORCA DE VENDAS",
         "IMPRESSO EM.: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", now), "</linha_simples>",
         "PEDIDO......: " + FormatFloat("0000", number(p, "numped")),
         "DT.PEDIDO...: " + field(p, "dtpedido") + " - " + field(p, "HrPedido"), "</linha_simples>",
         "<n><e></ce>DADOS DO CLIENTE", "</ae></fn>"});
    if (hasNonZeroDigits(field(p, "cpf"))) add({"CPF: " + field(p, "cpf")});
    if (hasNonZeroDigits(field(p, "cnpj"))) add({"CNPJ: " + field(p, "cnpj")});
    add({field(p, "cliente"), field(p, "endereco") + ", " + field(p, "numero"), field(p, "bairro"),
         field(p, "cidade") + " - " + field(p, "uf"), "</linha_simples>", "<n>",
         "TELEFONES:", "</ae></fn>"});
    for (const char* phone : {"Tel1", "Tel2", "Tel3"})
      if (hasNonZeroDigits(field(p, phone))) add({" * " + field(p, phone)});
    add({std::string(static_cast<size_t>(std::max(columns_, 0)), '-'), "<n>",
         "CODIGO UND DESCRICAOO", "       QTDE      P.UINT.                SUBTOTAL", "</ae></fn>",
         "</linha_simples>"});
  }

  void items(db::Query& p) {
    for (p.first(); !p.eof(); p.next()) {
      Money subtotal = multiply(toMoney(p.number("qt")), toMoney(p.number("punit")));
      add({FormatFloat("000000", p.number("codprod")) + " " + p.text("und") + "  " +
               Trim(LimparTexto(p.text("descricao"))),
           amountsLine(p.text("qt"), FormatFloat("##,##0.00", p.number("punit")),
                       formatMoney(subtotal)),
           " "});
      gross_ += toMoney(p.number("vlliq"));
    }
  }

  void totals(const db::Query& p) {
    std::string obs = field(p, "obs1");
    if (!obs.empty()) add({"<n>", "OBSERVACAO:", "</ae></fn>", obs});
    Money discount = 0;
    try {
      discount = toMoney(number(p, "vldesconto"));
    } catch (const std::exception&) {
      discount = 0; // an unreadable discount counts as none
    }
    add({"</linha_simples>", totalLine("VALOR BRUTO", gross_, columns_),
         totalLine("VALOR DESCONTO", discount, columns_),
         totalLine("VALOR A RECEBER", gross_ - discount, columns_), "</linha_simples>",
         "<n>PARCELAMENTO", "</ae></fn>", "   "});
  }

  void payment(const std::string& numped) {
    std::string order = db::sqlNumber(SomenteDigitos(numped));
    db::Query eu(connection_, "qryEu");
    try {
      eu.setSql({"select descricao from cadformapagamento where CodForma in ( select CodForma "
                 "from pedido where numped=" +
                 order + ")"});
      eu.open();
      add({"PAGAMENTO: " + field(eu, "DESCRICAO")});
    } catch (const std::exception&) {
      add({"<n>PAGAMENTO: "}); // the slip goes on without the payment form
    }
    add({"</ae></fn>"});
    eu.close();
    eu.setSql({"SELECT moeda FROM cadmoeda WHERE codmoeda IN ( SELECT codmoeda FROM pedido "
               "WHERE numped=" +
               order + ")"});
    eu.open();
    if (eu.recordCount() > 0) add({"</fn></ad>" + eu.text("moeda")});
    add({" ", "</ae></fn>"});
  }

  void seller(const db::Query& p) {
    std::string codfunc = field(p, "codfunc");
    if (hasNonZeroDigits(codfunc)) {
      db::Query eu(connection_, "qryEu");
      eu.setSql({"select * from cadfunc where codfunc=" + db::sqlNumber(SomenteDigitos(codfunc))});
      eu.open();
      add({"<n>", "ATENDENTE: " + LimparTexto(field(eu, "NOME"))});
    } else {
      add({"<n></ce>VENDA DIRETA"});
    }
    add({"</ae></fn>"});
  }

  db::Connection& connection_;
  int columns_;
  Money gross_ = 0;
  std::vector<std::string> lines_;
};

} // namespace

std::string amountsLine(std::string_view quantity, std::string_view unitPrice,
                        std::string_view subtotal) {
  return padLeft(quantity, 9) + " x " + padLeft(unitPrice, 10) + padLeft(subtotal, 26);
}

std::string totalLine(std::string_view label, Money value, int columns) {
  std::string v = formatMoney(value);
  int dots = columns - static_cast<int>(label.size() + v.size());
  return std::string(label) + std::string(dots > 0 ? static_cast<size_t>(dots) : 0, '.') + v;
}

std::vector<std::string> buildSlip(db::Connection& connection, std::string_view pedidoAtual,
                                   int columns, pos::Modelo model, const DateTime& now) {
  return SlipBuilder(connection, columns).build(pedidoAtual, model, now);
}

} // namespace fv::printing
