#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

// Prints the lines, as the view shows them, on the current printer as one job.
// Throws std::runtime_error with the user's message when the job cannot be made.
void PrintStory(const QStringList& lines, const QFont& viewFont, const QString& documentName);

// The same on a given printer, such as a PDF file.
void PrintStory(QPrinter& printer, const QStringList& lines, const QFont& viewFont,
                const QString& documentName);
