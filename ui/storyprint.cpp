#include "storyprint.h"

#include "platform/currentprinter.h"
#include "platform/textdevice.h"

void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName) {
    // Busy from the click on: finding the printer asks CUPS, which can take a while too.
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
