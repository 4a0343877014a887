#include "platform/dialogzoom.h"

DialogZoom::DialogZoom(TextZoom& zoom, QWidget& dialog)
    : QObject(&dialog),
      zoom_(&zoom),
      dialog_(dialog),
      normal_(dialog.font()),
      ownFont_(dialog.testAttribute(Qt::WA_SetFont)) {
    dialog.addActions(zoom.Keys());
    connect(&zoom, &TextZoom::Changed, this, &DialogZoom::Apply);
    if (zoom.Percent() != 100)
        Apply();
}

void DialogZoom::Apply() {
    if (!zoom_)
        return;
    if (zoom_->Percent() == 100)
        dialog_.setFont(ownFont_ ? normal_ : QFont());  // an empty font inherits again
    else
        dialog_.setFont(ZoomedFont(normal_, zoom_->Percent(), dialog_.logicalDpiY()));
}
