"""Writes a dBase III table with python-dbf for the interoperability tests of the table
engine: dbf_write.py PATH CODEPAGE. The rows hold accented text, numbers, dates, logicals, one
deleted row and (when asked with a third argument "memo") a memo field the engine must skip."""
import datetime
import sys

import dbf


def main(path, codepage, memo=False):
    spec = "nome C(20); valor N(8,2); qtd N(5,0); dia D; ativo L"
    if memo:
        spec += "; obs M"
    t = dbf.Table(path, spec, dbf_type="db3", codepage=codepage)
    t.open(dbf.READ_WRITE)
    rows = [
        ("AÇÃO É ÚTIL", 1234.5, 7, datetime.date(2021, 3, 1), True),
        ("çãõáéíóúâêô", -0.25, 0, None, False),
        ("APAGADO", 1, 1, datetime.date(1999, 12, 31), True),
        ("Último", 99999.99, 99999, datetime.date(2000, 2, 29), None),
    ]
    for r in rows:
        rec = r + ("memo texto",) if memo else r
        t.append(rec)
    dbf.delete(t[2])
    t.close()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], len(sys.argv) > 3 and sys.argv[3] == "memo")
