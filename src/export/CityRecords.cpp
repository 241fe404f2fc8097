// Cities (03): the customers' cities and every other city of CE and PE, or, when the
// city table gives none, the cities as the customers' own columns name them.
#include "export/Exportacao.h"
#include "platform/text/TextRoutines.h"

namespace fv::exportacao {

void Exportacao::ExportarCidades() {
  iniciar("ExportarCidades");
  db::Query& q = qryCidades;
  // Both statements are kept word for word, odd blanks included, as are the others.
  abrir(q, {"select  u_nfe_municipios.id CodMunicipio, u_nfe_municipios.nome Cidade,",
            " u_nfe_municipios.uf", "from u_nfe_municipios, cadcliente",
            "where cadcliente.codmunicipio=u_nfe_municipios.id", "group by u_nfe_municipios.id",
            "union all", "select  u_nfe_municipios.id CodMunicipio, u_nfe_municipios.nome Cidade,",
            " u_nfe_municipios.uf", " from u_nfe_municipios", "where u_nfe_municipios.id not in",
            "(select  u_nfe_municipios.id CodMunicipio", "from u_nfe_municipios, cadcliente",
            "where cadcliente.codmunicipio=u_nfe_municipios.id", "group by u_nfe_municipios.id)",
            "and (u_nfe_municipios.uf='CE'", "or u_nfe_municipios.uf='PE')",
            "group by u_nfe_municipios.id   "});
  if (q.eof())
    abrir(q, {"select cidade,uf,codmunicipio from cadcliente", "where length(trim(cidade))>1  ",
              " and length(trim(uf))>1 and codmunicipio>0",
              " AND  LENGTH(codmunicipio)>4  group by cidade,uf"});
  Columns<"codmunicipio", "cidade", "uf"> c;
  registros(q, c, "cidade", [&] {
    arq_.Escrever("03|");
    arq_.EscreverCampo(q.text(c["codmunicipio"]));
    arq_.EscreverCampo(Trim(UpperCase(LimparTexto(q.text(c["cidade"])))));
    arq_.EscreverCampo(LimparTexto(q.text(c["uf"])));
    arq_.EscreverCampo("1");
  });
}

} // namespace fv::exportacao
