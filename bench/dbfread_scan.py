"""Scans the benchmark's 1 000 000-row file with python3-dbfread, decoding every field of every
row, and prints the seconds it took: dbfread_scan.py [PATH]. Run bench_table first, which
leaves the file at $ZP_BENCH_DIR/SCAN1M.DBF (default /tmp/zepran-bench)."""
import os
import sys
import tempfile
import time

import dbfread


def default_path():
    d = os.environ.get("ZP_BENCH_DIR") or os.path.join(tempfile.gettempdir(), "zepran-bench")
    return os.path.join(d, "SCAN1M.DBF")


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else default_path()
    start = time.perf_counter()
    rows = 0
    for record in dbfread.DBF(path, load=False):
        for _ in record.values():
            pass
        rows += 1
    elapsed = time.perf_counter() - start
    print("rows=%d seconds=%.3f" % (rows, elapsed))


if __name__ == "__main__":
    main()
