// The program's printer: the one the print commands print on and the
// printer set-up changes (its copy count and orientation among others).
#pragma once

class QPrinter;

QPrinter& appPrinter();
