#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The standard output of a tool the tests read a printout or a queue with; a tool that
// fails or hangs ends the test, as nothing after it could be trusted.
inline QString RunTool(const QString& program, const QStringList& args, int timeoutMs = 30000) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}
