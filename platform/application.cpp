#include "platform/application.h"

#include "platform/detailederror.h"

#include <exception>

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSettings>
#include <QSpacerItem>
#include <QStyle>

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
    QString details;
    try {
        command();
        return;
    } catch (const TDetailedError& e) {
        message = QString::fromUtf8(e.what());
        details = QString::fromStdString(e.Details());
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    try {
        ShowError(window, message, details);
    } catch (...) {
        // Out of memory while showing the box: nothing more can be done, and the
        // event loop must not see it.
    }
}

void TApplication::ShowError(QWidget* parent, const QString& message, const QString& details) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Yarnspin"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(details);
    // A message box sizes itself to its text, and a window manager then cuts
    // the title of a short message; make room for the title in a bold title
    // bar font beside an icon and three title bar buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * titleBar;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0), grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}
