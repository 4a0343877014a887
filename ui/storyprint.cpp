#include "storyprint.h"

// Placeholder until printing lands.
void PrintStory(const QStringList&, const QFont&, const QString&) {}
