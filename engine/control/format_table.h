// FORMATZ and the run-time format table FMTTAB.
//
// Every routine that reads or writes a text file with a fixed layout takes
// the layout from its entry here and hands the text to fmt::read or
// fmt::write. Entries are blank-padded texts: the six short ones to their own
// widths, every other one to 21 characters.
//
// Entry names spell their layouts: descriptors joined by '_', the decimal
// point as 'p', a repeat count after its descriptor as 'x<count>', an X skip
// as X<columns>. So "(I3.3)" is I3p3, "(6I4)" is I4x6, "(51X,10F4.0)" is
// X51_F4p0x10. A count of one is dropped ("(1A81)" is A81); the group of
// "(1A22,4(I4,1X))" is written as its members run together, A22_I4X1x4.
#pragma once

#include <string>

namespace tamberly {

struct FormatTable {
    // The short entries.
    std::string Ax200;     // "(200A)": a plain text line, read or written as it stands
    std::string BN_I4;     // "(BN,I4)": one integer in 4 columns, blanks ignored on reading
    std::string BN_I7;     // "(BN,I7)": one integer in 7 columns, blanks ignored on reading
    std::string I8;        // "(I8)": one integer in 8 columns
    std::string A81;       // "(1A81)": an 81-column text, the spacing lines of the line plots
    std::string SLASH;     // "(/)": an empty line

    // The 21-character entries, in the order FORMATZ sets them.
    std::string I3p3;           // "(I3.3)": zero-padded 3-digit number
    std::string F6p2;           // "(F6.2)"
    std::string A1;             // "(1A1)"
    std::string A22_I4X1x4;     // "(1A22,4(I4,1X))"
    std::string E20p10;         // "(1E20.10)"
    std::string F10p3;          // "(1F10.3)"
    std::string F25p10;         // "(1F25.10)"
    std::string G13p6;          // "(1G13.6)"
    std::string G18p4;          // "(1G18.4)"
    std::string I4x6;           // "(6I4)"
    std::string I3_A;           // "(I3,A)"
    std::string I1x200;         // "(200I1)": a row of one-digit flags
    std::string F25p10x4;       // "(4F25.10)"
    std::string F20p6x5;        // "(5F20.6)"
    std::string I10x5;          // "(5I10)"
    std::string G10p3;          // "(1G10.3)"
    std::string I4_F25p10x3;    // "(I4,3F25.10)"
    std::string G12p3;          // "(G12.3)"
    std::string F2p0;           // "(F2.0)"
    std::string G20p10;         // "(G20.10)"
    std::string F20p6;          // "(F20.6)"
    std::string F30p10;         // "(F30.10)"
    std::string F4p1;           // "(F4.1)"
    std::string F4p2;           // "(F4.2)"
    std::string F5p2;           // "(F5.2)"
    std::string F5p3;           // "(F5.3)"
    std::string F6p4;           // "(F6.4)"
    std::string F9p2;           // "(F9.2)"
    std::string F7p4;           // "(F7.4)"
    std::string F8p2;           // "(F8.2)"
    std::string G11p5;          // "(G11.5)"
    std::string I4x10;          // "(10I4)"
    std::string I1;             // "(I1)"
    std::string I1_A;           // "(I1,A)"
    std::string I10;            // "(I10)"
    std::string I12;            // "(I12)"
    std::string I2;             // "(I2)"
    std::string I2_X1_I2_X1_A;  // "(I2,1X,I2,1X,A)"
    std::string I2_A;           // "(I2,A)"
    std::string I2p2;           // "(I2.2)": zero-padded 2-digit number
    std::string I3;             // "(I3)"
    std::string G13p5x20;       // "(20G13.5)"
    std::string I4;             // "(I4)"
    std::string I4_I2x2;        // "(I4,2I2)"
    std::string I4_A1_I3;       // "(I4,1A1,I3)"
    std::string I4p4;           // "(I4.4)": zero-padded 4-digit number
    std::string A45;            // "(1A45)"
    std::string I5;             // "(I5)"
    std::string F20p8;          // "(1F20.8)"
    std::string X37_I4;         // "(37X,I4)": a value from column 38 of a line
    std::string X51_F4p0x10;    // "(51X,10F4.0)": control-file values from column 52
    std::string X51_I4x6;       // "(51X,6I4)": control-file values from column 52
    std::string X51_I4;         // "(51X,I4)": a control-file value from column 52
    std::string I5p5;           // "(I5.5)": zero-padded 5-digit number
    std::string F5p0;           // "(F5.0)"
    std::string F4p0;           // "(F4.0)"
    std::string F3p0;           // "(F3.0)"
    std::string F18p4;          // "(1F18.4)"
    std::string I5_X3_A;        // "(I5,3X,A)": a number and a text, as in the series-name lines
    std::string I5_F20p6x3;     // "(I5,3F20.6)"
    std::string I6x25;          // "(25I6)": integer rows of stored model files
    std::string D12p4x25;       // "(25D12.4)": value rows of stored model files
    std::string I4_F25p10x3_2;  // "(I4,3F25.10)": a second entry of the same text, for other routines
    std::string F6p5;           // "(F6.5)"
    std::string F6p1;           // "(F6.1)"
    std::string I5x2_E12p3x5;   // "(2I5,5E12.3)"
};

extern FormatTable FMTTAB;

// Assigns every entry of FMTTAB its text. First step of every call of the
// entry; not traced, cannot fail.
void FORMATZ();

}  // namespace tamberly
