/*
 * Makes the shared high-resolution printer on first use.
 */
#include "workbench/print/printer.h"

#include <QPrinter>

QPrinter& appPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
