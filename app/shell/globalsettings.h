#ifndef ZONALYX_GLOBALSETTINGS_H
#define ZONALYX_GLOBALSETTINGS_H

class QSettings;

// The one store of user preferences (INI file in the user's scope); null until initSettings.
// Used on the GUI thread only; main deletes it after the event loop.
extern QSettings *globalSettings;

// Creates the store unless it exists already.
void initSettings();

#endif // ZONALYX_GLOBALSETTINGS_H
