"""The accuracy measures against hand-computed values and the reading of model equations as the
engine writes them.  Run: python3 -m unittest discover bench/m3"""
import unittest

import measures

# Model equation files of whole runs (default rules): a differenced AR(1) with interventions, a
# seasonal AR with an MA(3) wrapped over two lines, both differences without inputs, a trimmed run
# without ARMA factors, an AR(2) with a root inside the circle.
AIRMILES = """ 
 VELTRIX
 MODEL EQUATION
 

MODELLING OUTPUT SERIES:AIRMIL16

[(1-B**1)]Y(T) = -2641.4                                AIRMIL16
                 +[X1(T)][(1-B**1)][(+  1918.2    )]   :LEVEL SHIFT    1946
                 +[X2(T)][(1-B**1)][(+  559.43    )]   :PULSE          1951
                +     [(1- 1.0549B** 1)]**-1  [A(T)]
"""
MDEATHS = """MODELLING OUTPUT SERIES:MDEATHS

[(1-B**12)]Y(T) = -66.785                                MDEATHS
                  +[X1(T)][(1-B**12)][(+  469.69    )]   :PULSE          1976/  2    26
                 +     [(1+ 0.798B** 12)]**-1 [(1+ 0.903B** 1
                  - 0.704B** 2- 0.369B** 3)] [A(T)]
"""
CO2 = """MODELLING OUTPUT SERIES:CO2

[(1-B**1)][(1-B**12)]Y(T) = 0.15116E-02  +     [(1+ 0.341B** 1
                            + 0.106B** 2+ 0.102B** 3)]**-1
                            [(1- 0.802B** 12)] [A(T)]
"""
TRIMMED = """ MODEL EQUATION
 
                A SIGNIFICANT CHANGE IN PARAMETERS WAS FOUND AT PERIOD :   20
                           LOGARITHMIC TRANSFORMATION

MODELLING OUTPUT SERIES:N0660

Y(T)**0. =  1370.7                                N0660
       +[X1(T)][(+ 51.0685)]            TIME
       +[X2(T)][(- 62.6417)]            :LEVEL SHIFT    1990/  3    27
      +                    +   [A(T)]
"""
USPOP = """MODELLING OUTPUT SERIES:USPOP

Y(T) = -12.428                                USPOP
       +[X1(T)][(+ 1.2559)]                               :LEVEL SHIFT    1797
       +[X2(T)][(- 0.344)]                                :PULSE          1795
      +     [(1- 2.0595B** 1+ 1.0263B** 2)]**-1  [A(T)]
"""


