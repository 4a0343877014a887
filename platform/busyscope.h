#pragma once

#include <QObject>

// While it lives, the application shows the busy cursor and user input (clicks, keys, the
// wheel, shortcuts) is dropped as it comes, not kept for later: a click on Print during a
// job must not become another job once it ends. Painting and timers go on.
class TBusyScope : public QObject {
public:
    TBusyScope();
    ~TBusyScope() override;
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cursorSet_;
};
