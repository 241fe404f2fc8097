// Reference data: layout (01), payment conditions (04), branch (05), payment forms (06),
// product groups (07), brands (08), price lists (09), visit motives (11), routes (20).
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

namespace fv::exportacao {

void Exportacao::ExportarLayout() {
  iniciar("ExportarLayout");
  arq_.Escrever("01|");
  arq_.EscreverCampo("2.29");
  arq_.FimDeRegistro();
}

void Exportacao::ExportarCondicoesPagamento() {
  iniciar("ExportarCondicoesPagamento");
  db::Query& q = qryCondPgto;
  abrir(q, {"select * from cadformapagamento"});
  Columns<"codforma", "descricao", "ValorMinimo", "Desconto", "Acrescimo"> c;
  registros(q, c, "descricao", [&] {
    arq_.Escrever("04|");
    arq_.EscreverCampo(LimparTexto(q.text(c["codforma"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["descricao"])));
    arq_.Escrever("||1|");
    arq_.EscreverCampo(LimparTexto(q.text(c["ValorMinimo"])));
    // Only a discount or a surcharge above zero takes a field: six, seven or eight.
    if (q.number(c["Desconto"]) > 0) {
      std::string desconto = "-";
      desconto += q.text(c["Desconto"]);
      arq_.EscreverCampo(LimparTexto(desconto));
    }
    if (q.number(c["Acrescimo"]) > 0) arq_.EscreverCampo(LimparTexto(q.text(c["Acrescimo"])));
  });
}

void Exportacao::ExportarFilial() {
  iniciar("ExportarFilial");
  db::Query& q = qryCidades;
  abrir(q, {"select * from cadempresa where codempresa=1"});
  Columns<"codempresa", "fantasia", "cidade"> c;
  registros(q, c, "cidade", [&] {
    arq_.Escrever("05|");
    arq_.EscreverCampo(FormatFloat("0", q.number(c["codempresa"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["fantasia"])));
    arq_.EscreverCampo("1");
  });
}

void Exportacao::ExportarFormasPagamento() {
  iniciar("ExportarFormasPagamento");
  db::Query& q = qryCondPgto;
  abrir(q, {"select * from cadmoeda where  cadmoeda.tipo not in ('CC','VB','CP','PO') and "
            "enviatablet='S'"});
  Columns<"codmoeda", "moeda"> c;
  registros(q, c, "moeda", [&] {
    arq_.Escrever("06|");
    arq_.EscreverCampo(LimparTexto(q.text(c["codmoeda"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["moeda"])));
    arq_.EscreverCampo("1");
  });
}

void Exportacao::ExportarGruposProduto() {
  iniciar("ExportarGruposProduto");
  db::Query& q = qrySecao;
  abrir(q, {"select * from cadsecao  where  trim(secao) is not null "});
  Columns<"codsecao", "secao", "EnviaTabela"> c;
  registros(q, c, "secao", [&] {
    arq_.Escrever("07|");
    arq_.EscreverCampo(LimparTexto(q.text(c["codsecao"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["secao"])));
    arq_.EscreverCampo(q.text(c["EnviaTabela"]) == "S" ? "1" : "0");
  });
}

void Exportacao::ExportarMarcas() {
  iniciar("ExportarMarcas");
  db::Query& q = qryCidades;
  abrir(q, {"select * from cadmarcas"});
  Columns<"codmarca", "marca"> c;
  registros(q, c, "marca", [&] {
    arq_.Escrever("08|");
    arq_.EscreverCampo(LimparTexto(q.text(c["codmarca"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["marca"])));
    arq_.EscreverCampo("1");
  });
}

void Exportacao::ExportarTabelasPreco() {
  iniciar("ExportarTabelasPreco");
  db::Query& q = qryTabelas;
  abrir(q, {"select * from CadTabPrecos where trim(Descricao) is not null and EnviaTablet = "
            "'S'"});
  if (q.eof()) {
    // No list for the tablets: the single list stands for all.
    arq_.Escrever("09|01|UNICA|01|01|");
    arq_.FimDeRegistro();
    return;
  }
  // This writer shows no progress.
  Columns<"CodTab", "Descricao", "Ativo"> c;
  for (; !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c.locate(q);
    arq_.Escrever("09|");
    arq_.EscreverCampo(FormatFloat("0", q.number(c["CodTab"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["Descricao"])));
    arq_.EscreverCampo(q.text(c["Ativo"]));
    arq_.EscreverCampo("01");
    arq_.FimDeRegistro();
  }
}

void Exportacao::ExportarMotivosVisita() {
  iniciar("ExportarMotivosVisita");
  db::Query& q = qryCidades;
  abrir(q, {"select * from cadmotivos"});
  Columns<"codmotivo", "motivo"> c;
  registros(q, c, "motivo", [&] {
    arq_.Escrever("11|");
    arq_.EscreverCampo(LimparTexto(q.text(c["codmotivo"])));
    arq_.EscreverCampo(LimparTexto(q.text(c["motivo"])));
    arq_.EscreverCampo("1");
  });
}

void Exportacao::ExportarRotas() {
  iniciar("ExportarRotas");
  db::Query& q = qryEu;
  abrir(q, {"select * from CadRotaVenda "});
  Columns<"CodRotaVenda", "CodVendedor", "descricao", "ativo"> c;
  registros(q, c, "descricao", [&] {
    arq_.Escrever("20|");
    arq_.EscreverCampo(q.text(c["CodRotaVenda"]));
    arq_.EscreverCampo(q.text(c["CodVendedor"]));
    arq_.EscreverCampo(q.text(c["descricao"]));
    arq_.EscreverUltimoCampo(q.text(c["ativo"])); // the last field has no "|"
  });
}

} // namespace fv::exportacao
