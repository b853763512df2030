"""The tables of an M3 run: accuracy per period, per category and per lead group, the engine's
beside R's forecasts of the same series (the committed fixture) and the competition's published
sMAPE, and the runs' own counts."""
import csv
import gzip
import statistics
from pathlib import Path

import measures

HERE = Path(__file__).resolve().parent
PERIODS = ["YEARLY", "QUARTERLY", "MONTHLY", "OTHER"]
R_METHODS = ["auto.arima", "ets", "thetaf"]
# The competition's published sMAPE on the 2,702 series of the M3 file (its README).
PUBLISHED = {
    "Theta": [16.86, 8.95, 13.87, 4.40, 12.73],
    "expert system": [17.55, 9.85, 13.91, 4.48, 13.13],
    "auto Box-Jenkins": [17.83, 10.29, 14.78, 5.05, 13.74],
    "damped trend": [17.31, 9.41, 14.52, 4.59, 13.26],
    "NAIVE2": [17.88, 9.96, 16.91, 6.35, 14.76],
}
M3_SERIES = 2702


def numbers(text):
    return [float(v) for v in str(text).split()]


def fixture_of(series_file):
    return HERE / f"r-{Path(series_file).stem}.csv.gz"


def read_fixture(series_file):
    """R's forecasts per method and id: (forecasts, lower, upper)."""
    path = fixture_of(series_file)
    if not path.exists():
        return {}
    out = {}
    with gzip.open(path, "rt", newline="") as f:
        for r in csv.DictReader(line for line in f if not line.startswith("#")):
            out.setdefault(r["method"], {})[r["id"]] = (numbers(r["forecasts"]), numbers(r["lower"]),
                                                          numbers(r["upper"]))
    return out


class Scored:
    """One method's forecasts of one series, scored against the held-back values."""

    def __init__(self, s, forecasts, lower, upper, logged=False):
        h = s["horizon"]
        y = s["future"][:h]
        self.ok = len(forecasts) >= h
        self.limits = self.ok and len(lower) >= h and len(upper) >= h
        scale = measures.naive_scale(s["history"], s["frequency"])
        self.smape = measures.smape(y, forecasts[:h]) if self.ok else None
        self.mase = measures.mase(y, forecasts[:h], scale) if self.ok and scale else None
        self.msis = measures.msis(y, lower[:h], upper[:h], scale) if self.limits and scale else None
        self.hits = [measures.covered(v, lo, up) for v, lo, up in zip(y, lower, upper)] if self.limits else []
        self.suspects = measures.suspects(s["history"], forecasts[:h], lower[:h], upper[:h], logged) if self.ok else []
        self.lead_msis = {}
        self.lead_hit = {}
        if self.limits and scale:
            for name, lead in measures.lead_groups(h).items():
                k = lead - 1
                self.lead_msis[name] = measures.interval_score(y[k], lower[k], upper[k]) / scale
                self.lead_hit[name] = self.hits[k]


def mean(values):
    values = [v for v in values if v is not None]
    return sum(values) / len(values) if values else None


def cell(v, digits=2):
    if v is None:
        return ""
    return f"{v:.3g}" if abs(v) >= 1e6 else f"{v:.{digits}f}"


def markdown(head, body):
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join("---" for _ in head) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in body]
    return "\n".join(lines)


def half_of(series):
    """The half of each id by the row it holds in the series file: "odd" for rows 1, 3, 5 ..., "even" for
    rows 2, 4, 6 ... A rule of model building is kept only where neither half gets worse."""
    return {s["id"]: HALVES[i % 2] for i, s in enumerate(series)}


HALVES = ["odd", "even"]
HALF_MEASURES = [("smape", "sMAPE"), ("mase", "MASE"), ("msis", "MSIS"), ("coverage", "coverage %")]


def tables(rows, series, series_file, sampled):
    """The tables of the whole run, a summary of the engine per period on each half, then every table
    again on the odd and on the even rows of the series file."""
    halves = half_of(series)
    whole = body(rows, series, series_file, sampled)
    if len(rows) < 2:
        return whole
    parts = [whole, "# The halves (odd and even rows of the series file)\n\n" + halves_table(rows, series, halves)]
    for half in HALVES:
        members = [r for r in rows if halves[r["id"]] == half]
        if members:
            parts.append(f"# The {half} rows\n\n" + body(members, series, series_file, True))
    return "\n".join(parts)


