#pragma once

#include <QString>

// The folder the shipped stories are installed in, found beside the installed
// program wherever the package was unpacked, else where the build put it; empty
// when neither exists (a program run from its build tree).
QString StoriesFolder();
