// write_holiday_file: writes the default country's holiday file.
//
//   write_holiday_file PATH
#include <cstdio>

#include "tools/holiday_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_holiday_file PATH\n");
        return 2;
    }
    if (!vxtools::writeHolidayFile(argv[1], vxtools::defaultCountryHolidayLines())) {
        std::fprintf(stderr, "write_holiday_file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
