#include "platform/currentprinter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <memory>
#include <string>

#include "platform/detailederror.h"
#include "platform/printertext.h"

namespace {

const char kChoosePrinter[] = QT_TRANSLATE_NOOP(
    "Printer",
    "Choose one in the desktop's printer settings, or with the command \"lpoptions -d NAME\".");

struct Destinations {
    Destinations() : count(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests)) {}
    ~Destinations() { cupsFreeDests(count, dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    cups_dest_t* dests = nullptr;
    int count;
};

// Qt's name of a destination: the queue, and its instance after a slash.
QString PrinterId(const cups_dest_t& dest) {
    QString id = QString::fromLocal8Bit(dest.name);
    if (dest.instance)
        id += u'/' + QString::fromLocal8Bit(dest.instance);
    return id;
}

// The printer to print on, by Qt's name: the CUPS default (as LPDEST, PRINTER, the user's
// and then the system's lpoptions, and last the server choose it), or else the one printer
// there is. Throws a TDetailedError saying why there is none.
QString ChoosePrinter() {
    const Destinations found;
    if (found.count == 0) {
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            throw TDetailedError(PrinterText(kPrinterNotValid),
                                 PrinterText(QT_TRANSLATE_NOOP(
                                     "Printer",
                                     "The print service (CUPS) is not running. Start it, for "
                                     "example with \"sudo systemctl start cups\", or install "
                                     "the cups package if it is missing.")));
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)
            throw TDetailedError(PrinterText(kPrinterNotValid),
                                 QCoreApplication::translate(
                                     "Printer", "The print service could not list the printers: %1")
                                     .arg(QString::fromUtf8(cupsLastErrorString()))
                                     .toStdString());
        throw TDetailedError(
            PrinterText(kPrinterNotValid),
            PrinterText(QT_TRANSLATE_NOOP(
                "Printer", "No printer is set up. Add one in the desktop's printer settings.")));
    }
    if (const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, found.count, found.dests))
        return PrinterId(*chosen);
    if (found.count == 1)
        return PrinterId(found.dests[0]);
    std::string names;
    for (int i = 0; i < found.count; ++i)
        names += std::string(i ? ", " : "") + PrinterId(found.dests[i]).toStdString();
    throw TDetailedError(
        PrinterText(kPrinterNotValid),
        QCoreApplication::translate("Printer",
                                    "Several printers are set up and none of them is the default: "
                                    "%1.")
                .arg(QString::fromStdString(names))
                .toStdString() +
            ' ' + PrinterText(kChoosePrinter));
}

}  // namespace

std::unique_ptr<QPrinter> CurrentPrinter() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(ChoosePrinter());
    if (info.isNull())
        throw TDetailedError(PrinterText(kPrinterNotValid),
                             PrinterText(QT_TRANSLATE_NOOP(
                                 "Printer", "The printer went away while it was being set up.")));
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Qt leaves the name empty when the queue went away after it was listed.
    if (!printer->isValid() || printer->printerName().isEmpty())
        throw std::runtime_error(PrinterText(kPrinterNotValid));
    // Qt starts from A4 and keeps it on any printer that offers it, so a Letter printer
    // would lose the foot of every page. Its own default is the paper it holds.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    // Taking a size sets the driver's least margins, but keeps wider ones from before.
    printer->setPageMargins(printer->pageLayout().minimumMargins(), printer->pageLayout().units());
    return printer;
}
