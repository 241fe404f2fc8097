#!/usr/bin/env python3
"""Writes the statements the export's definition sends, one by one, for an export of every
record type checked at start plus the orders (`forcavendas export --with 16`): each writer's
statements as its record family writes them, and the per-row ones once per row of the set
they depend on (a promotion statement per product of each derived price table, an item
statement per order, a flex-balance statement per seller, two price-list fix-ups per row of
cadfunc, the price-table look-ups of the one company whose sellers choose their tables).

The rows that expand them are read from the database, so run it after the fix-ups have
been applied once (as the bench's capture run does): then every statement sees the data
the program sees. The output is a script for the mariadb client, one statement per
`;`-ended entry, each written as its lines joined with CR LF.

    bench/reference_statements.py --port P --password X --database D --out FILE
"""
import argparse
import subprocess

COMPANY_WITH_OWN_TABLES = "47.118.205/0001-62"


def digits(text):
    return "".join(c for c in text if c.isdigit())


def statement(*lines):
    return "\r\n".join(lines)


def sellers_flex(codfunc):
    return ("select pedido.codfunc, round(sum(pedidoitens.punit-pedidoitens.ptabela),2) SaldoFlex"
            " from pedido, pedidoitens where pedido.numped=pedidoitens.numped"
            " and year(pedido.dtfatura) = year(CURRENT_DATE)"
            " and MONTH(pedido.dtfatura) = MONTH(CURRENT_DATE)"
            " and pedido.codfunc=" + codfunc + " group by pedido.codfunc")


