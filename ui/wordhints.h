#pragma once

#include <QString>

// A short explanation of a common kind of word, or an empty string.
QString WordHint(const QString& description);
