#include "platform/currentprinter.h"

#include <QPrinterInfo>

#include <stdexcept>

std::unique_ptr<QPrinter> CurrentPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw std::runtime_error("Printer selected is not valid");
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Qt leaves the name empty when the queue went away after it was listed.
    if (!printer->isValid() || printer->printerName().isEmpty())
        throw std::runtime_error("Printer selected is not valid");
    return printer;
}
