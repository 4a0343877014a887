#pragma once

#include <string>

#include <QCoreApplication>

// The texts of finding the printer and printing on it, translated under the context
// "Printer", as the error box shows them.
inline std::string PrinterText(const char* text) {
    return QCoreApplication::translate("Printer", text).toStdString();
}

// The message of a printer that cannot be found or cannot take the job.
inline constexpr char kPrinterNotValid[] =
    QT_TRANSLATE_NOOP("Printer", "Printer selected is not valid");
