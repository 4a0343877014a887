#pragma once

#include <QPrinter>

#include <memory>

// The system's current printer: the CUPS default destination, as LPDEST, PRINTER and
// lpoptions choose it, or the only queue there is when none is the default; set to its own
// default paper with the margins of its printable area. When there is none it throws
// "Printer selected is not valid", a TDetailedError whose details say why: no printer set
// up, the print service not running, or several printers and none the default.
std::unique_ptr<QPrinter> CurrentPrinter();
