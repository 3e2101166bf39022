/*
 * Reads typed members out of a JSON object and throws on the first one that does not fit. The
 * object, array, string, number and flag accessors go through typedField, which itself goes
 * through requiredField, so a missing key is reported before a wrong type is looked for. Whole
 * numbers use requiredField alone.
 */
#include "persistencejsonfields.h"

#include <QJsonValue>

#include "persistenceexceptions.h"

namespace persistence {
namespace fields {

namespace {

QJsonValue requiredField(const QJsonObject &object, const QString &key)
{
  const QJsonValue value = object.value(key);
  // A key holding JSON null is not undefined: it passes here and can fail only a type check.
  if (value.isUndefined())
    malformed(QStringLiteral("Missing ") + key);
  return value;
}

QJsonValue typedField(const QJsonObject &object, const QString &key, const QJsonValue::Type type)
{
  const QJsonValue value = requiredField(object, key);
  if (value.type() != type)
    malformed(QStringLiteral("Unexpected type of field ") + key);
  return value;
}

} // namespace

void malformed(const QString &detail) { throw MalformedJSONException(detail.toStdString()); }

QJsonObject objectField(const QJsonObject &object, const QString &key)
{
  return typedField(object, key, QJsonValue::Object).toObject();
}

QJsonArray arrayField(const QJsonObject &object, const QString &key)
{
  return typedField(object, key, QJsonValue::Array).toArray();
}

QString stringField(const QJsonObject &object, const QString &key)
{
  return typedField(object, key, QJsonValue::String).toString();
}

double numberField(const QJsonObject &object, const QString &key)
{
  return typedField(object, key, QJsonValue::Double).toDouble();
}

bool boolField(const QJsonObject &object, const QString &key)
{
  return typedField(object, key, QJsonValue::Bool).toBool();
}

// toInt falls back to 0 for 2.5, a string or null, so only an absent key throws.
int32_t wholeNumberField(const QJsonObject &object, const QString &key) { return requiredField(object, key).toInt(0); }

std::vector<double> numbers(const QJsonArray &array, const QString &typeDetail)
{
  std::vector<double> values;
  values.reserve(static_cast<size_t>(array.size()));
  for (const QJsonValue &element : array) {
    if (!element.isDouble())
      malformed(typeDetail);
    values.push_back(element.toDouble());
  }
  return values;
}

} // namespace fields
} // namespace persistence
