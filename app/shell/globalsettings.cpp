/*
 * Creates the settings store at the first call; a later call keeps the object already there.
 */
#include "globalsettings.h"

#include "globals.h"

#include <QSettings>

QSettings *globalSettings = nullptr;

void initSettings()
{
  if (globalSettings != nullptr)
    return;
  globalSettings = new QSettings(QSettings::IniFormat, QSettings::UserScope, Globals::organizationName(),
                                 Globals::softwareNameFull());
}
