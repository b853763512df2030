// FORMATZ: the run-time format table.
#include "engine/control/format_table.h"

#include <string_view>

#include "engine/core/text.h"

namespace tamberly {

FormatTable FMTTAB;

namespace {

// A layout text blank-padded to its entry's width.
std::string entry(std::string_view layout, std::size_t width = 21) { return text::fixed(layout, width); }

}  // namespace

// Assigns every entry its layout text, the short entries first; the texts
// are assigned, not parsed (the edit formats parse a layout on first use).
void FORMATZ() {
    FMTTAB.Ax200 = entry("(200A)", 6);
    FMTTAB.BN_I4 = entry("(BN,I4)", 8);
    FMTTAB.BN_I7 = entry("(BN,I7)", 8);
    FMTTAB.I8 = entry("(I8)", 4);
    FMTTAB.A81 = entry("(1A81)", 8);
    FMTTAB.SLASH = entry("(/)", 4);
    FMTTAB.I3p3 = entry("(I3.3)");
    FMTTAB.F6p2 = entry("(F6.2)");
    FMTTAB.A1 = entry("(1A1)");
    FMTTAB.A22_I4X1x4 = entry("(1A22,4(I4,1X))");
    FMTTAB.E20p10 = entry("(1E20.10)");
    FMTTAB.F10p3 = entry("(1F10.3)");
    FMTTAB.F25p10 = entry("(1F25.10)");
    FMTTAB.G13p6 = entry("(1G13.6)");
    FMTTAB.G18p4 = entry("(1G18.4)");
    FMTTAB.I4x6 = entry("(6I4)");
    FMTTAB.I3_A = entry("(I3,A)");
    FMTTAB.I1x200 = entry("(200I1)");
    FMTTAB.F25p10x4 = entry("(4F25.10)");
    FMTTAB.F20p6x5 = entry("(5F20.6)");
    FMTTAB.I10x5 = entry("(5I10)");
    FMTTAB.G10p3 = entry("(1G10.3)");
    FMTTAB.I4_F25p10x3 = entry("(I4,3F25.10)");
    FMTTAB.G12p3 = entry("(G12.3)");
    FMTTAB.F2p0 = entry("(F2.0)");
    FMTTAB.G20p10 = entry("(G20.10)");
    FMTTAB.F20p6 = entry("(F20.6)");
    FMTTAB.F30p10 = entry("(F30.10)");
    FMTTAB.F4p1 = entry("(F4.1)");
    FMTTAB.F4p2 = entry("(F4.2)");
    FMTTAB.F5p2 = entry("(F5.2)");
    FMTTAB.F5p3 = entry("(F5.3)");
    FMTTAB.F6p4 = entry("(F6.4)");
    FMTTAB.F9p2 = entry("(F9.2)");
    FMTTAB.F7p4 = entry("(F7.4)");
    FMTTAB.F8p2 = entry("(F8.2)");
    FMTTAB.G11p5 = entry("(G11.5)");
    FMTTAB.I4x10 = entry("(10I4)");
    FMTTAB.I1 = entry("(I1)");
    FMTTAB.I1_A = entry("(I1,A)");
    FMTTAB.I10 = entry("(I10)");
    FMTTAB.I12 = entry("(I12)");
    FMTTAB.I2 = entry("(I2)");
    FMTTAB.I2_X1_I2_X1_A = entry("(I2,1X,I2,1X,A)");
    FMTTAB.I2_A = entry("(I2,A)");
    FMTTAB.I2p2 = entry("(I2.2)");
    FMTTAB.I3 = entry("(I3)");
    FMTTAB.G13p5x20 = entry("(20G13.5)");
    FMTTAB.I4 = entry("(I4)");
    FMTTAB.I4_I2x2 = entry("(I4,2I2)");
    FMTTAB.I4_A1_I3 = entry("(I4,1A1,I3)");
    FMTTAB.I4p4 = entry("(I4.4)");
    FMTTAB.A45 = entry("(1A45)");
    FMTTAB.I5 = entry("(I5)");
    FMTTAB.F20p8 = entry("(1F20.8)");
    FMTTAB.X37_I4 = entry("(37X,I4)");
    FMTTAB.X51_F4p0x10 = entry("(51X,10F4.0)");
    FMTTAB.X51_I4x6 = entry("(51X,6I4)");
    FMTTAB.X51_I4 = entry("(51X,I4)");
    FMTTAB.I5p5 = entry("(I5.5)");
    FMTTAB.F5p0 = entry("(F5.0)");
    FMTTAB.F4p0 = entry("(F4.0)");
    FMTTAB.F3p0 = entry("(F3.0)");
    FMTTAB.F18p4 = entry("(1F18.4)");
    FMTTAB.I5_X3_A = entry("(I5,3X,A)");
    FMTTAB.I5_F20p6x3 = entry("(I5,3F20.6)");
    FMTTAB.I6x25 = entry("(25I6)");
    FMTTAB.D12p4x25 = entry("(25D12.4)");
    FMTTAB.I4_F25p10x3_2 = entry("(I4,3F25.10)");
    FMTTAB.F6p5 = entry("(F6.5)");
    FMTTAB.F6p1 = entry("(F6.1)");
    FMTTAB.I5x2_E12p3x5 = entry("(2I5,5E12.3)");
}

}  // namespace tamberly
