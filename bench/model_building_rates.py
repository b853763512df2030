#!/usr/bin/env python3
"""How often whole runs of the engine trim data through the constancy test and
which power transform they choose, on simulated series whose truth is known.
Each series is run with the control file bench/lambda_rules.zmt (the default
rules, lambda values 1 and 0). Fixed seeds: the same build gives the same table.

  python3 bench/model_building_rates.py BUILD [--count N] [--jobs J]

Kinds (all positive, far from 0):
  ar1       AR(1) phi 0.6 around 100, 150 values (levels)
  dar1      (1 - B) y an AR(1) phi 0.5, 150 values from 200 (levels)
  sar2      (1 - B^12) y an AR(2) 0.5, 0.2, 144 months from 200 (levels)
  airline   the airline model, theta 0.4, Theta 0.6, 144 months from 300 (levels)
  logair    exp of the airline model on logs (sigma 0.035), 144 months (logs)

Per kind: the share of runs the constancy test trimmed, the mean number of
observations dropped, and the share that chose the log.

300 series per kind; trimmed / mean dropped / log chosen:

  kind      before                    after
  ar1        1.0 %   0.8   0.0 %      0.0 %  0.0   0.0 %
  dar1      14.7 %  11.5   0.0 %      0.0 %  0.0   0.3 %
  sar2      96.3 %  82.7   0.3 %      0.3 %  0.2   0.3 %
  airline   57.7 %  49.1   0.0 %      0.3 %  0.3   1.3 %
  logair    34.0 %  29.0   0.7 %      0.0 %  0.0  92.0 %

Before: the constancy test's global sum kept the rows a refitted regime
loses, its six splits were each tested at 1 %, and the power search never ran
with detection on. After: the same rows in every sum, Bonferroni over the
splits, the search on, and a later lambda needing a significant likelihood
gain (with the 1 % margin alone: levels kept for 92.7 %, 89.0 % and 95.7 % of
dar1, sar2 and airline).
"""
import argparse
import math
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_sets import asc_lines  # noqa: E402

RULES = Path(__file__).resolve().parent / "lambda_rules.zmt"
BURN = 60


def ar(rng, n, phi, sd=1.0):
    x = [0.0] * (n + BURN)
    for t in range(n + BURN):
        x[t] = rng.gauss(0.0, sd) + sum(p * x[t - j - 1] for j, p in enumerate(phi) if t - j - 1 >= 0)
    return x[BURN:]


def integrate(w, lag, start):
    """y with (1 - B^lag) y = w; the first lag values are start + w."""
    y = []
    for t, v in enumerate(w):
        y.append((y[t - lag] if t >= lag else start(t)) + v)
    return y


def airline(rng, n, theta, big_theta, sd, start):
    """(1 - B)(1 - B^12) y = (1 - theta B)(1 - Theta B^12) a; start(t) sets the first 13 values."""
    a = [rng.gauss(0.0, sd) for _ in range(n + BURN)]
    y = []
    for t in range(n + BURN):
        if t < 13:
            y.append(start(t - BURN))
            continue
        w = a[t] - theta * a[t - 1] - big_theta * a[t - 12] + theta * big_theta * a[t - 13]
        y.append(y[t - 1] + y[t - 12] - y[t - 13] + w)
    return y[BURN:]


def season(t, amplitude):
    return amplitude * math.sin(2.0 * math.pi * t / 12.0)


KINDS = {
    "ar1": (1, lambda rng: [100.0 + v for v in ar(rng, 150, [0.6])], 1),
    "dar1": (1, lambda rng: integrate(ar(rng, 150, [0.5]), 1, lambda t: 200.0), 1),
    "sar2": (12, lambda rng: integrate(ar(rng, 144, [0.5, 0.2]), 12, lambda t: 200.0 + season(t, 20.0)), 1),
    "airline": (12, lambda rng: airline(rng, 144, 0.4, 0.6, 2.0, lambda t: 300.0 + t + season(t, 30.0)), 1),
    "logair": (12, lambda rng: [math.exp(v) for v in
                                airline(rng, 144, 0.4, 0.6, 0.035, lambda t: math.log(200.0) + 0.01 * t + season(t, 0.15))],
               0),
}


def run_one(driver, folder, lines):
    folder.mkdir(parents=True)
    (folder / "SERIES.ASC").write_text("\n".join(lines) + "\n")
    (folder / "ENGINE.ZMT").write_text(RULES.read_text())
    (folder / "SEED.ZMT").write_text("35\n")
    subprocess.run([driver, str(folder / "SERIES.ASC"), "--folder", str(folder)], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=600)
    details = (folder / "DETAILS.HTM").read_text(errors="replace") if (folder / "DETAILS.HTM").exists() else ""
    dropped = 0
    for line in details.splitlines():
        if "THUS WE WILL DROP (DELETE) THE FIRST" in line:
            dropped += int(line[39:44])
    equation = folder / "EQUATION.CSV"
    power = 1.0
    if equation.exists():
        for line in equation.read_text(errors="replace").splitlines():
            if "Lambda Value" in line:
                power = float(line.split()[2])
    return dropped, power


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    driver = str(Path(args.build) / "app" / "vxrun")
    print(f"{'kind':8} {'truth':6} {'runs':>5} {'trimmed':>8} {'mean dropped':>13} {'log chosen':>11}")
    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(args.jobs) as pool:
        for kind, (period, make, truth) in KINDS.items():
            rng = random.Random(4500 + len(kind))
            jobs = []
            for i in range(args.count):
                y = make(rng)
                lines = asc_lines(["Y"], [0], period, 2000, 1, [y], [], 12)
                jobs.append(pool.submit(run_one, driver, Path(work) / kind / str(i), lines))
            results = [j.result() for j in jobs]
            trimmed = sum(1 for d, _ in results if d > 0)
            dropped = sum(d for d, _ in results) / len(results)
            logs = sum(1 for _, p in results if abs(p) < 1e-4)
            print(f"{kind:8} {'levels' if truth == 1 else 'logs':6} {len(results):5d} "
                  f"{100.0 * trimmed / len(results):7.1f}% {dropped:13.1f} {100.0 * logs / len(results):10.1f}%",
                  flush=True)


if __name__ == "__main__":
    main()
