#!/usr/bin/env python3
"""Writes a deterministic ERP of a chosen scale as tab-separated files, one per table, in
Windows-1252 (the ERP's latin1), ready for LOAD DATA. The same scale and the same date give
the same bytes.

Scale 1: 20,000 products, 8,000 customers, 40 sellers, 3,000 cities, 5 price tables (2 with
price lists, 2 derived, 1 inactive), 200 products in current promotions, 30,000 receivables,
600 orders of the last 15 days with 8,000 items, 200 deleted orders.

    bench/generate.py --scale 1 --out DIR [--today YYYY-MM-DD]
"""
import argparse
import datetime as dt
import os
import random

# Columns written for each table, in file order (the LOAD DATA column list).
COLUMNS = {
    "cadempresa": "codempresa razaosocial fantasia cnpj endereco numero bairro cep cidade uf telefone",
    "cadparametos": "CodParametro verestoque PrecoTablet CodCliConsumidor OrdemDescricao ImprCabecalho",
    "paramgerais": "CodParamGerais BloquearForcaVendas VerEstoqueForcaVendas TipoImpForcaVenda",
    "u_nfe_municipios": "id nome uf codpais pais CEPMU",
    "cadfunc": "codfunc nome Apelido ativo recebecomissao supervisor tipovendedor IMEI email "
               "NumPedAtual NumPedInicial NumPedFinal CodTabelaPrecoTablet",
    "cadcliente": "codcli cliente fantasia cnpj cpf ie rg codmoeda CodFunc codtabela periodicidade "
                  "tel1 tel2 contato endereco numero complemento bairro cep cidade uf codmunicipio "
                  "obs ativo dtcadastro",
    "cadsecao": "codsecao secao EnviaTabela",
    "cadmarcas": "codmarca marca",
    "cadprod": "codprod descricao und codsecao CodMarca referencia NomenclaturaMercosul qtestoque "
               "punit vlmenorpreco PrAtacado MenorPrAtacado MultiploAtacado TipoFracionamento "
               "EnviaTablet Excluido foradelinha dtcadastro",
    "cadformapagamento": "codforma descricao ValorMinimo Desconto Acrescimo",
    "cadmoeda": "codmoeda moeda tipo enviatablet",
    "cadtabprecos": "CodTab Descricao Ativo EnviaTablet PercVariacao MaxDesc",
    "tabprecositens": "Id codtab codprod preco menorpreco",
    "cadpromocao": "CodPromocao Descricao DtInicio DtFim",
    "cadpromocaoitens": "CodPromocao CodProd Preco",
    "cadmotivos": "codmotivo motivo",
    "cadrotavenda": "CodRotaVenda CodVendedor descricao ativo",
    "clienterota": "CodClienteRota CodRota CodCli PosicaoCliente CodVendedor Ativo",
    "contasreceber": "codrec parcela codcli dtfaturamento dtvencimento moeda vlliq dtquitacao",
    "pedido": "numped IdItemOrdivo dtpedido HrPedido dtfatura codcli codfunc codListaPreco "
              "CodMoeda CodForma tipopedido Estatistica QtItens vltotal vlliquido obs2",
    "pedidoitens": "coditem numped codprod codcli codfunc dtpedido qt punit ptabela vlliq",
    "pedidoexcluido": "numped CodFunc",
}

FIRST = ["José", "Maria", "Antônio", "Francisca", "João", "Ana", "Luís", "Conceição", "Raimundo",
         "Fátima", "Sebastião", "Iracema", "Cícero", "Lúcia", "Gonçalo", "Zé"]
LAST = ["Araújo", "Gonçalves", "Sá", "Magalhães", "Brandão", "Simões", "Gurgel", "Távora",
        "Lima", "Pinheiro", "Holanda", "Frota", "Aragão", "Ximenes"]
SHOPS = ["Mercadinho", "Mercantil", "Depósito", "Bodega", "Supermercado", "Farmácia",
         "Padaria", "Conveniência", "Armazém", "Minibox"]