def halves_table(rows, series, halves):
    """The engine's sMAPE, MASE, MSIS and coverage per period on the whole run and on each half."""
    by_id = {s["id"]: s for s in series}
    scored = [(r, Scored(by_id[r["id"]], numbers(r["forecasts"]), numbers(r["lower"]), numbers(r["upper"])))
              for r in rows]
    scored = [(r, sc) for r, sc in scored if sc.ok]
    head = ["period"] + [f"{label} {part}" for label in ["series"] + [m[1] for m in HALF_MEASURES]
                         for part in ["whole"] + HALVES]
    out = []
    for label in PERIODS + ["all"]:
        members = [x for x in scored if label == "all" or x[0]["period"] == label]
        if not members:
            continue
        parts = [members] + [[x for x in members if halves[x[0]["id"]] == h] for h in HALVES]
        row = [label.lower()] + [len(p) for p in parts]
        for name, _ in HALF_MEASURES:
            for p in parts:
                if name == "coverage":
                    hits = [h for x in p for h in x[1].hits]
                    row.append(cell(100.0 * sum(hits) / len(hits) if hits else None))
                else:
                    row.append(cell(mean(getattr(x[1], name) for x in p), 4))
        out.append(row)
    return markdown(head, out)


def body(rows, series, series_file, sampled):
    by_id = {s["id"]: s for s in series}
    fixture = read_fixture(series_file)
    methods = ["engine"] + [m for m in R_METHODS if m in fixture]
    runs = []  # (row, series, {method: Scored})
    for r in rows:
        s = by_id[r["id"]]
        scored = {"engine": Scored(s, numbers(r["forecasts"]), numbers(r["lower"]), numbers(r["upper"]),
                                   r["model"].startswith("LOG "))}
        for m in methods[1:]:
            if r["id"] in fixture[m]:
                scored[m] = Scored(s, *fixture[m][r["id"]])
        runs.append((r, s, scored))
    # every method is scored on the series the engine forecast
    scoredRuns = [x for x in runs if x[2]["engine"].ok]

    def groups(key, labels):
        out = [(label, [x for x in scoredRuns if key(x) == label]) for label in labels]
        return [(label, members) for label, members in out if members] + [("all", scoredRuns)]

    def measure(members, method, name):
        values = [x[2][method] for x in members if method in x[2]]
        if name == "coverage":
            hits = [h for v in values for h in v.hits]
            return 100.0 * sum(hits) / len(hits) if hits else None
        if name == "msis median":
            scores = [v.msis for v in values if v.msis is not None]
            return statistics.median(scores) if scores else None
        return mean(getattr(v, name) for v in values)

    def measure_tables(title, grouped, published=False):
        out = []
        for name, label in [("smape", "sMAPE"), ("mase", "MASE"), ("msis", "MSIS (95 %)"),
                            ("msis median", "MSIS (95 %), median over series"),
                            ("coverage", "coverage of the 95 % band, % of values")]:
            head = [title, "series"] + methods
            pub = published and name == "smape" and "m3-series" in str(series_file)
            if pub:
                head += [f"{p} (published{', all 2,702' if sampled else ''})" for p in PUBLISHED]
            body = []
            for i, (g, members) in enumerate(grouped):
                row = [g.lower(), len(members)] + [cell(measure(members, m, name)) for m in methods]
                if pub:
                    k = PERIODS.index(g) if g in PERIODS else 4
                    row += [f"{PUBLISHED[p][k]:.2f}" for p in PUBLISHED]
                body.append(row)
            out.append(f"{label}\n\n" + markdown(head, body))
        return out

    by_period = groups(lambda x: x[0]["period"], PERIODS)
    categories = sorted({x[0]["category"] for x in scoredRuns})
    by_category = groups(lambda x: x[0]["category"], categories)
    parts = [f"{len(rows)} series{' (a sample)' if sampled else ''}; every method scored on the "
             f"{len(scoredRuns)} series the engine forecast; R's figures from {fixture_of(series_file).name}"
             + ("" if fixture else " (missing: engine only)")]
    parts.append("## Runs\n\n" + run_table(runs))
    parts.append("## Per period\n\n" + "\n\n".join(measure_tables("period", by_period, published=True)))
    if len(categories) > 1:
        parts.append("## Per category\n\n" + "\n\n".join(measure_tables("category", by_category)))
    parts.append("## Per lead group\n\n" + lead_table(by_period, methods))
    parts.append("## Trimmed runs (the constancy test dropped leading observations)\n\n"
                 + trimmed_table(by_period, methods))
    if len(rows) <= 60:
        parts.append("## Per series (MASE, MSIS, coverage of the 95 % band in %)\n\n" + series_table(scoredRuns, methods))
        parts.append(summary_table(scoredRuns, methods))
    parts.append("## Checks on the engine's forecasts\n\n" + suspect_table(scoredRuns))
    failed = [x[0] for x in runs if not x[2]["engine"].ok or str(x[0]["status"]) != "0"]
    if failed:
        parts.append("## Runs with a status other than 0 or without a forecast\n\n"
                     + markdown(["id", "period", "n", "status", "forecasts", "model"],
                                [[r["id"], r["period"], r["n"], r["status"], len(numbers(r["forecasts"])),
                                  r["model"][:100]] for r in failed]))
    return "\n\n".join(parts) + "\n"


