#pragma once

#include <QString>
#include <QStringView>

// A part longer than this is said in pieces of at most this many characters,
// so that an engine starts on it at once and no piece runs for long.
inline constexpr qsizetype kMostPieceChars = 1000;

// Where the piece of text that starts at from ends: at the text's end when that
// is close enough, else after the last sentence that fits, else after the last
// word that fits, else (one word longer than that) between two characters.
qsizetype PieceEnd(QStringView text, qsizetype from, qsizetype most = kMostPieceChars);

// The pieces of a text one after another, as said: each without the spaces
// around it, none empty.
class TextPieces {
public:
    explicit TextPieces(QString text) : text_(std::move(text)) { SkipSpaces(); }
    bool AtEnd() const { return at_ >= text_.size(); }
    QString Next();

private:
    void SkipSpaces();

    QString text_;
    qsizetype at_ = 0;
};