WORDS = ["Arroz", "Feijão", "Açúcar", "Café", "Óleo", "Macarrão", "Farinha", "Sabão", "Leite",
         "Biscoito", "Margarina", "Sardinha", "Flocão", "Goma", "Rapadura", "Castanha",
         "Detergente", "Água Sanitária", "Refrigerante", "Suco"]
UNITS = ["UN", "CX", "FD", "PCT", "KG", "LT", "DZ"]


def money(v):
    return f"{v:.2f}"


class Table:
    def __init__(self, out, name):
        self.name = name
        self.file = open(os.path.join(out, name + ".tsv"), "w", encoding="cp1252", newline="")

    def row(self, *values):
        cells = []
        for v in values:
            if v is None:
                cells.append("\\N")
            else:
                s = str(v)
                cells.append(s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
                             .replace("\r", "\\r"))
        self.file.write("\t".join(cells) + "\n")

    def close(self):
        self.file.close()


def digits(rng, n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def cnpj(rng):
    d = digits(rng, 12) + digits(rng, 2)
    return f"{d[0:2]}.{d[2:5]}.{d[5:8]}/{d[8:12]}-{d[12:14]}"


def cpf(rng):
    d = digits(rng, 11)
    return f"{d[0:3]}.{d[3:6]}.{d[6:9]}-{d[9:11]}"


def generate(scale, out, today):
    rng = random.Random(f"forcavendas-bench-{scale}")
    os.makedirs(out, exist_ok=True)
    t = {name: Table(out, name) for name in COLUMNS}
    d = lambda days: (today + dt.timedelta(days=days)).isoformat()

    n_products = 20000 * scale
    n_customers = 8000 * scale
    n_sellers = 40 * scale
    n_cities = 3000
    n_receivables = 30000 * scale
    n_orders = 600 * scale
    n_items = 8000 * scale
    n_deleted = 200 * scale
    n_sections, n_brands = 30, 50

    t["cadempresa"].row(1, "Distribuidora Aliança do Ceará Ltda", "Aliança Distribuidora",
                        "07.526.557/0001-00", "Av. Bezerra de Menezes", "1500", "São Gerardo",
                        "60325-002", "Fortaleza", "CE", "(85) 3281-0000")
    t["cadparametos"].row(1, "S", "V", 1, "N", "S")
    t["paramgerais"].row(1, "N", "N", 0)

    # Cities: the real code ranges of CE (23) and PE (26), then other states.
    cities = []
    for i in range(n_cities):
        uf, prefix = [("CE", 23), ("PE", 26), ("PB", 25), ("RN", 24), ("PI", 22), ("SP", 35)][i % 6]
        code = prefix * 100000 + 100 + i
        name = f"{rng.choice(['São', 'Santa', 'Nova', 'Vila', 'Boa'])} {rng.choice(LAST)} {i}"
        t["u_nfe_municipios"].row(code, name, uf, 1058, "BRASIL", None)
        cities.append((code, name, uf))
    ce_cities = [c for c in cities if c[2] == "CE"][:150]

    sellers = list(range(1, n_sellers + 1))
    for s in sellers:
        nome = f"{rng.choice(FIRST)} {rng.choice(LAST)} {s}"
        supervisor = "S" if s % 10 == 0 else "N"
        t["cadfunc"].row(s, nome, nome.split()[0], "S" if s % 17 else "N", "S", supervisor, "V",
                         digits(rng, 15), f"vendedor{s}@alianca.com.br", s * 10000 + 5,
                         s * 10000, s * 10000 + 9999, None if s % 13 == 0 else 1 + s % 4)
    # Office staff: neither seller nor supervisor.
    for s in range(n_sellers + 1, n_sellers + 6):
        t["cadfunc"].row(s, f"Escritório {s}", None, "S", "N", "N", None, None,
                         f"adm{s}@alianca.com.br", 0, 0, 0, None)

    for c in range(1, n_customers + 1):
        code, cidade, uf = rng.choice(ce_cities)
        person = rng.random() < 0.3
        shop = f"{rng.choice(SHOPS)} {rng.choice(FIRST)} {rng.choice(LAST)}"
        obs = None if rng.random() < 0.7 else "Entregar pela manhã\r\nLigar antes"
        t["cadcliente"].row(
            c, shop if not person else f"{rng.choice(FIRST)} {rng.choice(LAST)} {c}",
            shop[:40], None if person else cnpj(rng), cpf(rng) if person else None,
            digits(rng, 9) if rng.random() < 0.6 else None, digits(rng, 10),
            rng.choice([1, 2, 3, 5, 0, None]), rng.choice(sellers), rng.randint(1, 4),
            rng.choice(["SEMANAL", "QUINZENAL", "MENSAL", None]),
            f"(85) 9{digits(rng, 4)}-{digits(rng, 4)}", None, rng.choice(FIRST),
            f"Rua {rng.choice(LAST)}", str(rng.randint(1, 3000)), None, "Centro",
            f"6{digits(rng, 4)}-{digits(rng, 3)}", cidade.upper(), uf, code, obs,
            rng.choice(["S", "S", "S", "N", None]), d(-rng.randint(30, 3000)))

    for s in range(1, n_sections + 1):
        t["cadsecao"].row(s, f"Seção {rng.choice(WORDS)} {s}", "S" if s % 7 else "N")
    for b in range(1, n_brands + 1):
        t["cadmarcas"].row(b, f"Marca {rng.choice(LAST)} {b}")

    products = []
    for p in range(1, n_products + 1):
        punit = round(rng.uniform(1, 400), 2)
        menor = round(punit * rng.uniform(0.85, 1.02), 2)  # some above the price: corrected
        atacado = 0 if rng.random() < 0.6 else round(punit * 0.92, 2)
        menor_atacado = 0 if atacado == 0 else round(atacado * rng.uniform(0.9, 1.01), 2)
        section = rng.randint(1, n_sections + 1)  # a few without a section row
        descricao = f"{rng.choice(WORDS)} {rng.choice(LAST)} {p:05d}"
        t["cadprod"].row(
            p, descricao, rng.choice(UNITS), section, rng.randint(1, n_brands),
            f"REF{p:06d}", digits(rng, 8), f"{rng.uniform(-5, 1500):.3f}", money(punit),
            money(menor), money(atacado), money(menor_atacado), rng.choice([6, 12, 24, None]),
            rng.choice(["INTEIRO", "FRACAO", None]), "S" if rng.random() < 0.95 else "N",
            "S" if rng.random() < 0.05 else "N",
            rng.choice(["N"] * 18 + ["S", None]),
            f"{d(-rng.randint(1, 2000))} {rng.randint(0, 23):02d}:{rng.randint(0, 59):02d}:00")
        products.append((p, punit))

    for f, (desc, minimo, desconto, acrescimo) in enumerate(
            [("À Vista", 0, 2, None), ("7 Dias", 50, None, None), ("14 Dias", 100, None, 1),
             ("21 Dias", 150, None, 1.5), ("28 Dias", 200, None, 2), ("30/60", 300, None, 2.5),
             ("30/60/90", 500, None, 3), ("Antecipado", 0, 3.5, None), ("Cheque 30", 100, 0, 0),
             ("Boleto 45", 400, None, 4)], start=1):
        t["cadformapagamento"].row(f, desc, minimo, desconto, acrescimo)
    for m, (moeda, tipo, envia) in enumerate(
            [("Dinheiro", "DI", "S"), ("Boleto Bancário", "BO", "S"), ("Pix", "PX", "S"),
             ("Cartão de Crédito", "CC", "S"), ("Vale", "VB", "S"), ("Cheque Pré", "CP", "S"),
             ("Promissória", "PO", "S"), ("Depósito", "DE", "N")], start=1):
        t["cadmoeda"].row(m, moeda, tipo, envia)

    tables = [(1, "Tabela Varejo", "1", 0, 5), (2, "Tabela Atacado", "1", 0, 8),
              (3, "Tabela Interior +5%", "1", 5, None), (4, "Tabela Promocional -3%", "1", -3, 2),
              (5, "Tabela Antiga", "0", 0, 0)]
    for code, desc, ativo, variacao, maxdesc in tables:
        t["cadtabprecos"].row(code, desc, ativo, "S", variacao, maxdesc)
    item_id = 0
    for code in (1, 2):
        for p, punit in products:
            if rng.random() < 0.1:
                continue
            item_id += 1
            preco = 0 if rng.random() < 0.02 else round(punit * (1 if code == 1 else 0.93), 2)
            t["tabprecositens"].row(item_id, code, p, money(preco), money(preco * 0.95))

    promoted = rng.sample(products, 200 * scale + 200 * scale)
    for k in range(20):
        current = k < 10
        start = d(-rng.randint(0, 10)) if current else d(-rng.randint(40, 60))
        end = d(rng.randint(0, 10)) if current else d(-rng.randint(20, 39))
        t["cadpromocao"].row(k + 1, f"Promoção {k + 1}", start, end)
    per_promotion = len(promoted) // 20
    for i, (p, punit) in enumerate(promoted):
        t["cadpromocaoitens"].row(i // per_promotion + 1, p, money(punit * 0.9))

    for m, motivo in enumerate(["Cliente fechado", "Sem dinheiro", "Estoque alto",
                                "Comprou do concorrente", "Responsável ausente",
                                "Cliente não atendeu", "Pediu visita amanhã", "Mudou de endereço",
                                "Inadimplente", "Outros"], start=1):
        t["cadmotivos"].row(m, motivo)

    routes = []
    for s in sellers:
        for k in (1, 2):
            route = len(routes) + 1
            t["cadrotavenda"].row(route, s, f"Rota {rng.choice(LAST)} {k}", "S" if k == 1 else "N")
            routes.append((route, s))
    for c in range(1, n_customers + 1):
        route, seller = routes[(c * 7) % len(routes)]
        t["clienterota"].row(c, route, c, c % 50 + 1, seller, "S" if c % 9 else "N")

    for r in range(n_receivables):
        codrec, parcela = r // 3 + 1, r % 3 + 1
        issued = -rng.randint(0, 120)
        paid = rng.random() < 0.6
        t["contasreceber"].row(codrec, parcela, rng.randint(1, n_customers), d(issued),
                               d(issued + 30 * parcela), rng.randint(1, 8),
                               money(rng.uniform(10, 3000)),
                               d(issued + rng.randint(1, 60)) if paid else None)

    # Orders: items spread over the orders, totals from their items.
    item_orders = sorted(rng.randint(1, n_orders) for _ in range(n_items))
    items_of = {}
    for o in item_orders:
        items_of[o] = items_of.get(o, 0) + 1
    coditem = 0
    for o in range(1, n_orders + 1):
        day = -rng.randint(0, 15)
        seller = rng.choice(sellers)
        customer = rng.randint(1, n_customers)
        lines = []
        for _ in range(items_of.get(o, 0)):
            p, punit = rng.choice(products)
            qt = rng.choice([1, 2, 3, 6, 12, 2.5])
            price = round(punit * rng.uniform(0.9, 1.05), 2)
            lines.append((p, qt, price, punit))
        total = round(sum(qt * price for _, qt, price, _ in lines), 2)
        tablet = rng.random() < 0.7
        t["pedido"].row(o, f"{rng.randint(10 ** 8, 10 ** 9)}" if tablet else None, d(day),
                        f"{rng.randint(7, 18):02d}:{rng.randint(0, 59):02d}:{rng.randint(0, 59):02d}",
                        d(day) if rng.random() < 0.8 else None, customer, seller,
                        None if rng.random() < 0.3 else rng.randint(1, 4), rng.randint(1, 3),
                        rng.randint(1, 10), rng.choice("EEEEEEBTAO"),
                        "S" if rng.random() < 0.95 else "N", len(lines), money(total),
                        money(total), None if rng.random() < 0.8 else "Entregar à tarde")
        for p, qt, price, punit in lines:
            coditem += 1
            t["pedidoitens"].row(coditem, o, p, customer, seller, d(day), qt, money(price),
                                 money(punit), money(qt * price))
    for k in range(n_deleted):
        t["pedidoexcluido"].row(100000 + k, rng.choice(sellers))

    for table in t.values():
        table.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--out", required=True)
    ap.add_argument("--today", default=dt.date.today().isoformat())
    args = ap.parse_args()
    generate(args.scale, args.out, dt.date.fromisoformat(args.today))


if __name__ == "__main__":
    main()
