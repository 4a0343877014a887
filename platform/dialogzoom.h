#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/textzoom.h"

// Makes a dialog follow a TextZoom while the dialog is open: its font is the
// desktop's times the zoom's percent (never below TextZoom::kMinPoints), and
// the zoom's keys work in it; its buttons' icons grow with it. At 100 % the
// dialog has its own font and icons, as if it had never been zoomed.
class DialogZoom : public QObject {
public:
    DialogZoom(TextZoom& zoom, QWidget& dialog);

private:
    void Apply();

    QPointer<TextZoom> zoom_;
    QWidget& dialog_;
    QFont normal_;
    bool ownFont_;
    struct Icon {
        QPointer<QAbstractButton> button;
        QSize size;
    };
    QList<Icon> icons_;
};