def generate(rows):
    """The statements in the order the run sends them. `rows(sql)` returns the rows of a
    select as lists of texts (None for NULL)."""
    out = ["SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'"]
    company = "select * from cadempresa"
    parameters = "select * from cadparametos"
    cnpj = (rows("select cnpj from cadempresa limit 1") or [[None]])[0][0] or ""
    own_tables = cnpj == COMPANY_WITH_OWN_TABLES
    verestoque = (rows("select verestoque from cadparametos limit 1") or [[None]])[0][0]

    out.append("update cadprod set foradelinha='N' where foradelinha is null")

    # 02 sellers: the company row once, then per seller its tables and its flex balance.
    sellers = ("select * from cadfunc where (recebecomissao='S' or supervisor='S') and "
               "length(email)>5 ")
    out += [sellers, company]
    for codfunc, table, supervisor in rows(
            "select codfunc, CodTabelaPrecoTablet, supervisor from cadfunc where "
            "(recebecomissao='S' or supervisor='S') and length(email)>5"):
        if own_tables:
            one = "select * from CadTabPrecos where codtab= " + digits(table or "")
            out.append(one)
            if rows(one) and supervisor != "N":
                out.append("select * from CadTabPrecos")
        out.append(sellers_flex(digits(codfunc)))

    # 03 cities, with the customers' own columns when the city table gives none.
    cities = statement(
        "select  u_nfe_municipios.id CodMunicipio, u_nfe_municipios.nome Cidade,",
        " u_nfe_municipios.uf", "from u_nfe_municipios, cadcliente",
        "where cadcliente.codmunicipio=u_nfe_municipios.id", "group by u_nfe_municipios.id",
        "union all", "select  u_nfe_municipios.id CodMunicipio, u_nfe_municipios.nome Cidade,",
        " u_nfe_municipios.uf", " from u_nfe_municipios", "where u_nfe_municipios.id not in",
        "(select  u_nfe_municipios.id CodMunicipio", "from u_nfe_municipios, cadcliente",
        "where cadcliente.codmunicipio=u_nfe_municipios.id", "group by u_nfe_municipios.id)",
        "and (u_nfe_municipios.uf='CE'", "or u_nfe_municipios.uf='PE')",
        "group by u_nfe_municipios.id   ")
    out.append(cities)
    if not rows(cities + " limit 1"):
        out.append(statement("select cidade,uf,codmunicipio from cadcliente",
                             "where length(trim(cidade))>1  ",
                             " and length(trim(uf))>1 and codmunicipio>0",
                             " AND  LENGTH(codmunicipio)>4  group by cidade,uf"))

    # 04 to 11: one statement each.
    out += ["select * from cadformapagamento",
            "select * from cadempresa where codempresa=1",
            "select * from cadmoeda where  cadmoeda.tipo not in ('CC','VB','CP','PO') and "
            "enviatablet='S'",
            "select * from cadsecao  where  trim(secao) is not null ",
            "select * from cadmarcas",
            "select * from CadTabPrecos where trim(Descricao) is not null and EnviaTablet = 'S'",
            "select * from cadmotivos"]

    # 13 prices by table: the product set once, then per active table its price list, or
    # for a table without one a promotion statement per product of the set.
    out += ["update cadprod set vlmenorpreco=punit where vlmenorpreco>punit",
            "update cadprod set MenorPrAtacado=PrAtacado where MenorPrAtacado>PrAtacado",
            parameters]
    product_lines = ["select *,ifnull(round(((punit-vlmenorpreco)/punit) *100,2),0) DescontoTablet",
                     " from cadprod,cadsecao where cadprod.Excluido='N'",
                     " and cadprod.ForaDeLinha='N'", " and length(trim(cadprod.descricao))>5"]
    if verestoque == "S":
        product_lines.append(" and cadprod.qtestoque>0")
    product_lines.append(" and cadsecao.codsecao=cadprod.codsecao")
    product_set = statement(*product_lines)
    out.append(product_set)
    active = "select * from CadTabPrecos where ativo='1'"
    out.append(active)
    product_codes = None
    for (codtab,) in rows("select codtab from CadTabPrecos where ativo='1'"):
        price_list = statement(
            " select  tabprecositens.Id,  tabprecositens.codtab, tabprecositens.codprod, ",
            " tabprecositens.preco,  tabprecositens.menorpreco, cadprod.und,",
            " cadprod.descricao,cadprod.TipoFracionamento,ifnull(cadtabprecos.MaxDesc,0) MaxDesc,",
            " ifnull(round(((tabprecositens.preco-tabprecositens.menorpreco)/tabprecositens.preco)"
            "*100,2),0) DescontoTablet",
            " from tabprecositens, cadprod,cadtabprecos",
            " where tabprecositens.codprod = cadprod.codprod",
            " and cadtabprecos.CodTab=tabprecositens.codtab",
            " and tabprecositens.codtab=" + codtab,
            " and tabprecositens.preco>0")
        out.append(price_list)
        if rows(price_list + " limit 1"):
            continue
        if product_codes is None:
            product_codes = [r[0] for r in rows(
                "select cadprod.codprod" + product_set[product_set.index("\r\n"):])]
        for codprod in product_codes:
            out.append(statement(
                "select  cadpromocaoitens.Preco, cadpromocao.DtInicio, cadpromocao.DtFim",
                "from cadpromocao, cadpromocaoitens",
                "where current_date between  dtinicio and dtfim",
                "and cadpromocao.CodPromocao = cadpromocaoitens.CodPromocao",
                "and cadpromocaoitens.CodProd = " + digits(codprod)))

    # 15 products.
    out.append(statement("select * from cadprod,cadsecao where ",
                         "  length(trim(cadprod.descricao))>5",
                         " and cadsecao.codsecao=cadprod.codsecao"))

    # 16 and 17 orders: the price-list fix-ups, two per row of cadfunc with a table, the
    # headers, then one item statement per order.
    out += ["update pedido set codListaPreco=0 where codListaPreco is null",
            "update pedidotab set codListaPreco=0 where codListaPreco is null",
            "select * from cadfunc"]
    for codfunc, table in rows("select codfunc, CodTabelaPrecoTablet from cadfunc"):
        if table is None:
            continue
        out.append(f"update pedido set codListaPreco={table} where pedido.codfunc={codfunc} "
                   f"and {table}>0 and pedido.codListaPreco=0")
        out.append(f"update pedidotab set codListaPreco={table} where pedidotab.codfunc={codfunc} "
                   f"and {table}>0 and pedidotab.codListaPreco=0")
    headers = statement(
        "select cadcliente.cpf, cadcliente.cnpj, pedido.numped, pedido.CodMoeda, "
        "pedido.CodForma, pedido.codcli,",
        " pedido.codListaPreco, pedido.codfunc, pedido.vlliquido, pedido.QtItens, "
        "pedido.obs2, pedido.IdItemOrdivo,",
        " pedido.dtpedido, pedido.HrPedido, cadcliente.cliente, pedido.tipopedido",
        " from pedido, cadcliente, pedidoitens", " where pedido.codcli=cadcliente.codcli",
        " and pedidoitens.numped=pedido.numped",
        " and pedido.dtpedido>=ADDDATE(current_date, -15)", " and pedido.Estatistica='S'",
        " group by pedido.numped")
    out.append(headers)
    for (numped,) in rows("select pedido.numped" + headers[headers.index(" from pedido,"):]):
        out.append(
            "select  cadcliente.cpf cpf, cadcliente.cnpj cnpj, pedido.numped, pedido.CodMoeda,"
            "pedido.CodForma,pedido.codcli,pedido.codListaPreco,pedido.codfunc,pedido.vlliquido,"
            "pedido.QtItens,pedido.obs2,pedido.IdItemOrdivo,pedido.dtpedido,pedido.HrPedido,"
            "cadcliente.cliente,pedido.tipopedido,pedidoitens.codprod,pedidoitens.vlliq,"
            "pedidoitens.punit,pedidoitens.qt FROM pedido, pedidoitens,cadcliente where "
            "pedido.numped = pedidoitens.numped  and pedido.codcli=cadcliente.codcli and "
            "pedido.numped=" + numped + " and pedido.Estatistica='S'")

    # 18 customers: their fix-ups, then the customers.
    if not own_tables:
        out.append("update cadcliente,cadfunc set cadcliente.codtabela=cadfunc.CodTabelaPrecoTablet "
                   "where cadfunc.codfunc=cadcliente.codfunc ")
    out += ["update cadcliente set Ativo='S' where Ativo IS NULL ",
            "update cadcliente set cnpj=null where length(trim(cnpj))<5",
            "update cadcliente set cpf=null where length(trim(cpf))<5",
            statement("select * from cadcliente where LENGTH(codmunicipio)>4",
                      " and (trim(cnpj) is not null or trim(cpf) is not null",
                      " or length(trim(cnpj))>10 or length(trim(cpf))>5)")]

    # 19 receivables, 20 routes, 21 route customers, 28 deleted orders.
    out += [statement(
        "select  contasreceber.codrec,contasreceber.parcela,cadcliente.cnpj, cadcliente.cpf,",
        " contasreceber.dtfaturamento",
        " , contasreceber.dtvencimento, cadmoeda.moeda, contasreceber.vlliq, "
        "contasreceber.dtquitacao",
        " from contasreceber, cadcliente,cadmoeda,cadparametos",
        " where contasreceber.codcli= cadcliente.codcli",
        " and contasreceber.parcela <> '0'",
        " and cadparametos.CodCliConsumidor<> cadcliente.codcli",
        " and cadmoeda.codmoeda= contasreceber.moeda",
        " and cadmoeda.tipo not in (", "'CC',", "'VB',", "'CP',", "'PO')",
        " and (LENGTH(trim(cadcliente.cnpj))=18 or LENGTH(trim(cadcliente.cpf))=14)"),
        "select * from CadRotaVenda ",
        statement("select ClienteRota.CodClienteRota, ClienteRota.CodRota, ClienteRota.CodCli,",
                  " ClienteRota.PosicaoCliente, ClienteRota.CodVendedor, ClienteRota.Ativo,",
                  " if(LENGTH(trim(cadcliente.cpf))>6,cadcliente.cpf, cadcliente.cnpj) CNPJ",
                  " from ClienteRota, cadcliente", " where ClienteRota.CodCli=cadcliente.codcli"),
        "select * from pedidoexcluido "]
    return out


def write(path, rows):
    """Writes the script; returns the number of statements."""
    statements = generate(rows)
    with open(path, "wb") as f:
        for s in statements:
            f.write(s.encode("cp1252") + b";\n")
    return len(statements)


def client_rows(client):
    """A `rows` function over `client(options)`, the mariadb client's command line on the
    database with these options."""
    def rows(sql):
        out = subprocess.run(client(["-N", "-B", "-e", sql]), check=True,
                             capture_output=True).stdout.decode("cp1252")
        return [[None if v == "NULL" else v for v in line.split("\t")]
                for line in out.splitlines()]
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", default="3306")
    ap.add_argument("--user", default="root")
    ap.add_argument("--password", default="")
    ap.add_argument("--database", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    def client(options):
        return ["mariadb", "--no-defaults", f"-h{args.host}", f"-P{args.port}",
                f"-u{args.user}", f"-p{args.password}", "--default-character-set=latin1",
                *options, args.database]
    print(write(args.out, client_rows(client)), "statements")


if __name__ == "__main__":
    main()
