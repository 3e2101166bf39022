#ifndef ZONALYX_ZONALYXSTARTUP_H
#define ZONALYX_ZONALYXSTARTUP_H

class QApplication;

// Builds the whole program over the application object, shows the main window, runs the event
// loop until the window is closed and tears everything down again; the event loop's exit code.
// The application object is the caller's and outlives the call.
int runZonalyx(QApplication &application);

#endif // ZONALYX_ZONALYXSTARTUP_H
