// A print's painter begun and ended on the printer with its failures raised
// as the printer error: an output file that could not be opened, or one the
// printer left without its end (the PDF engine does not tell a failed write).
#pragma once

class QPainter;
class QPrinter;

void beginPrint(QPainter& painter, QPrinter& printer);
void endPrint(QPainter& painter, const QPrinter& printer);
