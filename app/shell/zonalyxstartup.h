#ifndef ZONALYX_ZONALYXSTARTUP_H
#define ZONALYX_ZONALYXSTARTUP_H

#include <memory>

class Gearbox;
class QApplication;
class SystemCompositionWidget;
class ZLXMainWindow;

// Builds the whole program over the application object, shows the main window, runs the event
// loop until the window is closed and tears everything down again; the event loop's exit code.
// The application object is the caller's and outlives the call.
int runZonalyx(QApplication &application);

// The composition editor over the Gearbox's objects, its two tables' models handed to the Gearbox.
// The widget has no parent until the main window takes it.
SystemCompositionWidget *makeCompositionWidget(Gearbox &gearbox);

// The main window over the Gearbox's objects and the composition editor, which it takes over.
std::unique_ptr<ZLXMainWindow> makeMainWindow(Gearbox &gearbox, SystemCompositionWidget *compositionWidget);

#endif // ZONALYX_ZONALYXSTARTUP_H
