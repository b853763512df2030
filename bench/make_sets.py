#!/usr/bin/env python3
"""Writes the problem-set files of bench/sets/ that the run comparison and the
whole-process figures use. Fixed seeds: running it again gives the same files.

  python3 bench/make_sets.py bench/sets
"""
import math
import random
import sys
from pathlib import Path


def asc_lines(names, types, seasonality, year, period, history, future, forecasts):
    """The problem-set file's lines: objectives, properties, names, types, values."""
    n = len(names)
    nob = len(history[0])
    nfuture = len(future[0]) if future else 0
    lines = ["0", "0", "0", str(n), str(seasonality), str(year), str(period), str(nob), str(nfuture), "0",
             str(forecasts)]
    lines += names
    lines += [str(t) for t in types]
    for series in history:
        lines += [f"{v:.4f}" for v in series]
    for series in future:
        lines += [f"{v:.4f}" for v in series]
    return lines


def random_walks(rng, count, length, start=50.0):
    walks = []
    for _ in range(count):
        x = [start]
        for _ in range(length - 1):
            x.append(x[-1] + rng.gauss(0.0, 1.0))
        walks.append(x)
    return walks


def causal(rng, inputs, nob, forecasts):
    """y = 20 + sum b_i x_i + AR(1) noise; the inputs are random walks with their futures."""
    x = random_walks(rng, inputs, nob + forecasts)
    weights = [0.5 - 0.7 * (i % 3) / 2.0 for i in range(inputs)]
    y, noise = [], 0.0
    for t in range(nob):
        noise = 0.6 * noise + rng.gauss(0.0, 1.0)
        y.append(20.0 + sum(w * s[t] for w, s in zip(weights, x)) + noise)
    names = [f"X{i + 1}" for i in range(inputs)] + ["Y"]
    return asc_lines(names, [1] * inputs + [0], 12, 2000, 1, [s[:nob] for s in x] + [y],
                     [s[nob:] for s in x], forecasts)


def seasonal(rng, nob, period=12, forecasts=12):
    """Monthly-like seasonal ARIMA-flavoured series around 500."""
    y, level = [], 500.0
    for t in range(nob):
        level += rng.gauss(0.0, 0.5)
        y.append(level + 20.0 * math.sin(2.0 * math.pi * t / period) + rng.gauss(0.0, 3.0))
    return asc_lines(["SEASONAL"], [0], period, 1900, 1, [y], [], forecasts)


def interventions(rng, nob=3000):
    """White noise around 100 with many pulses and a few level shifts."""
    y, level = [], 100.0
    for t in range(nob):
        if t % 600 == 300:
            level += 8.0
        v = level + rng.gauss(0.0, 1.0)
        if t % 97 == 13:
            v += 9.0 if (t // 97) % 2 == 0 else -9.0
        y.append(v)
    return asc_lines(["SHOCKS"], [0], 1, 1, 1, [y], [], 12)


def daily(rng, nob=730):
    """Two years of days with a weekly pattern."""
    week = [0.0, 4.0, 5.0, 5.5, 6.0, 9.0, -12.0]
    y = [200.0 + week[t % 7] + 0.01 * t + rng.gauss(0.0, 2.0) for t in range(nob)]
    return asc_lines(["VISITS"], [0], 7, 1, 1, [y], [], 14)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "bench/sets")
    out.mkdir(parents=True, exist_ok=True)
    sets = {
        "CAUSAL3.ASC": causal(random.Random(35003), 3, 120, 12),
        "SHOCKS3K.ASC": interventions(random.Random(35300)),
        "DAILY.ASC": daily(random.Random(35007)),
        "SEAS2K.ASC": seasonal(random.Random(35020), 2000),
        "SEAS5K.ASC": seasonal(random.Random(35050), 5000),
        # the longest a problem set holds with 12 forecasts
        "SEAS9988.ASC": seasonal(random.Random(35099), 9988),
    }
    for inputs in (0, 3, 10, 30):
        sets[f"INPUTS{inputs:02d}.ASC"] = causal(random.Random(35200 + inputs), inputs, 200, 12)
    for name, lines in sets.items():
        (out / name).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
