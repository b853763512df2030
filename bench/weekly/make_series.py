#!/usr/bin/env python3
"""Writes the weekly series of the weekly accuracy check in the layout of the M3 file, each with its
last 13 weeks held out, for bench/m3/run.py --series:

  /usr/bin/python3 bench/weekly/make_series.py OUT.csv      (Debian's python3-statsmodels for CO2)
  python3 bench/m3/run.py BUILD --series OUT.csv --out DIR   (the runs; scores per series in DIR/results.tsv)

- simulated, fixed seeds: random walks (RW), random walks with a yearly swing (SWING) and random
  walks with holiday weeks (HOLIDAY: weeks 47 and 51 of each year raised), of 57 to 3,000 values;
- the weekly CO2 series of Mauna Loa (statsmodels' datasets, weekly from March 1958; the missing
  weeks filled by linear interpolation), whole and as its last 60, 80 and 100 weeks before the
  held-out 13 (CO2).
"""
import csv
import math
import random
import sys

HORIZON = 13
LENGTHS = [57, 60, 64, 70, 75, 80, 85, 90, 95, 100, 104, 106, 120, 156, 200, 260, 520, 1000]
KINDS = ["RW", "SWING", "HOLIDAY"]


def simulated(kind, n, seed):
    r = random.Random(seed)
    level, out = 500.0, []
    for t in range(n + HORIZON):
        level += r.gauss(0.0, 5.0)
        week = t % 52
        v = level
        if kind == "SWING":
            v += 20.0 * math.sin(2.0 * math.pi * week / 52.0)
        if kind == "HOLIDAY" and week in (46, 50):
            v += 30.0
        out.append(v)
    return out


def co2():
    from statsmodels.datasets import co2 as data
    frame = data.load_pandas().data["co2"].interpolate()
    first = frame.index[0]
    return [float(v) for v in frame.values], first.year, first.isocalendar()[1]


def row(ident, category, values, year, week):
    return {"id": ident, "category": category, "period": "OTHER", "frequency": 52, "start_year": year,
            "start_period": week, "horizon": HORIZON,
            "history": " ".join(f"{v:.4f}" for v in values[:-HORIZON]),
            "future": " ".join(f"{v:.4f}" for v in values[-HORIZON:])}


def main():
    rows = []
    for k, kind in enumerate(KINDS):
        for n in LENGTHS:
            rows.append(row(f"{kind[0]}{n:04d}", kind, simulated(kind, n, 1000 * k + n), 2015, 1))
    rows.append(row("R3000", "RW", simulated("RW", 3000, 3000), 2015, 1))
    values, year, week = co2()
    rows.append(row("C2284", "CO2", values, year, week))
    for n in (60, 80, 100):
        tail = values[-(n + HORIZON):]
        start = len(values) - len(tail)
        rows.append(row(f"C{n:04d}", "CO2", tail, year + (week - 1 + start) // 52, (week - 1 + start) % 52 + 1))
    with open(sys.argv[1], "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=["id", "category", "period", "frequency", "start_year", "start_period",
                                          "horizon", "history", "future"], quoting=csv.QUOTE_NONNUMERIC)
        w.writeheader()
        w.writerows(rows)


if __name__ == "__main__":
    main()
