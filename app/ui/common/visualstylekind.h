#ifndef ZONALYX_VISUALSTYLEKIND_H
#define ZONALYX_VISUALSTYLEKIND_H

// How the desktop draws windows, which changes the height that table rows take.
namespace VisualStyleKind {

constexpr int NO_VISUAL_STYLES = 1;   // the classic look
constexpr int STYLES_WITHOUT_DWM = 2; // visual styles, no desktop compositor library
constexpr int COMPOSITION_OFF = 3;    // visual styles, desktop composition switched off
constexpr int COMPOSITION_ON = 4;     // visual styles with desktop composition (or its state unknown)

} // namespace VisualStyleKind

// The kind of this desktop (VisualStyleKind), the same for the whole run.
int visualStyleKind();

#endif // ZONALYX_VISUALSTYLEKIND_H
