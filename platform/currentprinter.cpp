#include "platform/currentprinter.h"

#include <QPageLayout>
#include <QPageSize>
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
    // Qt starts from A4 and keeps it on any printer that offers it, so a Letter printer
    // would lose the foot of every page. Its own default is the paper it holds.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    // Taking a size sets the driver's least margins, but keeps wider ones from before.
    printer->setPageMargins(printer->pageLayout().minimumMargins(), printer->pageLayout().units());
    return printer;
}
