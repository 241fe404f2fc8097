#!/usr/bin/env python3
"""Writes deterministic order files, as the synchroniser leaves them in the import folder,
for an ERP written by bench/generate.py. The same ERP files and scale give the same bytes.

Scale 1: 200 orders of 10 items in 20 files. Each file also carries a new customer (its
order follows it), the edit of a known customer and an order for a CNPJ the ERP does not
know (a placeholder customer); items ask for more than the stock, for products in
current promotions, and some orders are quotes or bonuses.

    bench/import_orders.py --erp DIR --out DIR [--scale 1] [--today YYYY-MM-DD]
"""
import argparse
import csv
import datetime as dt
import os
import random

ORDERS_PER_FILE = 10
ITEMS_PER_ORDER = 10


def read_table(erp, name, columns):
    """Rows of a generate.py table as dicts of the named columns (text, None for NULL)."""
    from generate import COLUMNS
    names = COLUMNS[name].split()
    rows = []
    with open(os.path.join(erp, name + ".tsv"), encoding="cp1252", newline="") as f:
        for cells in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            row = dict(zip(names, cells))
            rows.append({c: (None if row[c] == "\\N" else row[c]) for c in columns})
    return rows


def record(tag, count, values):
    fields = [tag] + [""] * (count - 1)
    for position, value in values.items():
        fields[position] = value
    return "|".join(fields) + "|"


def cnpj(rng):
    d = "".join(rng.choice("0123456789") for _ in range(14))
    return f"{d[0:2]}.{d[2:5]}.{d[5:8]}/{d[8:12]}-{d[12:14]}"


def generate(erp, out, scale, today):
    rng = random.Random(f"forcavendas-import-bench-{scale}")
    products = [(int(r["codprod"]), float(r["qtestoque"]), float(r["punit"]))
                for r in read_table(erp, "cadprod", ["codprod", "qtestoque", "punit"])]
    customers = [r for r in read_table(erp, "cadcliente", ["codcli", "cnpj", "cpf"]) if r["cnpj"]]
    sellers = [int(r["codfunc"]) for r in read_table(erp, "cadfunc", ["codfunc", "tipovendedor"])
               if r["tipovendedor"] == "V"]
    current = {r["CodPromocao"] for r in read_table(erp, "cadpromocao", ["CodPromocao", "DtFim"])
               if dt.date.fromisoformat(r["DtFim"]) >= today}
    promoted = [int(r["CodProd"]) for r in read_table(erp, "cadpromocaoitens",
                                                      ["CodPromocao", "CodProd"])
                if r["CodPromocao"] in current]
    cities = [r["id"] for r in read_table(erp, "u_nfe_municipios", ["id"])]
    by_code = {p[0]: p for p in products}
    low_stock = [p for p in products if p[1] < 5]

    os.makedirs(out, exist_ok=True)
    order_id = 7_000_000_000
    n_files = 20 * scale
    for f in range(n_files):
        lines = []
        new_cnpj = cnpj(rng)
        known = rng.choice(customers)
        seller = str(rng.choice(sellers))
        city = rng.choice(cities)
        lines.append(record("18", 38, {
            1: "0", 2: new_cnpj, 6: seller, 8: city, 10: f"Mercadinho Novo {f + 1}",
            11: f"Novo {f + 1}", 14: str(rng.randint(10 ** 8, 10 ** 9)),
            15: f"(85) 9{rng.randint(1000, 9999)}-{rng.randint(1000, 9999)}", 16: "",
            21: "Rua das Flores", 22: "Centro", 23: "60000-000", 24: "CE",
            25: "cliente cadastrado no tablet", 28: str(rng.randint(1, 999)), 29: "",
            37: str(900000 + f)}))
        lines.append(record("18", 38, {
            1: known["codcli"], 2: known["cnpj"], 6: seller, 8: city,
            10: f"Cliente Atualizado {known['codcli']}", 11: "Atualizado",
            15: f"85 3{rng.randint(100, 999)}-{rng.randint(1000, 9999)}", 21: "Av. Central",
            22: "Aldeota", 23: "60150-000", 24: "CE", 28: "10", 37: known["codcli"]}))
        for o in range(ORDERS_PER_FILE):
            order_id += 1
            if o == 0:
                codcli, tax_id = "0", new_cnpj  # the customer registered just above
            elif o == 1:
                codcli, tax_id = "0", cnpj(rng)  # not in the ERP: a placeholder
            else:
                c = rng.choice(customers)
                codcli, tax_id = c["codcli"], c["cnpj"]
            kind = rng.choice("1111111253")
            items = []
            chosen = set()
            for i in range(ITEMS_PER_ORDER):
                if i == 0:
                    p = by_code[rng.choice(promoted)]
                elif i == 1:
                    p = rng.choice(low_stock)
                else:
                    p = rng.choice(products)
                while p[0] in chosen:
                    p = rng.choice(products)
                chosen.add(p[0])
                qt = rng.choice([1, 2, 3, 6, 12, 2.5]) if i != 1 else max(6, int(p[1]) + 6)
                price = round(p[2] * rng.uniform(0.9, 1.05), 2)
                discount = rng.choice([0, 0, 0, 2, 5, 10])
                items.append((p[0], qt, price, discount))
            total = round(sum(qt * price * (1 - d / 100) for _, qt, price, d in items), 2)
            day = today - dt.timedelta(days=rng.randint(0, 2))
            stamp = f"{day.isoformat()} {rng.randint(7, 18):02d}:{rng.randint(0, 59):02d}:" \
                    f"{rng.randint(0, 59):02d}"
            lines.append(record("16", 30, {
                1: str(order_id), 3: str(rng.randint(1, 3)), 4: str(rng.randint(1, 10)), 6: "1",
                7: codcli, 8: tax_id, 9: str(rng.randint(1, 4)), 10: seller,
                12: str(order_id - 7_000_000_000), 15: stamp, 16: f"{total:.2f}",
                17: f"{total:.2f}", 18: str(len(items)),
                21: rng.choice(["", "entregar pela manhã", "ligar antes #2"]), 25: kind,
                28: f"-3.{rng.randint(700000, 799999)}", 29: f"-38.{rng.randint(500000, 599999)}"}))
            for codprod, qt, price, discount in items:
                line = round(qt * price * (1 - discount / 100), 2)
                lines.append(record("17", 10, {
                    1: str(order_id), 2: str(codprod), 4: str(discount), 6: f"{line:.2f}",
                    7: f"{price:.2f}", 8: f"{price:.2f}", 9: f"{qt:g}"}))
        lines.append("|FIM|")
        name = f"pedidos_{f + 1:03d}.txt"
        with open(os.path.join(out, name), "wb") as fh:
            fh.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    return n_files * ORDERS_PER_FILE, n_files * ORDERS_PER_FILE * ITEMS_PER_ORDER


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--erp", required=True, help="folder of generate.py's table files")
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--today", default=dt.date.today().isoformat())
    args = ap.parse_args()
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    orders, items = generate(args.erp, args.out, args.scale, dt.date.fromisoformat(args.today))
    print(f"{orders} orders, {items} items")


if __name__ == "__main__":
    main()
