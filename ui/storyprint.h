#pragma once

#include <QFont>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TMemo;

// Prints the view's lines as it shows them, in its font, on the current printer as one job.
// Throws std::runtime_error with the user's message when the job cannot be made (a
// TDetailedError, saying why, when there is no printer to print on).
void PrintStory(const TMemo& view, const QString& documentName);

// The same for the given lines and font.
void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName);

// The same on a given printer, such as a PDF file.
void PrintStory(QPrinter& printer, const QStringList& lines, const QFont& viewFont,
                const QString& documentName);

// For tests: where the first two take their printer instead of the current printer (a PDF
// file, say). An empty source is the current printer again.
using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterSource(PrinterSource source);
