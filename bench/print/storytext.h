#pragma once

#include <QByteArray>

// A story's finished text of the given number of lines, of the lengths a story has: most fit
// a row of the view, some wrap, every tenth is empty.
inline QByteArray StoryText(int lines) {
    const QByteArray sentence =
        "The fox ran down to the river, looked at the water for a while and went home. ";
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        if (i % 10 == 9) {
            text += "\r\n";
            continue;
        }
        const int length = 30 + (i * 37) % 200;
        QByteArray line = QByteArray::number(i + 1) + ". ";
        while (line.size() < length)
            line += sentence;
        text += line.left(length) + "\r\n";
    }
    return text;
}