def run_table(runs):
    body = []
    for label in PERIODS + ["all"]:
        members = [x for x in runs if label == "all" or x[0]["period"] == label]
        if not members:
            continue
        seconds = [float(x[0]["seconds"]) for x in members]
        body.append([label.lower(), len(members),
                     sum(1 for x in members if str(x[0]["status"]) != "0"),
                     sum(1 for x in members if not x[2]["engine"].ok),
                     sum(1 for x in members if x[2]["engine"].ok and not x[2]["engine"].limits),
                     sum(1 for x in members if int(x[0]["bad_roots"]) > 0),
                     sum(1 for x in members if int(x[0]["first"]) > 1),
                     sum(1 for x in members if str(x[0]["dropped"]) not in ("", "0")),
                     f"{statistics.median(seconds):.3f}", f"{max(seconds):.2f}", f"{sum(seconds):.1f}"])
    return markdown(["period", "runs", "status != 0", "no forecast", "no limits",
                     "AR/MA root on or inside the unit circle", "trimmed", "dropped observations",
                     "median s", "max s", "total s"], body)


def lead_table(by_period, methods):
    body = []
    for g, members in by_period:
        for name in measures.lead_groups(8):
            row = [g.lower(), name]
            for m in methods:
                v = [x[2][m] for x in members if m in x[2] and name in x[2][m].lead_hit]
                row.append(cell(100.0 * sum(s.lead_hit[name] for s in v) / len(v) if v else None, 1))
            for m in methods:
                row.append(cell(mean(x[2][m].lead_msis.get(name) for x in members if m in x[2])))
            body.append(row)
    return markdown(["period", "lead"] + [f"coverage {m}" for m in methods] + [f"MSIS {m}" for m in methods], body)


def trimmed_table(by_period, methods):
    body = []
    for g, members in by_period:
        trimmed = [x for x in members if int(x[0]["first"]) > 1]
        whole = [x for x in members if int(x[0]["first"]) == 1]
        row = [g.lower(), len(trimmed), len(whole)]
        for part in (trimmed, whole):
            for m in methods:
                row.append(cell(mean(x[2][m].smape for x in part if m in x[2])))
        body.append(row)
    return markdown(["period", "trimmed", "untrimmed"] + [f"sMAPE {m}, trimmed" for m in methods]
                    + [f"sMAPE {m}, untrimmed" for m in methods], body)


def series_table(scoredRuns, methods):
    body = []
    for r, s, sc in scoredRuns:
        row = [r["id"], r["n"], s["horizon"]]
        row += [cell(sc[m].mase if m in sc else None, 3) for m in methods]
        row += [cell(sc[m].msis if m in sc else None) for m in methods]
        row += [cell(100.0 * sum(sc[m].hits) / len(sc[m].hits) if m in sc and sc[m].hits else None, 0)
                for m in methods]
        row.append(r["model"][:160])
        body.append(row)
    return markdown(["id", "n", "h"] + [f"MASE {m}" for m in methods] + [f"MSIS {m}" for m in methods]
                    + [f"cover {m}" for m in methods] + ["final model"], body)


