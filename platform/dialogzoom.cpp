/*
 * Scales a dialog's font and button icons from the values captured at construction, so repeated
 * zoom changes never compound.
 */
#include "platform/dialogzoom.h"

DialogZoom::DialogZoom(TextZoom& zoom, QWidget& dialog)
    : QObject(&dialog),
      zoom_(&zoom),
      dialog_(dialog),
      normal_(dialog.font()),
      ownFont_(dialog.testAttribute(Qt::WA_SetFont)) {
    // Buttons added to the dialog later are not scaled.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        icons_.append({button, button->iconSize()});
    dialog.addActions(zoom.Keys());
    connect(&zoom, &TextZoom::Changed, this, &DialogZoom::Apply);
    if (zoom.Percent() != 100)
        Apply();
}

void DialogZoom::Apply() {
    // Null once the zoom has been destroyed before the dialog.
    if (!zoom_)
        return;
    const int percent = zoom_->Percent();
    SetZoomedFont(dialog_, normal_, ownFont_, percent);
    for (const Icon& icon : icons_) {
        // A 16-pixel icon at 150 % becomes 24.
        if (icon.button)
            icon.button->setIconSize(percent == 100 ? icon.size : icon.size * percent / 100);
    }
}
