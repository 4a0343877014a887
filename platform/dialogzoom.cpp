#include "platform/dialogzoom.h"

DialogZoom::DialogZoom(TextZoom& zoom, QWidget& dialog)
    : QObject(&dialog),
      zoom_(&zoom),
      dialog_(dialog),
      normal_(dialog.font()),
      ownFont_(dialog.testAttribute(Qt::WA_SetFont)) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        icons_.append({button, button->iconSize()});
    dialog.addActions(zoom.Keys());
    connect(&zoom, &TextZoom::Changed, this, &DialogZoom::Apply);
    if (zoom.Percent() != 100)
        Apply();
}

void DialogZoom::Apply() {
    if (!zoom_)
        return;
    const int percent = zoom_->Percent();
    if (percent == 100)
        dialog_.setFont(ownFont_ ? normal_ : QFont());  // an empty font inherits again
    else
        dialog_.setFont(ZoomedFont(normal_, percent, dialog_.logicalDpiY()));
    for (const Icon& icon : icons_) {
        if (icon.button)
            icon.button->setIconSize(percent == 100 ? icon.size : icon.size * percent / 100);
    }
}
