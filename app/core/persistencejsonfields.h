#ifndef ZLX_PERSISTENCEJSONFIELDS_H
#define ZLX_PERSISTENCEJSONFIELDS_H

// The field checks of the system-file reader. Each raises MalformedJSONException: "Missing "
// followed by the key when a required key is absent, "Unexpected type of field " followed by the
// key when its value has another JSON type.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace persistence {
namespace fields {

/*! Raises MalformedJSONException with \p detail. */
[[noreturn]] void malformed(const QString &detail);

QJsonObject objectField(const QJsonObject &object, const QString &key);
QJsonArray arrayField(const QJsonObject &object, const QString &key);
QString stringField(const QJsonObject &object, const QString &key);
double numberField(const QJsonObject &object, const QString &key);
bool boolField(const QJsonObject &object, const QString &key);

/*! A charge or count: only its presence is checked; a value that is no whole 32-bit number reads as 0. */
int32_t wholeNumberField(const QJsonObject &object, const QString &key);

/*! The elements of \p array; one that is not a number raises MalformedJSONException with \p typeDetail. */
std::vector<double> numbers(const QJsonArray &array, const QString &typeDetail);

} // namespace fields
} // namespace persistence

#endif // ZLX_PERSISTENCEJSONFIELDS_H
