"""Accuracy of one series' forecasts against its held-back values, and what
the engine's model equation says about its final model.

The scaled measures divide by the in-sample mean absolute error of the
seasonal naive forecast (lag = frequency, lag 1 for frequency 1), as the M4
competition scored MASE and MSIS.
"""
import cmath
import math
import re

ALPHA = 0.05  # the 95 % band


def smape(actual, forecast):
    """Mean of 200 |y - f| / (|y| + |f|) over the horizon; a term with y = f = 0 counts 0."""
    terms = [0.0 if y == f == 0 else 200.0 * abs(y - f) / (abs(y) + abs(f)) for y, f in zip(actual, forecast)]
    return sum(terms) / len(terms)


def naive_scale(history, frequency):
    """In-sample mean absolute error of the seasonal naive forecast; None when it cannot be formed or is 0."""
    lag = max(1, frequency)
    errors = [abs(history[t] - history[t - lag]) for t in range(lag, len(history))]
    if not errors:
        return None
    scale = sum(errors) / len(errors)
    return scale if scale > 0 else None


def mase(actual, forecast, scale):
    return sum(abs(y - f) for y, f in zip(actual, forecast)) / len(actual) / scale


def interval_score(y, lower, upper, alpha=ALPHA):
    """The interval score of one value: the width plus 2/alpha times the distance outside the band."""
    return (upper - lower) + 2.0 / alpha * (max(0.0, lower - y) + max(0.0, y - upper))


def msis(actual, lower, upper, scale, alpha=ALPHA):
    scores = [interval_score(y, lo, up, alpha) for y, lo, up in zip(actual, lower, upper)]
    return sum(scores) / len(scores) / scale


def covered(y, lower, upper):
    return lower <= y <= upper


