#include "visualstylekind.h"

// Visual styles come from the Windows theme library (UxTheme.dll). This desktop has none to load,
// which is the classic look.
int visualStyleKind() { return VisualStyleKind::NO_VISUAL_STYLES; }
