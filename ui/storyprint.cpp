/*
 * Hands story lines to PrintRows, on a printer that is either passed in or obtained from
 * PrinterToUse.
 */
#include "ui/storyprint.h"

#include "platform/busyscope.h"
#include "platform/currentprinter.h"
#include "platform/memo.h"
#include "platform/printjob.h"

#include <utility>

namespace {

// A local static is made at first use, so a source can be set whatever the order in which other
// statics are set up.
PrinterSource& Source() {
    static PrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> PrinterToUse() {
    // The first call only tests whether a function is set; the second pair of parentheses runs it.
    return Source() ? Source()() : CurrentPrinter();
}

}  // namespace

void SetPrinterSource(PrinterSource source) {
    Source() = std::move(source);
}

void PrintStory(const TMemo& view, const QString& documentName) {
    // Busy from the click on: finding the printer asks CUPS, which can take a while too.
    const TBusyScope busy;
    const auto printer = PrinterToUse();
    PrintRows(*printer, view.DisplayedLines(), view.font(), documentName);
}

void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName) {
    const TBusyScope busy;
    const auto printer = PrinterToUse();
    PrintRows(*printer, lines, viewFont, documentName);
}

void PrintStory(QPrinter& printer, const QStringList& lines, const QFont& viewFont,
                const QString& documentName) {
    PrintRows(printer, lines, viewFont, documentName);
}
