// Distribution functions for the engine's tests: log-gamma, normal tail,
// incomplete beta, F and chi-square tail probabilities, normal quantile.
//
// Routines: GAMLOG, GAMLOG2, NORTAIL, BETAIN, FPROB, RMCHIP,
// forgetChiSquareTails, RMTVAL. The series coefficients are held at single
// precision, so the results agree with exact values to about seven
// significant digits.
#pragma once

namespace tamberly {

// Natural logarithm of the gamma function; 0 for x <= 0. GAMLOG serves the
// incomplete beta, GAMLOG2 the chi-square probability.
double GAMLOG(double x);
double GAMLOG2(double x);

// Standard normal tail area: P(Z > x) when upper is true, else P(Z < x).
double NORTAIL(double x, bool upper);

// Incomplete beta ratio I_x(p, q). An x outside [0, 1] is moved to the
// nearer end in the caller's variable too. p <= 0 or q <= 0 sets IRETC 5 and
// returns x as given.
double BETAIN(double& x, double p, double q);

// Probability that an F variable with df1 and df2 degrees of freedom exceeds f.
double FPROB(double f, double df1, double df2);

// prob = probability that a chi-square variable with ndf degrees of freedom
// exceeds x; 1 for x <= 0 or ndf < 1; beyond 60 degrees of freedom a normal
// approximation.
void RMCHIP(double x, int ndf, double& prob);

// RMCHIP keeps the tails it computed for the run: they are forgotten at
// the start of every run, so that no call sees what an earlier one left.
void forgetChiSquareTails();

// z = the standard normal quantile of p: P(Z <= z) = p.
void RMTVAL(double p, double& z);

// t = the quantile of p (0.5 < p < 1) of Student's t with df degrees of
// freedom: P(T <= t) = p.
double studentQuantile(double p, double df);

}  // namespace tamberly
