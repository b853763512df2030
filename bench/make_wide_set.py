#!/usr/bin/env python3
"""Writes a wide problem set: a monthly output with many causal inputs (random
walks with their futures) and many values, for the run folder's disk budget.
Too large to keep in the checkout; a fixed seed gives the same file each time.

  python3 bench/make_wide_set.py OUT.ASC [INPUTS [VALUES]]     (149 and 1000)
"""
import random
import sys
from pathlib import Path

from make_sets import causal

if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    inputs = int(sys.argv[2]) if len(sys.argv) > 2 else 149
    values = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    Path(sys.argv[1]).write_text("\n".join(causal(random.Random(35149), inputs, values, 12)) + "\n")
