"""Prints a DBF file as JSON, read by dbfread: encoding, fields and every row (deleted ones
flagged). Used by the interoperability tests of the table engine."""
import datetime
import json
import sys

import dbfread


def plain(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.strftime("%Y-%m-%d")
    if isinstance(v, bytes):
        return v.decode("latin-1")
    return v


def main(path):
    t = dbfread.DBF(path, load=True, char_decode_errors="strict")
    out = {
        "encoding": t.encoding,
        "fields": [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
        "records": [{k: plain(v) for k, v in r.items()} for r in t.records],
        "deleted": len(t.deleted),
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
