#include "platform/application.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

#include "platform/detailederror.h"
#include "platform/enginespeaker.h"
#include "platform/leavenotrace.h"
#include "platform/qttranslations.h"
#include "story/errors.h"

namespace {

// The story core writes its texts in English; ui/storytexts.cpp lists them for
// translation under the context "story". Any other text passes as it is: ours
// are translated where they are thrown.
QString StoryText(const std::string& text) {
    return QCoreApplication::translate("story", text.c_str());
}

// A text of the core translated, with its arguments put in after.
QString Translated(const story::DetailLine& line) {
    return QString::fromStdString(
        story::DetailLine{StoryText(line.text).toStdString(), line.args}.Filled());
}

QString DetailText(const std::vector<story::DetailLine>& detail) {
    QStringList lines;
    for (const story::DetailLine& line : detail)
        lines.append(Translated(line));
    return lines.join(u'\n');
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("yarnspin"));
    setQuitOnLastWindowClosed(true);
    // The program keeps nothing between starts, but Qt's widgets keep state of
    // their own in the user's configuration (the file dialog its history, last
    // folder and view): point that store where no file can be made, so it reads
    // nothing and writes nothing.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    InstallQtTranslations(QLocale::system());
}

int TApplication::Run() {
    return exec();
}

int TApplication::End(int status) {
    if (EngineSpeaker::ThreadsLeft() > 0)
        EndNow(status);
    return status;
}

void TApplication::RunCommand(QWidget* window, const std::function<void()>& command) noexcept {
    QString message;
    QString detail;
    try {
        command();
        return;
    } catch (const TDetailedError& e) {
        message = StoryText(e.what());
        detail = StoryText(e.detail());
    } catch (const story::StoryError& e) {
        message = Translated(e.Message());
        detail = DetailText(e.Detail());
    } catch (const std::exception& e) {
        message = StoryText(e.what());
    } catch (...) {
        message = QCoreApplication::translate("TApplication", "Unknown error");
    }
    try {
        ShowError(window, message, detail);
    } catch (...) {
        // Out of memory while showing the box: nothing more can be done, and the
        // event loop must not see it.
    }
}

void TApplication::ShowError(QWidget* parent, const QString& message, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Yarnspin"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty()) {
        box.setInformativeText(detail);
        // The box guesses the detail's format, and a file name may look like markup.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    // A message box sizes itself to its text, and a window manager then cuts
    // the title of a short message; make room for the title in a bold title
    // bar font beside an icon and three title bar buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * titleBar;
    // The box is sized to its message, so a path in the detail would wrap at
    // every slash and hyphen: make room for the detail's longest unbroken run
    // beside the icon, within most of the screen.
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (const QString& run :
         detail.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(run));
    if (widest > 0) {
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 2 / 3 : widest;
        widest =
            std::min(widest + box.iconPixmap().width() + 10 * metrics.averageCharWidth(), room);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(std::max(titleWidth, widest), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}
