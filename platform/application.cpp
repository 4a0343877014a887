#include "platform/application.h"

#include <exception>

#include <QMessageBox>
#include <QSettings>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("yarnspin"));
    setQuitOnLastWindowClosed(true);
    // The program keeps nothing between starts, but Qt's widgets keep state of
    // their own in the user's configuration (the file dialog its history, last
    // folder and view): point that store where no file can be made, so it reads
    // nothing and writes nothing.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

int TApplication::Run() {
    return exec();
}

void TApplication::RunCommand(QWidget* window, const std::function<void()>& command) noexcept {
    QString message;
    try {
        command();
        return;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    try {
        ShowError(window, message);
    } catch (...) {
        // Out of memory while showing the box: nothing more can be done, and the
        // event loop must not see it.
    }
}

void TApplication::ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Yarnspin"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
