# Reads a delimited text file with Python's csv module (code page 1252) and prints each
# record's fields as JSON lines, so that the test compares them field by field.
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="cp1252") as f:
    for rec in csv.reader(f):
        sys.stdout.write(json.dumps(rec) + "\n")
