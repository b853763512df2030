// Output editing of one number into a field: the I, F, E, D and G rules,
// rounding to nearest with ties to even on the exact binary value, leading
// zero only where the field has room, and asterisks filling a field the
// number does not fit.
#pragma once

#include <string>

namespace tamberly::fmt::edit {

enum class RealForm { Fixed, Exponent, DExponent, General };

struct RealField {
    RealForm form = RealForm::Fixed;
    int w = 0;   // field width; 0 under F: as narrow as the number allows
    int d = 0;   // decimals (F) or significant digits (E, D, G)
    int e = -1;  // exponent digits; -1: two, or three without the letter
};

// Appends `v` as Iw.m (m < 0: no least digit count; w = 0: as narrow as
// the digits allow). `plus` writes a '+' before non-negative numbers.
void integer(std::string& out, long long v, int w, int m, bool plus);

// Appends `v` under F, E, D or G with scale factor `scale` (kP).
void real(std::string& out, double v, const RealField& field, int scale, bool plus);

// Appends `w` asterisks (at least one).
void stars(std::string& out, int w);

}  // namespace tamberly::fmt::edit
