#include "platform/speechpieces.h"

#include <QTextBoundaryFinder>

namespace {

// Beyond the cut, as much as decides whether a sentence ends before it.
constexpr qsizetype kLookAhead = 32;

// The last boundary of the kind after 0 and at most at most, or 0 for none. The
// window's end counts only where it is the text's.
qsizetype LastBoundary(QTextBoundaryFinder::BoundaryType type, QStringView window, qsizetype most,
                       bool endsText) {
    QTextBoundaryFinder finder(type, window.data(), window.size());
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= most;
         at = finder.toNextBoundary()) {
        if (at < window.size() || endsText)
            last = at;
    }
    return last;
}

}  // namespace

qsizetype PieceEnd(QStringView text, qsizetype from, qsizetype most) {
    if (text.size() - from <= most)
        return text.size();
    const QStringView window = text.mid(from, most + kLookAhead);
    const bool endsText = from + window.size() == text.size();
    for (const auto type : {QTextBoundaryFinder::Sentence, QTextBoundaryFinder::Line,
                            QTextBoundaryFinder::Grapheme}) {
        if (const qsizetype end = LastBoundary(type, window, most, endsText); end > 0)
            return from + end;
    }
    // One character cluster longer than a piece: not between the halves of a pair.
    qsizetype end = from + most;
    if (text[end - 1].isHighSurrogate())
        --end;
    return end;
}

QString TextPieces::Next() {
    const qsizetype end = PieceEnd(text_, at_);
    QString piece = QStringView(text_).mid(at_, end - at_).trimmed().toString();
    at_ = end;
    SkipSpaces();
    return piece;
}

void TextPieces::SkipSpaces() {
    while (at_ < text_.size() && text_[at_].isSpace())
        ++at_;
}