def lead_groups(horizon):
    """The leads (from 1) reported on their own: the first, the middle and the last."""
    return {"lead 1": 1, "middle": (horizon + 1) // 2, "last": horizon}


# What makes a forecast plainly wrong, by the name the tables give it.
SUSPECTS = {
    "limits": "the 95 % limits do not contain the forecast",
    "negative": "a negative forecast of a positive series",
    "outside": "a forecast beyond the history's range by more than the range",
    "jump": "the first forecast more than 6 mean one-step changes away from the last value",
    "wide": "a band wider than 10 times the history's range",
    "narrows": "the band narrows by more than 5 % from one lead to the next",
    "lopsided": "at lead 1 the upper distance over the lower outside 0.8 - 1.25 (model in levels)",
}


def suspects(history, forecasts, lower, upper, logged=False):
    """The keys of SUSPECTS that one run's forecasts show; a band of a model in logs is not
    expected to be symmetric."""
    low, high = min(history), max(history)
    span = high - low
    steps = [abs(history[t] - history[t - 1]) for t in range(1, len(history))]
    step = sum(steps) / len(steps) if steps else 0.0
    found = []
    if any(not lo <= f <= up for f, lo, up in zip(forecasts, lower, upper)):
        found.append("limits")
    if low > 0 and min(forecasts) < 0:
        found.append("negative")
    if any(f < low - span or f > high + span for f in forecasts):
        found.append("outside")
    if abs(forecasts[0] - history[-1]) > 6 * step:
        found.append("jump")
    widths = [up - lo for lo, up in zip(lower, upper)]
    if any(w > 10 * span for w in widths):
        found.append("wide")
    if any(b < 0.95 * a for a, b in zip(widths, widths[1:])):
        found.append("narrows")
    if lower and not logged:
        below, above = forecasts[0] - lower[0], upper[0] - forecasts[0]
        if below <= 0 or not 0.8 <= above / below <= 1.25:
            found.append("lopsided")
    return found


# ---- the model equation -------------------------------------------------------

_TERM = re.compile(r"([+-])\s*([0-9.]+(?:[ED][+-]?[0-9]+)?)B\*\*\s*([0-9]+)")
_GROUP = re.compile(r"\[((?:\([^()\[\]]*\))+)\](\*\*-1)?")
_FACTOR = re.compile(r"\(([^()]*)\)")
_TRIM = re.compile(r"SIGNIFICANT CHANGE IN PARAMETERS WAS FOUND AT PERIOD\s*:\s*([0-9]+)")


def factor_polynomial(text):
    """Coefficients c[0..p] of the factor '1 - 0.5B** 1 + 0.2B** 12' (c[0] = 1); None for one without B."""
    terms = _TERM.findall(text)
    if not terms or not text.lstrip().startswith("1"):
        return None
    degree = max(int(lag) for _, _, lag in terms)
    c = [0.0] * (degree + 1)
    c[0] = 1.0
    for sign, magnitude, lag in terms:
        c[int(lag)] += (-1.0 if sign == "-" else 1.0) * float(magnitude.replace("D", "E"))
    return c


def polynomial_roots(c):
    """Roots of c[0] + c[1] z + ... + c[p] z^p (c[p] != 0 after trailing zeros are cut): Durand-Kerner
    iterations on the monic form, then Newton steps on each root."""
    c = list(c)
    while c and c[-1] == 0:
        c.pop()
    p = len(c) - 1
    if p < 1:
        return []
    if p == 1:
        return [complex(-c[0] / c[1])]
    monic = [a / c[-1] for a in c]

    def value(z):
        v = 0j
        for a in reversed(monic):
            v = v * z + a
        return v

    def slope(z):
        v = 0j
        for k in range(p, 0, -1):
            v = v * z + k * monic[k]
        return v

    radius = 1.0 + max(abs(a) for a in monic[:-1])
    z = [radius * cmath.exp(2j * math.pi * (k + 0.25) / p) for k in range(p)]
    for _ in range(500):
        moved = 0.0
        for i in range(p):
            denominator = 1 + 0j
            for j in range(p):
                if j != i:
                    denominator *= z[i] - z[j]
            step = value(z[i]) / denominator if denominator != 0 else 0j
            z[i] -= step
            moved = max(moved, abs(step))
        if moved < 1e-14 * radius:
            break
    for i in range(p):
        for _ in range(3):
            d = slope(z[i])
            if d != 0:
                z[i] -= value(z[i]) / d
    return z


def roots_on_or_inside(c, tolerance=1e-7):
    """How many roots of the factor lie on or inside the unit circle."""
    return sum(1 for r in polynomial_roots(c) if abs(r) <= 1.0 + tolerance)


def read_equation(text):
    """What the model equation file says: the model in one line, the observation the constancy test
    started the model at (1 when it trimmed nothing), the stated differences, the AR and MA factors."""
    lines = text.splitlines()
    start = next((i for i, l in enumerate(lines) if l.startswith("MODELLING OUTPUT SERIES:")), None)
    trim = _TRIM.search(text)
    body = [l.strip() for l in lines[start + 1:]] if start is not None else []
    one_line = " ".join(" ".join(l.split()) for l in body if l)
    log = "LOGARITHMIC TRANSFORMATION" in text
    ar, ma, differences = [], [], []
    if "[A(T)]" in one_line:
        left, _, right = one_line.partition(" = ")
        differences = [int(lag) for lag in re.findall(r"\(1-B\*\*([0-9]+)\)", left)]
        # the noise starts on the first line beginning with "+" after the last input's line; without
        # inputs it follows the constant
        inputs = [i for i, l in enumerate(body) if l.startswith("+[X")]
        if inputs:
            rest = body[inputs[-1] + 1:]
            first = next((i for i, l in enumerate(rest) if l.startswith("+")), len(rest))
            noise = " ".join(rest[first:])
        else:
            noise = right
        noise = noise[: noise.rfind("[A(T)]")]
        for group, inverse in _GROUP.findall(noise):
            for f in _FACTOR.findall(group):
                c = factor_polynomial(f)
                if c is not None:
                    (ar if inverse else ma).append(c)
    return {
        "model": ("LOG " if log else "") + one_line,
        "first": int(trim.group(1)) if trim else 1,
        "differences": differences,
        "ar": ar,
        "ma": ma,
    }


def bad_roots(equation):
    """AR and MA roots of the final model on or inside the unit circle; the stated differences are not in
    these factors."""
    return sum(roots_on_or_inside(c) for c in equation["ar"] + equation["ma"])
