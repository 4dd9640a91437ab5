"""Writes the folders of an earlier installation for the import tests:
make_legacy.py [FOLDER]   (default: tests/fixtures/legacy beside this script's folder).

FOLDER/            the tables of an earlier installation (cp1252), its card file CARTAO.DBF
                   (cp850, with a memo field and so a .DBT, a deleted card and a card whose
                   day file is absent) and the day files CA000010.DBF (62 rows from 01/03/2009,
                   fixed last-change time) and CA000011.DBF (an older layout: pairs 1-5 only)
FOLDER/lower/      the same files with lower-case names
FOLDER/reduced/    a card file of a reduced layout (no notation, columns or limits)
FOLDER/patched/    ADVOGADO.DBF counting 1000 records, CARTAO.DBF with a header length past
                   the end of the file
FOLDER/truncated/  ADVOGADO.DBF whose last record is cut short"""
import datetime
import os
import shutil
import struct
import sys

import dbf

D = datetime.date
CA10_TIME = datetime.datetime(2010, 6, 15, 14, 30).timestamp()


def table(folder, name, spec, rows, codepage="cp1252", deleted=()):
    path = os.path.join(folder, name)
    t = dbf.Table(path, spec, codepage=codepage, dbf_type="db3")
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    for i in deleted:
        dbf.delete(t[i])
    t.close()
    return path


CARD_SPEC = ("inclusao D; protocolo N(6,0); nr C(30); junta C(30); empresa C(70); empregado C(70); "
             "cidade N(5,0); colunas N(3,0); dtinicio D; dtfinal D; excsemanal C(5); domingo C(5); "
             "segunda C(5); terca C(5); quarta C(5); quinta C(5); sexta C(5); sabado C(5); "
             "prorroga C(1); decimal C(1); ativo L; obs M")
LIMITS = ("44:00", "00:00", "08:00", "08:00", "08:00", "08:00", "08:00", "04:00")


def card(protocolo, nr, empregado, dtinicio, dtfinal, colunas=3, decimal="H", prorroga="N"):
    return ((D(2009, 1, 5), protocolo, nr, "1a VARA", "EMPRESA ANTIGA", empregado, 0, colunas, dtinicio,
             dtfinal) + LIMITS + (prorroga, decimal, True, "observação"))


