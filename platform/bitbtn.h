#pragma once

#include <QPushButton>
#include <QString>

// A push button with a picture. Enter clicks it while it has the focus.
class TBitBtn : public QPushButton {
public:
    explicit TBitBtn(const QString& caption, QWidget* parent = nullptr);

    // The glyph is a strip of two square images side by side: the left one for
    // the enabled button, the right one (in greys) for the disabled button. The
    // colour of the bottom-left pixel is transparent. A picture that cannot be
    // loaded leaves the button without one.
    void SetGlyph(const QString& path);
};
