/*
 * Reads a release manifest from a local file and checks it field by field. readManifest deals with
 * the file and passes its bytes to parseManifest, which accepts the JSON only when each required
 * field has the right type and range. Unknown keys are ignored.
 */
#include "manifest.h"

#include <cmath>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace QORVET {
namespace UpdateCheck {

namespace {

constexpr int REVISION_LENGTH = 4;
constexpr int32_t MAX_SEVERITY = 2;

// JSON numbers are doubles; a version number or a severity must be a whole number within int32.
bool readCount(const QJsonValue &value, const int32_t highest, int32_t &count)
{
  if (!value.isDouble())
    return false;
  const double number = value.toDouble();
  // The range is tested before the cast, since converting a double that does not fit int32 is
  // undefined. With highest 2, the number 2.0 passes while 1.5 and 3 are refused.
  if (number < 0.0 || number > highest || std::floor(number) != number)
    return false;
  count = static_cast<int32_t>(number);
  return true;
}

bool readRevision(const QJsonValue &value, QByteArray &revision)
{
  if (!value.isString())
    return false;
  const QString text = value.toString();
  if (text.size() > REVISION_LENGTH)
    return false;
  for (const QChar ch : text) {
    // A zero would end the text early in a zero-padded field, and characters above 0xFF have no
    // Latin-1 form. What passes takes one byte per character, hence at most four bytes.
    if (ch.unicode() == 0 || ch.unicode() > 0xFF)
      return false;
  }
  revision = text.toLatin1();
  return true;
}

Code parseManifest(const QByteArray &text, Manifest &manifest)
{
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject())
    return E_MANIFEST_MALFORMED;

  const QJsonObject object = document.object();
  const QJsonValue name = object.value(QLatin1String("name"));
  const QJsonValue link = object.value(QLatin1String("link"));
  if (!name.isString() || !link.isString())
    return E_MANIFEST_MALFORMED;

  constexpr int32_t maxVersion = std::numeric_limits<int32_t>::max();
  Manifest read;
  read.name = name.toString();
  read.link = link.toString().toUtf8();
  // A missing key yields an undefined value, which fails the type tests just as a wrong type does.
  if (!readCount(object.value(QLatin1String("major")), maxVersion, read.versionMajor) ||
      !readCount(object.value(QLatin1String("minor")), maxVersion, read.versionMinor) ||
      !readCount(object.value(QLatin1String("severity")), MAX_SEVERITY, read.severity) ||
      !readRevision(object.value(QLatin1String("revision")), read.revision))
    return E_MANIFEST_MALFORMED;

  // Assigned only after the last check, so a malformed manifest leaves the caller's object
  // unchanged.
  manifest = read;
  return OK;
}

} // namespace

Code readManifest(const QString &path, Manifest &manifest)
{
  const QFileInfo info(path);
  if (!info.exists())
    return E_MANIFEST_NOT_FOUND;
  // A directory exists but is no file, so it counts as unreadable, not as missing.
  if (!info.isFile())
    return E_MANIFEST_UNREADABLE;

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return E_MANIFEST_UNREADABLE;
  const QByteArray text = file.readAll();
  // readAll has no error return of its own; a read that broke off shows only here.
  if (file.error() != QFileDevice::NoError)
    return E_MANIFEST_UNREADABLE;

  return parseManifest(text, manifest);
}

} // namespace UpdateCheck
} // namespace QORVET
