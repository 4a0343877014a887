#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

// The text area of a printout keeps this margin on every side, or the printer's own where
// that is wider.
inline constexpr double kPrintMarginMm = 15;

// Prints the rows on the printer as one job under the given name: each row is one printed
// line below the last from the top left of the text area, and a new page starts when the
// next line would not fit. The font is carried over in points. A row wider than the page
// goes on in the next printed line; a tab goes to the next stop, eight average character
// widths apart.
//
// Everything is taken in this one call. The rows are laid out and drawn on a thread of the
// job's own while the window is painted and user input dropped (TBusyScope); the call
// returns once the job is handed over (for a CUPS queue, once CUPS has it). Throws when the
// printer cannot take a job, a page cannot be started or the spooler does not take the job.
// Should the program exit meanwhile, as Qt makes it when the display goes away, the job is
// dropped, its thread ended and the private folder removed before Qt is torn down.
void PrintRows(QPrinter& printer, const QStringList& rows, const QFont& font,
               const QString& documentName);
