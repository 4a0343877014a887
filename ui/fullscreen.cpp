/*
 * Copies the story's text into a second window that covers the screen, and keeps one checkable
 * action in step with it. Triggering the action opens or closes that window, and a change of the
 * original text closes it. window_ is the state that the rest goes by: Open sets it once the
 * window is built, Close clears it before closing, and the event filter clears it when the window
 * is closed from elsewhere. Update has to run after each change of window_ or of the text, as it
 * works out the check mark, the enabled state and the tooltip from them.
 */
#include "ui/fullscreen.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

// The view must already be in its final window: window() is asked here for the one that gets the
// shortcut and the event filter. As a child of the view, this object is deleted with it.
FullScreen::FullScreen(TMemo* view, TextZoom* zoom, ReadAloud* speech)
    : QObject(view), view_(view), zoom_(zoom), speech_(speech), action_(new QAction(this)) {
    action_->setObjectName(QStringLiteral("FullScreen"));
    action_->setText(QCoreApplication::translate("FullScreen", "&Full Screen"));
    action_->setCheckable(true);
    // Qt's own full-screen key has no binding on a plain X11 desktop.
    action_->setShortcut(QKeySequence(Qt::Key_F11));
    // The shortcut works in a window that holds the action, so Open adds the same action to the
    // full-screen window as well.
    action_->setShortcutContext(Qt::WindowShortcut);
    view->window()->addAction(action_);
    view->window()->installEventFilter(this);
    connect(action_, &QAction::triggered, this, [this] { window_ ? Close() : Open(); });
    connect(view, &QPlainTextEdit::textChanged, this, [this] {
        Close();  // the copy is of the story before
        Update();
    });
    speech->AddMenuEntry(action_);
    Update();
}

static_assert(FullScreen::kMaxLines == 50'000, "the tooltip names the limit");

void FullScreen::Update() {
    const bool open = window_;
    const bool tooLong = view_->document()->blockCount() > kMaxLines;
    // Asked separately because an empty document still counts one block.
    const bool story = !view_->document()->isEmpty();
    action_->setChecked(open);
    // While the window is open the action stays enabled, or F11 couldn't close it. A story of
    // exactly kMaxLines lines can still be opened.
    action_->setEnabled(open || (story && !tooLong));
    if (open)
        action_->setToolTip(
            QCoreApplication::translate("FullScreen", "Leave the full screen (F11 or Escape)"));
    else if (story && tooLong)
        action_->setToolTip(
            QCoreApplication::translate("FullScreen",
                                        "This story is too long to show on the full screen: "
                                        "it has more than 50,000 lines."));
    else
        action_->setToolTip(
            QCoreApplication::translate("FullScreen", "Show the story on the whole screen (F11)"));
}

void FullScreen::Open() {
    // The enabled state stands for both conditions on the story, not empty and not too long, so it
    // has to be up to date here.
    if (window_ || !action_->isEnabled())
        return;
    QWidget* main = view_->window();
    auto* window = new QWidget(main, Qt::Window);
    window->setObjectName(QStringLiteral("FullScreenStory"));
    // Closing deletes the window and the copy in it, and the QPointer members become null by
    // themselves.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(main->windowTitle());
    window->setWindowIcon(main->windowIcon());
    window->setFont(main->font());
    window->installEventFilter(this);

    auto* copy = new TMemo(window);
    copy->setObjectName(QStringLiteral("FullScreenView"));
    copy->setAccessibleName(view_->accessibleName());
    copy->setFrameShape(QFrame::NoFrame);
    // The text size comes in two steps: this font first, then the view's percentage through the
    // copy's own TextZoom below.
    copy->setFont(zoom_->NormalFont());
    // Room round the text, as on a page, whatever its size.
    if (const QScreen* screen = main->screen())
        copy->document()->setDocumentMargin(std::max(8, screen->geometry().width() / 40));
    {
        const TMemo::Batch batch(*copy);
        for (QTextBlock block = view_->document()->begin(); block.isValid(); block = block.next())
            copy->AppendLine(block.text());
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(copy);

    auto* copyZoom = new TextZoom(copy);
    copyZoom->SetPercent(zoom_->Percent());
    window->addAction(action_);
    window->addAction(speech_->StoryAction());
    copy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(copy, &QWidget::customContextMenuRequested, this, &FullScreen::ShowMenu);

    // Set before Update, which reads window_ to check the action and to offer leaving.
    window_ = window;
    copy_ = copy;
    copyZoom_ = copyZoom;
    speech_->AddStoryView(copy);
    Update();
    // The screen's size as well, for a desktop without a window manager to honour the state.
    if (const QScreen* screen = main->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    copy->setFocus();
}

void FullScreen::Close() {
    if (!window_)
        return;
    QWidget* window = window_;
    // Cleared before close(), which sends a Close event through eventFilter; with window_ still
    // set, that would be taken for a closing by the desktop.
    window_ = nullptr;
    window->close();
    Update();
    // The main window may itself be closing or hidden, and is then left alone.
    if (view_->window()->isVisible())
        view_->window()->activateWindow();
}

void FullScreen::ShowMenu(const QPoint& pos) {
    if (!copy_)
        return;
    // The caller owns the standard menu, so it is freed on return. The two actions added to it
    // belong to others and outlive it.
    const std::unique_ptr<QMenu> menu(copy_->createStandardContextMenu(pos));
    menu->addSeparator();
    menu->addAction(action_);
    menu->addAction(speech_->StoryAction());
    menu->setToolTipsVisible(true);
    menu->exec(copy_->viewport()->mapToGlobal(pos));
}

bool FullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->window()) {
        if (event->type() == QEvent::Close)
            Close();
    } else if (watched == window_) {
        // Only a plain Escape closes; returning true keeps the key from going on to a window that
        // is on its way out.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            Close();
            return true;
        }
        if (event->type() == QEvent::Close && window_) {
            // Closed by the desktop, not by us.
            window_ = nullptr;
            Update();
        }
    }
    return QObject::eventFilter(watched, event);
}
