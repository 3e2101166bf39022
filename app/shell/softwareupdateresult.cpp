/*
 * Builds the three shapes of an outcome: up to date, not completed, and update available. Each
 * constructor sets the flag and the numbers, so values that do not apply read as false, zero or
 * empty text.
 */
#include "softwareupdateresult.h"

SoftwareUpdateResult::SoftwareUpdateResult()
    : kind(CHECKED), updateAvailable(false), versionMajor(0), versionMinor(0), severity(0)
{
}

SoftwareUpdateResult::SoftwareUpdateResult(const Kind kind, const QString &errorText)
    : kind(kind), updateAvailable(false), errorText(errorText), versionMajor(0), versionMinor(0), severity(0)
{
}

SoftwareUpdateResult::SoftwareUpdateResult(const int versionMajor, const int versionMinor, const QString &revision,
                                           const int severity, const QString &downloadLink)
    : kind(CHECKED), updateAvailable(true), versionMajor(versionMajor), versionMinor(versionMinor), revision(revision),
      severity(severity), downloadLink(downloadLink)
{
}
