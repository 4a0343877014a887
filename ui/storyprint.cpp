#include "ui/storyprint.h"

#include "platform/busyscope.h"
#include "platform/currentprinter.h"
#include "platform/memo.h"
#include "platform/textdevice.h"

void PrintStory(const TMemo& view, const QString& documentName) {
    // Busy from the click on: finding the printer asks CUPS, which can take a while too.
    const TBusyScope busy;
    const auto printer = CurrentPrinter();
    TTextDevice device(*printer);
    device.Open(documentName);
    device.SetFont(view.font());
    // The device lays out and draws the first rows while the view lays out the rest.
    view.ForEachDisplayedLine([&device](const QString& row) { device.WriteLine(row); });
    device.Close();
}

void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName) {
    const TBusyScope busy;
    const auto printer = CurrentPrinter();
    PrintStory(*printer, lines, viewFont, documentName);
}

void PrintStory(QPrinter& printer, const QStringList& lines, const QFont& viewFont,
                const QString& documentName) {
    TTextDevice device(printer);
    device.Open(documentName);
    device.SetFont(viewFont);
    for (const QString& line : lines)
        device.WriteLine(line);
    device.Close();
}
