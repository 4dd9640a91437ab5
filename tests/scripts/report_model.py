#!/usr/bin/python3
"""An independent model of the card report's hour rules, for the differential test of
tst_report_model: the hour-slot overtime splitter, the whole-minute adjustment of totals, and
the rest and break columns of articles 66, 67, 71 and 72.

Usage: report_model.py CASES.json  -> prints the results as JSON on stdout.
Standard library only.
"""
import json
import math
import sys
from decimal import Decimal, ROUND_HALF_UP

EIGHT_SEVENTHS = 1.1428571428571428


def round_half_away(v, places):
    """Half away from zero on the decimal value (binary noise removed at 9 decimals)."""
    d = Decimal(v).quantize(Decimal(1).scaleb(-9), rounding=ROUND_HALF_UP)
    return float(d.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


def leading_number(text):
    text = text.lstrip(" ")
    out, seen_point = "", False
    for ch in text:
        if ch.isdigit():
            out += ch
        elif ch == "." and not seen_point:
            seen_point = True
            out += ch
        else:
            break
    try:
        return float(out) if out not in ("", ".") else 0.0
    except ValueError:
        return 0.0


def horaxdec(t, places=3):
    return round_half_away(leading_number(t[:2]) + leading_number(t[-2:]) / 60.0, places)


def horaxdec5(t):
    return horaxdec(t, 5)


def horaval(t):
    return leading_number(t.replace(":", "."))


def snap(v):
    return round(v, 6)


def empty(t):
    return t == "00:00" or t.strip() == ""


# ---------------------------------------------------------------- hour-slot splitter

def split(case):
    card = case["card"]
    read = horaval if case["decimal"] == "D" else horaxdec
    night_start = horaxdec(card["ininoturno"])
    night_end = horaxdec(card["fimnoturno"])
    factor = 1.0 if card["reducao"] == "N" else EIGHT_SEVENTHS
    prorogation = card["prorroga"] == "P" and case["saida10"][:1] == "P"

    placed, last_exit = [], None
    for k, (e, s) in enumerate(case["pairs"][:5]):
        a, b = read(e), read(s)
        if k > 0 and a < last_exit:
            a += 24
        if a > b:
            b += 24
        last_exit = b
        placed.append((a, b))
    placed = [(a, b) for a, b in placed if b - a > 0]

    if prorogation:
        stretches = [(0.0, night_end), (night_start, math.inf)]
    else:
        stretches = [(0.0, night_end), (night_start, night_end + 24), (night_start + 24, math.inf)]

    slots = []
    for k in range(1, 51):
        lo, hi = k - 1, k
        worked = sum(max(0.0, min(b, hi) - max(a, lo)) for a, b in placed)
        night = any(s < hi and e > lo for s, e in stretches)
        slots.append((worked * factor if night else worked, night))

    rest = case["t"]
    excess = []
    for worked, night in slots:
        if rest == 0:
            excess.append((worked, night))
        elif rest > worked:
            rest -= worked
            excess.append((0.0, night))
        else:
            excess.append((worked - rest, night))
            rest = 0.0

    cap = case["c"]
    total, day, nite = 0.0, 0.0, 0.0
    for x, night in excess:
        if not total < cap:
            break
        if night:
            nite += x
        else:
            day += x
        total += x
        if total > cap:
            over = total - cap
            if night:
                nite -= over
            else:
                day -= over
            total = cap
    return [day, nite]


# ---------------------------------------------------------------- whole-minute adjustment

def ajusta(v):
    digit = abs(int(round_half_away(round_half_away(v, 2) * 100, 0))) % 10
    return v + {1: 0.006666, 6: 0.006666, 2: -0.003326, 7: -0.003326,
                3: 0.00339, 8: 0.00339, 4: -0.00667, 9: -0.00667}.get(digit, 0.0)


# ---------------------------------------------------------------- articles 66, 67, 71, 72

def last_exit(row):
    ent, sai = row["ent"], row["saida"]
    last = horaxdec(sai[0])
    past = last < horaxdec(ent[0])
    for e, s in zip(ent[1:7], sai[1:7]):
        if empty(e) and empty(s):
            continue
        entry = horaxdec(e)
        if last > entry:
            past = True
        last = horaxdec(s)
        if last < entry:
            past = True
    return last, past


def art66_67(rows, i):
    row = rows[i]
    if i == 0 or row["trabalho"] == 0 or row["folga"] == "S":
        return 0.0, 0.0
    t = horaxdec(row["ent"][0])
    before = rows[i - 1]
    a66 = a67 = 0.0
    if before["trabalho"] > 0:
        l, past = last_exit(before)
        rest = t if l == 24 else (abs(t - l) if past else (24 - l) + t)
        rest = snap(rest)
        if rest < 11:
            a66 = 11 - rest
    if before["folga"] == "S" and before["diasem"] != 8 and i >= 2:
        last = rows[i - 2]
        if last["trabalho"] > 0:
            l, past = last_exit(last)
            rest = snap((24 - l) + t if past else (24 - l) + 24 + t)
            a67 = min(35 - rest if rest < 35 else 0.0, 11.0)
    return a66, a67


def art71(row, p):
    t = row["trabalho"]
    if t == 0:
        return 0.0, 0.0
    read = horaxdec5 if row["decimal"] == "H" else horaval
    filled = [not (empty(e) and empty(s)) for e, s in zip(row["ent"], row["saida"])]
    has_break = filled[1]
    if has_break:
        b = 0.0
        for k in range(1, 5):
            if not all(filled[1:k + 1]):
                break
            x, e = read(row["saida"][k - 1]), read(row["ent"][k])
            b += e - x + 24 if e < x else e - x
        b = snap(b)
    else:
        b = 0.0 if t > 4 else p["intermin"]
    maxi = snap(b - p["intermax"]) if has_break and b > p["intermax"] else 0.0
    mini = 0.0
    fixed = p["interfixa"] == "F"
    if 4 < t <= 6:
        mini = snap(0.25 - b) if b < 0.25 else 0.0
        if fixed and 0 < mini < 0.25:
            mini = 0.25
    elif t > 6:
        mini = snap(p["intermin"] - b) if b < p["intermin"] else 0.0
        if fixed and 0 < mini < p["intermin"]:
            mini = p["intermin"]
    return mini, maxi


def art72(row, p):
    if row["folga"] == "S" or row["trabalho"] == 0 or p["intermin72"] <= 0:
        return 0.0
    blocks = math.floor(snap(row["trabalho"] / p["intermin72"]))
    return round_half_away(blocks * p["intermax72"], 2)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    p = cases["params"]
    rows = cases["rows"]
    days = []
    for i, row in enumerate(rows):
        a66, a67 = art66_67(rows, i)
        mini, maxi = art71(row, p)
        days.append([a66, a67, mini, maxi, art72(row, p)])
    out = {
        "split": [split(c) for c in cases["split"]],
        "ajusta": [ajusta(v) for v in cases["ajusta"]],
        "days": days,
    }
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
