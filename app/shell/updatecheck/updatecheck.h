#ifndef QORVET_UPDATECHECK_H
#define QORVET_UPDATECHECK_H

/*
 * Asks where the newest release of a piece of software is described whether it is newer than the
 * installed one. A plain C interface with fixed record layouts, so that a program built with
 * another compiler can link it.
 *
 * The manifest is a JSON object: "name" (text), "major" and "minor" (integers 0 or more),
 * "revision" (up to four Latin-1 characters), "severity" (0 recommended, 1 highly recommended,
 * 2 critical) and "link" (text, where the release is downloaded). A manifest is read from a
 * "file:" URL; "http:" and "https:" are refused with a network-class code before any connection
 * is attempted, since this build carries no network transport. Nothing is downloaded or run.
 */

#include <stddef.h>
#include <stdint.h>

#include <libQORVETUpdateCheck/libqorvetupdatecheck_export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The installed software, filled by the caller. */
typedef struct UpdateCheckSoftwareInfo {
  char name[32]; /* zero-padded; not terminated when all 32 bytes are used */
  int32_t versionMajor;
  int32_t versionMinor;
  char revision[4]; /* Latin-1, zero-padded; not terminated when all 4 bytes are used */
} UpdateCheckSoftwareInfo;

/* What a performed check found, filled by updateCheck. */
typedef struct UpdateCheckResult {
  int32_t status;       /* 0 no data, 1 up to date, 2, 3, 4 update available (severity 0, 1, 2) */
  int32_t versionMajor; /* of the release the manifest names (status 1 to 4) */
  int32_t versionMinor;
  char revision[4];   /* Latin-1, zero-padded; not terminated when all 4 bytes are used */
  char *downloadLink; /* zero-terminated UTF-8 (status 2 to 4, else null); owned by the library */
} UpdateCheckResult;

/*
 * Checks the manifest at \p manifestUrl (zero-terminated Latin-1) for a release newer than
 * \p software. No flags are defined: \p flags must be 0.
 * Code below 0x200: the check was performed and \p result is filled; release it with
 * updateCheckReleaseResult once it has been read. Code 0x200 or more: failure, and \p result
 * holds nothing to release; 0x300 to 0x3FF: the service could not be reached, another location
 * may be tried.
 */
LIBQORVETUPDATECHECK_EXPORT int updateCheck(const char *manifestUrl, const UpdateCheckSoftwareInfo *software,
                                            UpdateCheckResult *result, int flags);

/* Static text describing \p code, never null; the caller must not free it. */
LIBQORVETUPDATECHECK_EXPORT const char *updateCheckErrorToString(int code);

/* Frees the download link of \p result and nulls it; null and empty records are allowed. */
LIBQORVETUPDATECHECK_EXPORT void updateCheckReleaseResult(UpdateCheckResult *result);

#ifdef __cplusplus
} /* extern "C" */
#endif

#ifdef __cplusplus
#define QORVET_UPDATECHECK_STATIC_ASSERT static_assert
#else
#define QORVET_UPDATECHECK_STATIC_ASSERT _Static_assert
#endif

/* Both sides of the interface must agree on the layouts to the byte. */
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckSoftwareInfo, name) == 0, "name");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckSoftwareInfo, versionMajor) == 32, "versionMajor");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckSoftwareInfo, versionMinor) == 36, "versionMinor");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckSoftwareInfo, revision) == 40, "revision");
QORVET_UPDATECHECK_STATIC_ASSERT(sizeof(UpdateCheckSoftwareInfo) == 44, "UpdateCheckSoftwareInfo has no padding");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckResult, status) == 0, "status");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckResult, versionMajor) == 4, "versionMajor");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckResult, versionMinor) == 8, "versionMinor");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckResult, revision) == 12, "revision");
QORVET_UPDATECHECK_STATIC_ASSERT(offsetof(UpdateCheckResult, downloadLink) == 16, "downloadLink");
/* 20 bytes with 32-bit pointers, 24 on x86-64. */
QORVET_UPDATECHECK_STATIC_ASSERT(sizeof(UpdateCheckResult) == 16 + sizeof(char *), "UpdateCheckResult");

#undef QORVET_UPDATECHECK_STATIC_ASSERT

#endif /* QORVET_UPDATECHECK_H */