class Accuracy(unittest.TestCase):
    def test_smape(self):
        # 200*10/210 and 200*20/380
        self.assertAlmostEqual(measures.smape([100, 200], [110, 180]), (2000 / 210 + 4000 / 380) / 2)
        self.assertEqual(measures.smape([0, 5], [0, 5]), 0.0)

    def test_naive_scale(self):
        cases = [([1, 3, 2, 6], 1, 7 / 3),          # |2|, |-1|, |4|
                 ([1, 2, 3, 4, 2, 5], 4, 2.0),      # |2-1|, |5-2| at lag 4
                 ([4, 4, 4], 1, None),              # no error to scale by
                 ([1, 2, 3], 12, None)]             # too short for the lag
        for history, frequency, scale in cases:
            with self.subTest(history=history, frequency=frequency):
                got = measures.naive_scale(history, frequency)
                self.assertEqual(got is None, scale is None)
                if scale is not None:
                    self.assertAlmostEqual(got, scale)

    def test_mase(self):
        self.assertAlmostEqual(measures.mase([10, 12], [11, 10], 2.0), 0.75)

    def test_msis_penalises_values_outside_the_band(self):
        # widths 4, 7, 4; 20 below by nothing, above by 5; 0 below by 2; 2/alpha = 40
        y, lower, upper = [10, 20, 0], [8, 8, 2], [12, 15, 6]
        self.assertAlmostEqual(measures.msis(y, lower, upper, 2.0), (4 + 7 + 40 * 5 + 4 + 40 * 2) / 3 / 2)
        self.assertEqual([measures.covered(*v) for v in zip(y, lower, upper)], [True, False, False])

    def test_lead_groups(self):
        self.assertEqual(measures.lead_groups(18), {"lead 1": 1, "middle": 9, "last": 18})
        self.assertEqual(measures.lead_groups(6), {"lead 1": 1, "middle": 3, "last": 6})

    def test_suspects(self):
        history = [10, 11, 12, 13, 14]
        cases = [([14.5, 15], [13, 13], [16, 17], False, []),
                 ([14.5, 15], [15, 13], [16, 17], False, ["limits", "lopsided"]),
                 ([-1, 15], [-3, 13], [1, 17], False, ["negative", "outside", "jump"]),
                 ([14.5, 15], [13, -30], [16, 17], False, ["wide"]),
                 ([14.5, 15], [13, 13.5], [16, 16.3], False, ["narrows"]),     # width 3, then 2.8
                 ([14.5, 15], [13, 13.5], [16, 16.4], False, []),              # 3, then 2.9
                 ([14.5, 15], [13, 13], [17, 18], False, ["lopsided"]),        # 2.5 above, 1.5 below
                 ([14.5, 15], [13, 13], [17, 18], True, [])]
        for forecasts, lower, upper, logged, found in cases:
            with self.subTest(forecasts=forecasts, lower=lower, upper=upper):
                self.assertEqual(measures.suspects(history, forecasts, lower, upper, logged), found)


class Roots(unittest.TestCase):
    def test_roots_on_or_inside_the_unit_circle(self):
        seasonal = lambda c: [1.0] + [0.0] * 11 + [c]  # noqa: E731
        cases = [([1, -0.5], 0),
                 ([1, -1.0549], 1),                 # explosive AR(1)
                 ([1, -1], 1),                      # on the circle
                 ([1, -2.0595, 1.0263], 1),         # real roots of modulus 0.82 and 1.18
                 ([1, -1.3918, 0.752], 0),          # complex pair of modulus 1.15
                 ([1, -1.8, 0.81], 0),              # double root 1/0.9
                 ([1, 0.903, -0.704, -0.369], 1),   # one of three at modulus 0.81
                 (seasonal(0.798), 0),
                 (seasonal(-1.02), 12)]
        for c, inside in cases:
            with self.subTest(c=c):
                self.assertEqual(measures.roots_on_or_inside(c), inside)


class Equation(unittest.TestCase):
    def test_factors_and_differences(self):
        cases = [(AIRMILES, 1, [1], [[1, -1.0549]], [], 1),
                 (MDEATHS, 1, [12], [[1.0] + [0.0] * 11 + [0.798]], [[1, 0.903, -0.704, -0.369]], 1),
                 (CO2, 1, [1, 12], [[1, 0.341, 0.106, 0.102]], [[1.0] + [0.0] * 11 + [-0.802]], 0),
                 (TRIMMED, 20, [], [], [], 0),
                 (USPOP, 1, [], [[1, -2.0595, 1.0263]], [], 1)]
        for text, first, differences, ar, ma, bad in cases:
            with self.subTest(text=text.splitlines()[0]):
                e = measures.read_equation(text)
                self.assertEqual(e["first"], first)
                self.assertEqual(e["differences"], differences)
                self.assertEqual(e["ar"], ar)
                self.assertEqual(e["ma"], ma)
                self.assertEqual(measures.bad_roots(e), bad)
                self.assertNotIn("\n", e["model"])

    def test_a_run_without_an_equation(self):
        e = measures.read_equation("")
        self.assertEqual((e["model"], e["first"], measures.bad_roots(e)), ("", 1, 0))


if __name__ == "__main__":
    unittest.main()