def summary_table(scoredRuns, methods):
    body = []
    for m in methods:
        mases = [x[2][m].mase for x in scoredRuns if m in x[2] and x[2][m].mase is not None]
        msis = [x[2][m].msis for x in scoredRuns if m in x[2] and x[2][m].msis is not None]
        better = sum(1 for x in scoredRuns if m in x[2] and x[2]["engine"].mase is not None
                     and x[2][m].mase is not None and x[2]["engine"].mase < x[2][m].mase)
        hits = [h for x in scoredRuns if m in x[2] for h in x[2][m].hits]
        body.append([m, len(mases), cell(mean(mases), 3), cell(statistics.median(mases) if mases else None, 3),
                     cell(mean(msis)), cell(statistics.median(msis) if msis else None),
                     cell(100.0 * sum(hits) / len(hits) if hits else None, 1),
                     "" if m == "engine" else better])
    return markdown(["method", "series", "mean MASE", "median MASE", "mean MSIS", "median MSIS",
                     "coverage %", "series where the engine's MASE is lower"], body)


def suspect_table(scoredRuns):
    body = []
    for key, text in measures.SUSPECTS.items():
        ids = [x[0]["id"] for x in scoredRuns if key in x[2]["engine"].suspects]
        counts = [sum(1 for x in scoredRuns if x[0]["period"] == p and key in x[2]["engine"].suspects) for p in PERIODS]
        body.append([text] + counts + [len(ids), " ".join(ids[:40]) + (" ..." if len(ids) > 40 else "")])
    return markdown(["check"] + [p.lower() for p in PERIODS] + ["all", "series"], body)


def change_tables(rows, before, series):
    """The engine's figures of a run beside an earlier run's on the series both forecast, on the whole
    and on each half, and the series whose sMAPE moved most."""
    halves = half_of(series)
    out = [change_body(rows, before, series, "")]
    for half in HALVES:
        members = [r for r in rows if halves[r["id"]] == half]
        if members and len(members) < len(rows):
            out.append(change_body(members, before, series, f", the {half} rows"))
    return "\n\n".join(out)


def change_body(rows, before, series, title):
    by_id = {s["id"]: s for s in series}
    old = {r["id"]: r for r in before}

    def score(r):
        s = by_id[r["id"]]
        return Scored(s, numbers(r["forecasts"]), numbers(r["lower"]), numbers(r["upper"]))

    pairs = [(r, old[r["id"]], score(r), score(old[r["id"]])) for r in rows if r["id"] in old]
    pairs = [p for p in pairs if p[2].ok and p[3].ok]
    same = 0.005  # half the printed precision: the rows' rounding alone moves sMAPE less
    body = []
    for label in PERIODS + ["all"]:
        members = [p for p in pairs if label == "all" or p[0]["period"] == label]
        if not members:
            continue
        row = [label.lower(), len(members)]
        for name in ("smape", "mase", "msis"):
            row += [cell(mean(getattr(p[k], name) for p in members), 4) for k in (3, 2)]
        for k in (3, 2):
            hits = [h for p in members for h in p[k].hits]
            row.append(cell(100.0 * sum(hits) / len(hits) if hits else None))
        row += [sum(1 for p in members if p[2].smape < p[3].smape - same),
                sum(1 for p in members if p[2].smape > p[3].smape + same)]
        body.append(row)
    head = ["period", "series", "sMAPE before", "sMAPE now", "MASE before", "MASE now", "MSIS before", "MSIS now",
            "coverage before", "coverage now", "sMAPE lower now", "sMAPE higher now"]
    moved = sorted(pairs, key=lambda p: p[2].smape - p[3].smape)
    listed = moved[:15] + [p for p in moved[-15:] if p not in moved[:15]]
    detail = [[p[0]["id"], p[0]["period"], cell(p[3].smape), cell(p[2].smape), p[1]["model"][:110], p[0]["model"][:110]]
              for p in listed if abs(p[2].smape - p[3].smape) > same]
    return (f"## Against the earlier run{title}\n\n" + markdown(head, body)
            + f"\n\nThe series whose sMAPE fell or rose most{title}\n\n"
            + markdown(["id", "period", "sMAPE before", "sMAPE now", "model before", "model now"], detail))
