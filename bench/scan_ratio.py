"""Runs the engine's 1 000 000-row scan (bench_table) and the same scan with python3-dbfread
on the same file, and prints both times and their ratio:
    /usr/bin/python3 bench/scan_ratio.py build/bench/bench_table"""
import json
import os
import subprocess
import sys


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench_table"
    out = subprocess.run([bench, "--benchmark_filter=BM_Scan1M", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    ms = [b["real_time"] for b in json.loads(out)["benchmarks"] if b["name"].startswith("BM_Scan1M")][0]
    ours = ms / 1000.0
    here = os.path.dirname(os.path.abspath(__file__))
    line = subprocess.run(["/usr/bin/python3", os.path.join(here, "dbfread_scan.py")],
                          check=True, capture_output=True, text=True).stdout.strip()
    theirs = float(line.split("seconds=")[1])
    print("engine scan:  %.3f s" % ours)
    print("dbfread scan: %.3f s" % theirs)
    print("ratio dbfread/engine: %.1f" % (theirs / ours))


if __name__ == "__main__":
    main()
