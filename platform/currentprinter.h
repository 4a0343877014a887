#pragma once

#include <QPrinter>

#include <memory>

// The system's current printer: the CUPS default destination, as PRINTER, LPDEST and
// lpoptions choose it, set to its own default paper with the margins of its printable area.
// Throws "Printer selected is not valid" when there is none.
std::unique_ptr<QPrinter> CurrentPrinter();
