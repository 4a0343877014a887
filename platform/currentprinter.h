#pragma once

#include <QPrinter>

#include <memory>

// The system's current printer: the CUPS default destination, as PRINTER, LPDEST and
// lpoptions choose it. Throws "Printer selected is not valid" when there is none.
std::unique_ptr<QPrinter> CurrentPrinter();
