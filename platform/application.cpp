#include "platform/application.h"

#include <exception>

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("yarnspin"));
    setQuitOnLastWindowClosed(true);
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
