#!/usr/bin/env python3
"""The cpu time the engine takes on every series of a competition file beside R's auto.arima and
ets in process (time-r.R's output): the sums per period and their ratios.

  bench/m3/cost.py BUILD R_TIMES.csv [-j JOBS] [--series FILE]

Each series runs as run.py runs it (a fresh folder and process, the default rules); its time is the
whole process's user and system cpu, start-up included, so the ratios are the engine's worst case.
"""
import argparse
import csv
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run  # noqa: E402

PERIODS = ["YEARLY", "QUARTERLY", "MONTHLY", "OTHER"]


def engine_cpu(driver, r, scratch):
    """The user and system cpu seconds of one whole run of the driver on the series."""
    with tempfile.TemporaryDirectory(dir=scratch) as d:
        folder = Path(d)
        (folder / "run").mkdir()
        problem = folder / f"{r['id']}.ASC"
        problem.write_text(run.problem_set(r))
        child = subprocess.Popen([driver, str(problem), "--folder", str(folder / "run")],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        return usage.ru_utime + usage.ru_stime


def r_sums(path, periods):
    sums = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(line for line in f if not line.startswith("#")):
            key = (row["method"], periods[row["id"]])
            sums[key] = sums.get(key, 0.0) + float(row["seconds"])
    return sums


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("r_times")
    ap.add_argument("-j", "--jobs", type=int, default=4)
    ap.add_argument("--series", default=str(run.M3))
    a = ap.parse_args()
    driver = run.driver_of(a.build)
    series = run.read_series(a.series)
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(a.jobs) as pool:
        seconds = list(pool.map(lambda r: engine_cpu(driver, r, scratch), series))
    engine = {}
    for r, s in zip(series, seconds):
        engine[r["period"]] = engine.get(r["period"], 0.0) + s
    theirs = r_sums(a.r_times, {r["id"]: r["period"] for r in series})
    print("| period | engine s | auto.arima s | ets s | engine / auto.arima | engine / ets |")
    print("|---|---|---|---|---|---|")
    for p in PERIODS + ["all"]:
        mine = sum(engine.values()) if p == "all" else engine.get(p, 0.0)
        aa = sum(v for (m, q), v in theirs.items() if m == "auto.arima" and p in (q, "all"))
        ets = sum(v for (m, q), v in theirs.items() if m == "ets" and p in (q, "all"))
        print(f"| {p.lower()} | {mine:.1f} | {aa:.1f} | {ets:.1f} | {mine / aa:.3f} | {mine / ets:.3f} |")


if __name__ == "__main__":
    main()