def day_fields(full=True):
    spec = "dia D; " + "; ".join("ent%d C(5)" % i for i in range(1, 11 if full else 6))
    spec += "; " + "; ".join("saida%d C(5)" % i for i in range(1, 11 if full else 6))
    if full:
        spec += ("; excdia C(5); excsem C(5); decimal C(1); folga C(1); trabalho N(5,2); adnoturno N(5,2); "
                 "hextra N(5,2); hextradia N(5,2); hextranot N(5,2); rsrdia N(5,2); diasem N(1,0); "
                 "atestado L; atestadsr L; calcular C(1)")
    return spec


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for sub in ("lower", "reduced", "patched", "truncated"):
        shutil.rmtree(os.path.join(folder, sub), ignore_errors=True)
    for n in os.listdir(folder):
        if os.path.isfile(os.path.join(folder, n)):
            os.remove(os.path.join(folder, n))

    table(folder, "PROCESSO.DBF", "protocolo N(5,0); nr C(30); junta C(30); reclam C(70); advogado C(4); calculi C(4)",
          [(501, "0001234-56.2001", "2a VARA", "JOSÉ DA CONCEIÇÃO", "0012", "0007"),
           (502, "0009999-11.2002", "3a VARA", "MARIA", "0003", "  15")])
    table(folder, "AGENDA.DBF", "protocolo N(5,0); descricao C(100); dia D",
          [(501, "AUDIÊNCIA", D(2001, 5, 10))])
    table(folder, "ADVOGADO.DBF", "codigo C(4); nome C(40); oab C(10)",
          [("0003", "DR. JOÃO", "12345"), ("0012", "DRA. LÚCIA", "54321")])
    table(folder, "CALCULIS.DBF", "codigo C(4); nome C(70)", [("0003", "PERITO ÂNGELO")])
    table(folder, "FERIADO.DBF", "data D; descricao C(40); id_cidade N(5,0)", [(D(2009, 7, 9), "REVOLUÇÃO", 1)])
    table(folder, "CIDADES.DBF", "id_cidade N(5,0); cidade C(70); uf C(2)", [(1, "SÃO PAULO", "SP")])
    table(folder, "RESERE.DBF", "mes C(7); domfermen C(5)",
          [("07/97", "01:00"), ("03/98", "02:00"), ("05/2001", "03:00"), ("03/05", "04:00")])
    table(folder, "EMPRESAS.DBF", "id_empresa N(6,0); empresa C(70)", [(7, "COMÉRCIO LTDA")])
    table(folder, "RODAPE.DBF", "id_rodape N(5,0); rodape1 C(100)", [(1, "RODAPÉ ANTIGO")])
    table(folder, "EMPREGADOS.DBF", "nome C(40)", [("FULANO",)])

    # Cards 10 and 11 with their day files, 12 deleted, 13 without a day file.
    table(folder, "CARTAO.DBF", CARD_SPEC,
          [card(10, "100/2009", "JOÃO DA CONCEIÇÃO", D(2009, 3, 1), D(2009, 4, 30)),
           card(11, "110/2009", "ANTÔNIO ÇÃ", D(2009, 3, 2), D(2009, 3, 6), colunas=0, decimal=" ", prorroga="P"),
           card(12, "120/2009", "APAGADO", D(2009, 3, 1), D(2009, 3, 31)),
           card(13, "130/2009", "SEM DIAS", D(2009, 3, 1), D(2009, 3, 31))],
          codepage="cp850", deleted=(2,))

    rows = []
    for k in range(62):
        d = D(2009, 3, 1) + datetime.timedelta(days=k)
        wd = (d.isoweekday() % 7) + 1
        rows.append((d, "08:00", "13:00") + ("00:00",) * 8 + ("12:00", "17:00") + ("00:00",) * 7 + ("N",)
                    + (LIMITS[wd], "44:00", "H", "N", 8, 0, 0, 0, 0, 0, wd, False, False, "N"))
    ca10 = table(folder, "CA000010.DBF", day_fields(), rows)
    os.utime(ca10, (CA10_TIME, CA10_TIME))

    rows = []
    for k in range(5):
        d = D(2009, 3, 2) + datetime.timedelta(days=k)
        rows.append((d, "08:00", "13:00", "00:00", "00:00", "00:00", "12:00", "17:30", "00:00", "00:00", "00:00"))
    table(folder, "CA000011.DBF", day_fields(full=False), rows)

    lower = os.path.join(folder, "lower")
    os.makedirs(lower)
    for n in ("CARTAO.DBF", "CARTAO.DBT", "CA000010.DBF", "ADVOGADO.DBF"):
        shutil.copy2(os.path.join(folder, n), os.path.join(lower, n.lower()))

    reduced = os.path.join(folder, "reduced")
    os.makedirs(reduced)
    table(reduced, "CARTAO.DBF", "protocolo N(6,0); nr C(30); junta C(30); empregado C(70); dtinicio D; dtfinal D",
          [(11, "110/2009", "1a VARA", "REDUZIDO", D(2009, 3, 2), D(2009, 3, 6))], codepage="cp850")
    shutil.copy2(os.path.join(folder, "CA000011.DBF"), os.path.join(reduced, "CA000011.DBF"))

    patched = os.path.join(folder, "patched")
    os.makedirs(patched)
    for n in ("ADVOGADO.DBF", "CARTAO.DBF", "CARTAO.DBT"):
        shutil.copy2(os.path.join(folder, n), os.path.join(patched, n))
    with open(os.path.join(patched, "ADVOGADO.DBF"), "r+b") as f:
        f.seek(4)
        f.write(struct.pack("<I", 1000))
    with open(os.path.join(patched, "CARTAO.DBF"), "r+b") as f:
        size = os.path.getsize(os.path.join(patched, "CARTAO.DBF"))
        f.seek(8)
        f.write(struct.pack("<H", min(0xFFFF, size + 64)))

    truncated = os.path.join(folder, "truncated")
    os.makedirs(truncated)
    path = os.path.join(truncated, "ADVOGADO.DBF")
    shutil.copy2(os.path.join(folder, "ADVOGADO.DBF"), path)
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) - 20)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        main(sys.argv[1])
    else:
        main(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "legacy"))
