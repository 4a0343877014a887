#include "storyprint.h"

#include "platform/currentprinter.h"
#include "platform/textdevice.h"

void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName) {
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
