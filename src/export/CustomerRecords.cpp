// Customers (18), receivables (19) and the customers of each route (21).
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

namespace fv::exportacao {

void Exportacao::ExportarClientes() {
  iniciar("ExportarClientes");
  const bool tabelasProprias = cnpjEmpresa() == kCnpjTabelasProprias;
  // Every customer takes its seller's tablet price table, except at the company whose
  // customers keep their own.
  if (!tabelasProprias)
    executar(qryEu,
             "update cadcliente,cadfunc set cadcliente.codtabela=cadfunc.CodTabelaPrecoTablet "
             "where cadfunc.codfunc=cadcliente.codfunc ");
  executar(qryEu, "update cadcliente set Ativo='S' where Ativo IS NULL ");
  executar(qryEu, "update cadcliente set cnpj=null where length(trim(cnpj))<5");
  executar(qryEu, "update cadcliente set cpf=null where length(trim(cpf))<5");

  db::Query& q = qryCliente;
  std::vector<std::string> clientes = {"select * from cadcliente where LENGTH(codmunicipio)>4",
                                       " and (trim(cnpj) is not null or trim(cpf) is not null",
                                       " or length(trim(cnpj))>10 or length(trim(cpf))>5)"};
  medidor(estimar("cadcliente"));
  abrirFluxo(q, std::move(clientes));
  arq_.FimDeRegistro(); // the tablets expect an empty line before the customers

  Columns<"codcli", "cliente", "fantasia", "cnpj", "cpf", "codmoeda", "CodFunc", "codtabela",
          "codmunicipio", "periodicidade", "ie", "rg", "tel1", "tel2", "contato", "endereco",
          "bairro", "cep", "uf", "obs", "ativo", "numero", "complemento">
      c;
  for (; !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c.locate(q);
    if (!Trim(q.raw(c["cliente"])).empty()) {
      const std::string textoCnpj = q.text(c["cnpj"]);
      const double digitosCnpj = digitosComoNumero(textoCnpj);
      const std::string textoMoeda = q.text(c["codmoeda"]);
      arq_.Escrever("18|");
      arq_.EscreverCampo(q.text(c["codcli"]));
      arq_.EscreverCampo(RemoverSeparadores(digitosCnpj > 10 ? textoCnpj : q.text(c["cpf"])));
      arq_.EscreverCampo("");
      arq_.EscreverCampo(digitosComoNumero(textoMoeda) != 0 ? textoMoeda : std::string());
      arq_.EscreverCampo("");
      arq_.EscreverCampo(q.text(c["CodFunc"]));
      arq_.EscreverCampo(q.text(c["codtabela"]));
      arq_.EscreverCampo(q.text(c["codmunicipio"]));
      arq_.EscreverCampo("1");
      arq_.EscreverCampo(LimparTexto(q.text(c["cliente"])));
      arq_.EscreverCampo(LimparTexto(q.text(c["fantasia"])));
      arq_.EscreverCampo(digitosCnpj > 0 ? "J" : "F");
      arq_.EscreverCampo(LimparTexto(q.text(c["periodicidade"])));
      arq_.EscreverCampo(Trim(q.raw(c["ie"])).size() >= 6 ? q.text(c["ie"]) : q.text(c["rg"]));
      arq_.EscreverCampo(q.text(c["tel1"]));
      arq_.EscreverCampo(q.text(c["tel2"]));
      arq_.Escrever("|||");
      arq_.EscreverCampo(LimparTexto(q.text(c["contato"])));
      arq_.EscreverCampo(LimparTexto(q.text(c["endereco"])));
      arq_.EscreverCampo(LimparTexto(q.text(c["bairro"])));
      arq_.EscreverCampo(q.text(c["cep"]));
      arq_.EscreverCampo(LimparTexto(q.text(c["uf"])));
      arq_.EscreverCampo(QuebrasParaEspaco(LimparTexto(q.text(c["obs"]))));
      arq_.EscreverCampo(q.text(c["ativo"]) == "S" ? "1" : "0");
      arq_.EscreverCampo("0");
      arq_.EscreverCampo(LimparTexto(q.text(c["numero"])));
      arq_.EscreverCampo(LimparTexto(q.text(c["complemento"])));
      arq_.Escrever("||1|");
      arq_.EscreverCampo(tabelasProprias ? "1" : "0");
      arq_.Escrever("0|0|||||");
      arq_.FimDeRegistro();
    }
    progresso(q.raw(c["cliente"]), linha_);
  }
  fimDoFluxo(linha_);
  fimDoEscritor();
}

void Exportacao::ExportarTitulos() {
  iniciar("ExportarTitulos");
  db::Query& q = qryCondPgto;
  std::vector<std::string> titulos = {
      "select  contasreceber.codrec,contasreceber.parcela,cadcliente.cnpj, cadcliente.cpf,",
      " contasreceber.dtfaturamento",
      " , contasreceber.dtvencimento, cadmoeda.moeda, contasreceber.vlliq, "
      "contasreceber.dtquitacao",
      " from contasreceber, cadcliente,cadmoeda,cadparametos",
      " where contasreceber.codcli= cadcliente.codcli",
      " and contasreceber.parcela <> '0'",
      " and cadparametos.CodCliConsumidor<> cadcliente.codcli",
      " and cadmoeda.codmoeda= contasreceber.moeda",
      " and cadmoeda.tipo not in (",
      "'CC',",
      "'VB',",
      "'CP',",
      "'PO')",
      " and (LENGTH(trim(cadcliente.cnpj))=18 or LENGTH(trim(cadcliente.cpf))=14)"};
  const int64_t estimado = estimar("contasreceber");
  abrirFluxo(q, std::move(titulos));
  medidor(estimado);
  arq_.FimDeRegistro(); // an empty line before the receivables, as before the customers

  Columns<"codrec", "parcela", "cnpj", "cpf", "dtfaturamento", "dtvencimento", "moeda", "vlliq",
          "dtquitacao">
      c;
  registros(q, estimado, c, "moeda", [&] {
    const std::string textoCnpj = q.text(c["cnpj"]);
    const bool quitado = !q.text(c["dtquitacao"]).empty();
    arq_.Escrever("19|");
    arq_.EscreverCampo(q.text(c["codrec"]));
    arq_.EscreverCampo(q.text(c["parcela"]));
    arq_.EscreverCampo(digitosComoNumero(textoCnpj) > 0 ? textoCnpj : q.text(c["cpf"]));
    arq_.EscreverCampo(dataFormatada(q, c["dtfaturamento"], "yyyy-mm-dd"));
    arq_.EscreverCampo(dataFormatada(q, c["dtvencimento"], "yyyy-mm-dd"));
    arq_.EscreverCampo(LimparTexto(q.text(c["moeda"])));
    arq_.EscreverCampo(VirgulaParaPonto(q.text(c["vlliq"])));
    arq_.EscreverCampo(quitado ? "1" : "0");
    arq_.EscreverCampo(quitado ? "0" : "1");
  });
}

void Exportacao::ExportarClientesRota() {
  iniciar("ExportarClientesRota");
  db::Query& q = qryEu;
  std::vector<std::string> rotas = {
      "select ClienteRota.CodClienteRota, ClienteRota.CodRota, ClienteRota.CodCli,",
      " ClienteRota.PosicaoCliente, ClienteRota.CodVendedor, ClienteRota.Ativo,",
      " if(LENGTH(trim(cadcliente.cpf))>6,cadcliente.cpf, cadcliente.cnpj) CNPJ",
      " from ClienteRota, cadcliente", " where ClienteRota.CodCli=cadcliente.codcli"};
  const int64_t estimado = estimar("clienterota");
  abrirFluxo(q, std::move(rotas));
  Columns<"CodRota", "CNPJ", "CodCli", "PosicaoCliente", "CodVendedor", "Ativo"> c;
  // The row shown is the customer's code: the statement has no description.
  registros(q, estimado, c, "CodCli", [&] {
    arq_.Escrever("21|");
    arq_.EscreverCampo(q.text(c["CodRota"]));
    arq_.EscreverCampo(q.text(c["CNPJ"]));
    arq_.EscreverCampo(q.text(c["CodCli"]));
    arq_.EscreverCampo(q.text(c["PosicaoCliente"]));
    arq_.EscreverCampo(q.text(c["CodVendedor"]));
    arq_.EscreverUltimoCampo(q.text(c["Ativo"])); // the last field has no "|"
  });
}

} // namespace fv::exportacao
