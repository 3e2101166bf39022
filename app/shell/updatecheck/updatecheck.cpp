/*
 * Implements the C interface of the update check. updateCheck validates its arguments and runs
 * check, which locates the manifest, reads it and lets describeRelease compare it with the
 * installed software. The first step that fails decides the code. The download link is the
 * record's one allocation, released by updateCheckReleaseResult.
 */
#include "updatecheck.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "manifest.h"
#include "manifestlocation.h"
#include "updatecheckcode.h"
#include "updatecheckcodetext.h"

namespace {

using namespace QORVET::UpdateCheck;

constexpr int32_t STATUS_NO_DATA = 0;
constexpr int32_t STATUS_UP_TO_DATE = 1;
constexpr int32_t STATUS_UPDATE = 2; // plus the severity

// A text field of a record: up to its first zero byte, or all of it when it has none.
QByteArray fixedField(const char *field, const size_t width)
{
  return QByteArray(field, static_cast<int>(qstrnlen(field, static_cast<uint>(width))));
}

bool isNewer(const Manifest &manifest, const UpdateCheckSoftwareInfo &software)
{
  // The first number that differs decides: against an installed 6.0, release 6.1 is newer and 5.9
  // is not, whatever its minor number.
  if (manifest.versionMajor != software.versionMajor)
    return manifest.versionMajor > software.versionMajor;
  if (manifest.versionMinor != software.versionMinor)
    return manifest.versionMinor > software.versionMinor;
  // A rebuild of the same version under another revision tag replaces the installed one.
  return manifest.revision != fixedField(software.revision, sizeof(software.revision));
}

// Allocated with malloc to match the free in updateCheckReleaseResult. The extra byte copies the
// terminator QByteArray keeps behind its data. Returns null when memory runs out.
char *copyText(const QByteArray &text)
{
  auto *copy = static_cast<char *>(std::malloc(static_cast<size_t>(text.size()) + 1));
  if (copy != nullptr)
    std::memcpy(copy, text.constData(), static_cast<size_t>(text.size()) + 1);
  return copy;
}

Code describeRelease(const Manifest &manifest, const UpdateCheckSoftwareInfo &software, UpdateCheckResult &result)
{
  if (manifest.name != QString::fromUtf8(fixedField(software.name, sizeof(software.name)))) {
    result.status = STATUS_NO_DATA;
    return NO_RELEASE;
  }

  result.versionMajor = manifest.versionMajor;
  result.versionMinor = manifest.versionMinor;
  // The manifest reader allows at most four bytes, so this fits the field; updateCheck zeroed the
  // record, which pads a shorter revision.
  std::memcpy(result.revision, manifest.revision.constData(), static_cast<size_t>(manifest.revision.size()));
  if (!isNewer(manifest, software)) {
    result.status = STATUS_UP_TO_DATE;
    return OK;
  }

  result.downloadLink = copyText(manifest.link);
  if (result.downloadLink == nullptr)
    return E_NO_MEMORY;
  // Set after the link exists, so an update status comes with a link. Severity 2 gives status 4.
  result.status = STATUS_UPDATE + manifest.severity;
  return OK;
}

Code check(const char *manifestUrl, const UpdateCheckSoftwareInfo &software, UpdateCheckResult &result)
{
  QString path;
  const Code located = locateManifest(manifestUrl, path);
  if (located != OK)
    return located;

  Manifest manifest;
  const Code read = readManifest(path, manifest);
  if (read != OK)
    return read;

  return describeRelease(manifest, software, result);
}

} // namespace

int updateCheck(const char *manifestUrl, const UpdateCheckSoftwareInfo *software, UpdateCheckResult *result,
                const int flags)
{
  if (result == nullptr)
    return E_INVALID_ARGUMENT;
  // Cleared before the other arguments are tested, so even a refused call leaves a null link that
  // can be released.
  std::memset(result, 0, sizeof(*result));
  if (manifestUrl == nullptr || software == nullptr || flags != 0)
    return E_INVALID_ARGUMENT;

  Code code;
  try {
    // The Qt types used below may throw when memory runs out; the exception becomes a code here
    // instead of crossing the C interface.
    code = check(manifestUrl, *software, *result);
  } catch (const std::bad_alloc &) {
    code = E_NO_MEMORY;
  }
  // A failed check leaves nothing for the caller to release.
  if (code >= E_INVALID_ARGUMENT) {
    updateCheckReleaseResult(result);
    // Also wipes the version and revision that describeRelease wrote before the link could not be
    // allocated.
    std::memset(result, 0, sizeof(*result));
  }
  return code;
}

const char *updateCheckErrorToString(const int code) { return codeToString(code); }

void updateCheckReleaseResult(UpdateCheckResult *result)
{
  if (result == nullptr)
    return;
  std::free(result->downloadLink);
  // A second release of the same record then frees null, which does nothing.
  result->downloadLink = nullptr;
}
