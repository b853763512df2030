// EQUATE: the model as an equation in text, one line per term.
//
// The output line (its differencing, power and constant), one term per
// input series (its transfer function) and the noise term, from the current
// equation of MODTAB. The report pass writes the lines to LUOUT; the file
// passes of the final model write EQUATION.TXT with a head and put each
// input's label at column 80 (first pass, which measures the longest line
// into maxlen) or maxlen + 4 (second pass).
#pragma once

#include <string>
#include <vector>

namespace tamberly {

constexpr int EQUATION_WRAP = 55;       // a factor or coefficient past this column goes to the next line
constexpr int EQUATION_LABEL_FIRST = 80;  // label column of the first file pass

// The lines of the equation, without the file head: labelColumn 0 puts no
// labels; maxlen is raised to the longest term line (within 120 columns).
// cfscal scales the constant as shown.
std::vector<std::string> equationLines(double cfscal, int labelColumn, int& maxlen);

// The head of EQUATION.TXT, up to the blank line above the equation.
std::vector<std::string> equationHead();

// ifile 0: the equation on LUOUT (each line starting as template line
// iline); ifile 1: a file pass of EQUATION.TXT (labels at column 80 when
// maxlen is 0, else at maxlen + 4). IRETC 2300 when the file cannot be opened.
void EQUATE(int icall, int ifile, double cfscal, int iline, int& maxlen);

}  // namespace tamberly
