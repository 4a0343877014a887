#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/memo.h"
#include "platform/textzoom.h"
#include "ui/readaloud.h"

// The finished story on a screen of its own, for a class looking at a
// projector: a read-only copy of the view's text, at the view's text size, in
// a window that fills the screen. The zoom keys, reading aloud and the reading
// mark work there; F11 or Escape close it. The main window, its view and what
// Print prints stay as they are.
//
// F11 and the "Full Screen" entry of the view's context menu open it. A story
// longer than kMaxLines lines would take a visible wait to copy and lay out
// (bench_full_screen): the entry is then disabled, and its tooltip says why. A
// new story closes it.
class FullScreen : public QObject {
public:
    static constexpr int kMaxLines = 50'000;

    FullScreen(TMemo* view, TextZoom* zoom, ReadAloud* speech);

    // "Full Screen", checked while the story is shown on the full screen.
    QAction* Action() const { return action_; }
    // The full-screen window, its view and its text size, while it is open.
    QWidget* Window() const { return window_; }
    TMemo* View() const { return copy_; }
    TextZoom* Zoom() const { return copyZoom_; }

    void Open();
    void Close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();
    void ShowMenu(const QPoint& pos);

    TMemo* view_;
    TextZoom* zoom_;
    ReadAloud* speech_;
    QAction* action_;
    QPointer<QWidget> window_;
    QPointer<TMemo> copy_;
    QPointer<TextZoom> copyZoom_;
};
