// The share of the output's variation a fit explains, measured on the
// series its noise model works on.
#pragma once

namespace tamberly {

// 1 - sse/sst of the current residuals (the last MLP.NRES of the residual
// column) against the output as its equation takes it: the raw values
// through the power transform (a refused transform leaves them as they
// are), differenced by the output's factors, over the residuals' span; 0
// when that span holds no variation. An undifferenced output gives MLP.RSQ.
// Against the levels, a differenced model of any trending series comes
// near 1 (BJsales' sales 0.99986, residual sd 0.25 against changes of sd
// 1.75): that says nothing of an over-parameterised fit, this does.
double differencedRSquared();

}  // namespace tamberly
