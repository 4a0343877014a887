#include "wordhints.h"

// Placeholder until the table of kinds lands.
QString WordHint(const QString&) { return {}; }
