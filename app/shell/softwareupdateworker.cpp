/*
 * Performs one update check through the C interface of the update library and turns its codes and
 * record into a SoftwareUpdateResult. process tries the manifest locations, emits one
 * checkComplete and then finished. The record belongs to process, which releases it after its
 * contents have been copied.
 */
#include "softwareupdateworker.h"

#include <cstring>

#include <QCoreApplication>

#include <libQORVETUpdateCheck/updatecheck.h>

#include "globals.h"

namespace {

// The update library's code ranges.
constexpr int FIRST_FAILURE_CODE = 0x200;
constexpr int FIRST_NETWORK_CODE = 0x300;
constexpr int LAST_NETWORK_CODE = 0x3FF;

constexpr int32_t STATUS_NO_DATA = 0;
constexpr int32_t STATUS_UP_TO_DATE = 1;
// The severity is the distance from this value: status 3 means severity 1.
constexpr int32_t STATUS_UPDATE = 2; // 2, 3 and 4: severity 0, 1 and 2
constexpr int32_t HIGHEST_STATUS = STATUS_UPDATE + 2;

bool isNetworkFailure(const int code) { return code >= FIRST_NETWORK_CODE && code <= LAST_NETWORK_CODE; }

// Copies the text into a fixed-width field of a record, zero-padded, cut at the field's width.
template <size_t N> void copyField(char (&field)[N], const QByteArray &text)
{
  // Zeroing first supplies the padding: "g3" in a four-byte field becomes 'g', '3', 0, 0, while
  // four characters leave no terminator.
  std::memset(field, 0, N);
  std::memcpy(field, text.constData(), qMin(N, static_cast<size_t>(text.size())));
}

UpdateCheckSoftwareInfo installedSoftware()
{
  UpdateCheckSoftwareInfo software;
  copyField(software.name, Globals::softwareNameFull().toUtf8());
  software.versionMajor = Globals::VERSION_MAJOR;
  software.versionMinor = Globals::VERSION_MINOR;
  copyField(software.revision, Globals::revisionString().toLatin1());
  return software;
}

QString errorText(const int code) { return QString::fromUtf8(updateCheckErrorToString(code)); }

SoftwareUpdateResult failure(const int code)
{
  // 0x300 counts as a network error, 0x204 as a plain failure.
  return SoftwareUpdateResult(
      isNetworkFailure(code) ? SoftwareUpdateResult::NETWORK_ERROR : SoftwareUpdateResult::FAILED, errorText(code));
}

// What a performed check found; the record is read here and released by the caller.
SoftwareUpdateResult found(const int code, const UpdateCheckResult &record)
{
  switch (record.status) {
  case STATUS_NO_DATA:
    return SoftwareUpdateResult(SoftwareUpdateResult::NO_DATA, errorText(code));
  case STATUS_UP_TO_DATE:
    return SoftwareUpdateResult();
  default:
    break;
  }
  // Checked before the subtraction below, so the severity passed on lies between 0 and 2.
  if (record.status < STATUS_UPDATE || record.status > HIGHEST_STATUS)
    return SoftwareUpdateResult(SoftwareUpdateResult::FAILED,
                                QCoreApplication::translate("SoftwareUpdateWorker", "Invalid update state value"));

  // The revision fills its field without a terminator when it has four characters.
  const QString revision =
      QString::fromLatin1(record.revision, static_cast<int>(qstrnlen(record.revision, sizeof(record.revision))));
  return SoftwareUpdateResult(record.versionMajor, record.versionMinor, revision, record.status - STATUS_UPDATE,
                              QString::fromUtf8(record.downloadLink));
}

} // namespace

SoftwareUpdateWorker::SoftwareUpdateWorker(const bool automatic, const QList<QUrl> &manifestUrls)
    : m_automatic(automatic), m_manifestUrls(manifestUrls)
{
}

void SoftwareUpdateWorker::process()
{
  // With no location the loop would not run, code would stay 0 and the unfilled record would be
  // read as a result.
  if (m_manifestUrls.isEmpty()) {
    emit checkComplete(m_automatic,
                       SoftwareUpdateResult(SoftwareUpdateResult::FAILED, tr("No update manifest location is set")));
    emit finished();
    return;
  }

  const UpdateCheckSoftwareInfo software = installedSoftware();
  UpdateCheckResult record;
  int code = 0;
  for (const QUrl &url : m_manifestUrls) {
    code = updateCheck(url.toEncoded().constData(), &software, &record, 0);
    // Any answer but a network failure settles the check: 0x300 moves on to the next location,
    // 0x202 stops here. When no location can be reached, the last one's code is reported.
    if (!isNetworkFailure(code))
      break;
  }

  if (code >= FIRST_FAILURE_CODE) {
    emit checkComplete(m_automatic, failure(code));
  } else {
    // found copies the texts into QStrings, so the record can be released right after the emit.
    // The failure branch has nothing to release.
    emit checkComplete(m_automatic, found(code, record));
    updateCheckReleaseResult(&record);
  }
  // Needed on each path: SoftwareUpdater connects this signal to the thread's quit and the
  // worker's deletion.
  emit finished();
}
