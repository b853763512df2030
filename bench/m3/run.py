#!/usr/bin/env python3
"""Runs every series of a competition file through a build's engine driver (vxrun), one process and
one fresh run folder per series, several at a time, and writes one row per series and the accuracy
tables (report.py) beside R's forecasts of the same split.

  bench/m3/run.py BUILD [-j JOBS] [--sample K] [--series FILE] [--out DIR] [--keep]
  bench/m3/run.py --from DIR/results.tsv [--series FILE]     (the tables again, no runs)

--before EARLIER/results.tsv sets the engine's figures beside an earlier run's.

BUILD is a build folder (its app/vxrun runs) or the driver's path. FILE is a file of series in the
layout of m3-series.csv (default: the M3 file; bench/m3/r-series.csv holds R's series). The run uses
the engine's default rules (no rules file in the run folder), the file's horizon as the number of
forecasts and the series' own frequency and start.
"""
import argparse
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import measures  # noqa: E402
import report  # noqa: E402

M3 = Path("/work/shared/data/m3/m3-series.csv")
TIMEOUT = 300  # seconds; a run that takes longer is a hang
COLUMNS = ["id", "period", "category", "n", "status", "seconds", "forecasts", "lower", "upper", "model",
           "first", "dropped", "bad_roots"]


def read_series(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        r["frequency"] = int(r["frequency"])
        r["horizon"] = int(r["horizon"])
        r["history"] = [float(v) for v in r["history"].split()]
        r["future"] = [float(v) for v in r["future"].split()]
    return rows


def sample(rows, k):
    """k series spread over the periods in proportion to their counts, evenly spaced in file order
    within each period: the same series every time."""
    if k >= len(rows):
        return rows
    periods = {}
    for r in rows:
        periods.setdefault(r["period"], []).append(r)
    chosen = []
    for group in periods.values():
        take = max(1, round(k * len(group) / len(rows)))
        chosen += [group[int((i + 0.5) * len(group) / take)] for i in range(min(take, len(group)))]
    return sorted(chosen, key=rows.index)


def problem_set(r):
    """The problem-set file of one output series: objectives, the data properties, name, type, values."""
    head = [0, 0, 0, 1, r["frequency"], r["start_year"], r["start_period"], len(r["history"]), 0, 0, r["horizon"]]
    return "\n".join([str(v) for v in head] + [r["id"], "0"] + [repr(v) for v in r["history"]]) + "\n"


_ROW = re.compile(r"^\s*([0-9]+)\s+(\S+)(?:\s+(\S+)\s+(\S+))?\s*$")


def read_output(text):
    """The forecasts, limits and status that vxrun printed."""
    forecasts, lower, upper, status = [], [], [], None
    inside = False
    for line in text.splitlines():
        if line.startswith("forecasts:"):
            inside = line.strip() == "forecasts:"
            continue
        if line.startswith("files written:"):
            inside = False
        m = re.match(r"^status (-?[0-9]+):", line)
        if m:
            status = int(m.group(1))
        if inside:
            row = _ROW.match(line)
            if row:
                forecasts.append(float(row.group(2)))
                if row.group(3) is not None:
                    lower.append(float(row.group(3)))
                    upper.append(float(row.group(4)))
    return forecasts, lower, upper, status


def summary_observations(folder):
    """The observations the final model used, from the run's summary file (None when it is missing)."""
    try:
        fields = (folder / "SUMMARY.RSQ").read_text().split()
    except OSError:
        return None
    return int(fields[-1]) if fields and fields[-1].isdigit() else None


def run_one(driver, r, keep_root):
    folder = Path(tempfile.mkdtemp(prefix="vxm3-", dir=keep_root or "/tmp"))
    try:
        (folder / f"{r['id']}.ASC").write_text(problem_set(r))
        began = time.monotonic()
        try:
            done = subprocess.run([driver, str(folder / f"{r['id']}.ASC"), "--folder", str(folder / "run")],
                                  capture_output=True, text=True, timeout=TIMEOUT)
            output, ended = done.stdout, "none"
        except subprocess.TimeoutExpired:
            output, ended = "", "timeout"
        seconds = time.monotonic() - began
        forecasts, lower, upper, status = read_output(output)
        run = folder / "run"
        try:
            equation = measures.read_equation((run / "EQUATION.TXT").read_text(errors="replace"))
        except OSError:
            equation = measures.read_equation("")
        used = summary_observations(run)
        n = len(r["history"])
        dropped = n - used - (equation["first"] - 1) if used is not None else ""
        return {
            "id": r["id"], "period": r["period"], "category": r["category"], "n": n,
            "status": status if status is not None else ended, "seconds": f"{seconds:.3f}",
            "forecasts": " ".join(f"{v:.8g}" for v in forecasts),
            "lower": " ".join(f"{v:.8g}" for v in lower), "upper": " ".join(f"{v:.8g}" for v in upper),
            "model": equation["model"], "first": equation["first"], "dropped": dropped,
            "bad_roots": measures.bad_roots(equation),
        }
    finally:
        if not keep_root:
            shutil.rmtree(folder, ignore_errors=True)


def driver_of(build):
    path = Path(build)
    driver = path / "app" / "vxrun" if path.is_dir() else path
    if not os.access(driver, os.X_OK):
        sys.exit(f"run.py: no engine driver at {driver}")
    return str(driver.resolve())


def write_rows(path, rows):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS, delimiter="\t", lineterminator="\n")
        w.writeheader()
        w.writerows(rows)


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def tabulate(rows, series, args):
    text = report.tables(rows, series, args.series, sampled=len(rows) < len(series))
    if args.before:
        text += "\n" + report.change_tables(rows, read_rows(args.before), series) + "\n"
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build", nargs="?", help="build folder or the path of vxrun")
    ap.add_argument("-j", type=int, default=os.cpu_count(), help="runs at a time (default: the cores)")
    ap.add_argument("--sample", type=int, default=0, help="only K series, spread over the periods")
    ap.add_argument("--series", default=str(M3), help="the file of series (default: the M3 file)")
    ap.add_argument("--out", default="m3-run", help="folder for results.tsv and tables.md")
    ap.add_argument("--keep", action="store_true", help="keep every run folder in OUT/runs")
    ap.add_argument("--from", dest="results", help="tabulate an earlier results.tsv without running")
    ap.add_argument("--before", help="an earlier results.tsv to set the engine's figures beside")
    args = ap.parse_args()

    series = read_series(args.series)
    if args.results:
        print(tabulate(read_rows(args.results), series, args))
        return
    if not args.build:
        ap.error("give the build folder or the driver's path")
    driver = driver_of(args.build)
    chosen = sample(series, args.sample) if args.sample else series
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    keep_root = None
    if args.keep:
        keep_root = out / "runs"
        keep_root.mkdir(exist_ok=True)
        keep_root = str(keep_root.resolve())
        if len(keep_root) > 40:
            sys.exit(f"run.py: {keep_root} is too long for the engine's folder argument; give a shorter --out")
    began = time.monotonic()
    with ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        rows = list(pool.map(lambda r: run_one(driver, r, keep_root), chosen))
    wall = time.monotonic() - began
    write_rows(out / "results.tsv", rows)
    text = (f"{len(rows)} series through {driver}, {args.j} at a time: {wall:.1f} s\n\n"
            + tabulate(rows, series, args))
    (out / "tables.md").write_text(text)
    print(text)
    print(f"rows in {out / 'results.tsv'}, tables in {out / 'tables.md'}")


if __name__ == "__main__":
    main()
