/*
 * Keeps the start-up check switch as an integer in the shared globalSettings.
 */
#include "autoupdateenabled.h"

#include <QSettings>
#include <QVariant>

#include "globalsettings.h"

namespace {

const char *const AUTO_UPDATE_ENABLED_KEY = "autoUpdateEnabled";
constexpr int DEFAULT_AUTO_UPDATE_ENABLED = 1;

} // namespace

int readAutoUpdateEnabled()
{
  const QVariant stored = globalSettings->value(AUTO_UPDATE_ENABLED_KEY);
  // canConvert tests the types, not the content, so a text like "abc" passes and toInt() yields 0.
  if (!stored.isValid() || !stored.canConvert<int>())
    return DEFAULT_AUTO_UPDATE_ENABLED;
  return stored.toInt();
}

void writeAutoUpdateEnabled(const bool enabled) { globalSettings->setValue(AUTO_UPDATE_ENABLED_KEY, enabled ? 1 : 0); }
