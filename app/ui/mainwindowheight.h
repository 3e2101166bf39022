#ifndef ZONALYX_MAINWINDOWHEIGHT_H
#define ZONALYX_MAINWINDOWHEIGHT_H

// The minimum height of the main window on a screen of screenHeight pixels at logicalDpi logical
// dots per inch: 70 % of the height in 96-dpi pixels, at most 800, rounded halves away from zero.
int mainWindowMinimumHeight(int screenHeight, double logicalDpi);

#endif // ZONALYX_MAINWINDOWHEIGHT_H
