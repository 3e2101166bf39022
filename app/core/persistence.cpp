/*
 * Loads a system document into the two compositions that the object refers to. The target's text
 * is parsed to a JSON root object, which the document reader turns into two separate compositions
 * and the run setup. Failures in reading, parsing or checking are raised before the first move
 * touches the referenced compositions.
 */
#include "persistence.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <utility>

#include "persistencedocumentreader.h"
#include "persistenceexceptions.h"
#include "persistencetext.h"

namespace persistence {

namespace {

QJsonObject rootObject(const QByteArray &text)
{
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    throw DeserializationException(error.errorString().toStdString());
  // An array gives an empty object too.
  const QJsonObject root = document.object();
  if (root.isEmpty())
    throw MalformedJSONException("Bad root object");
  return root;
}

} // namespace

// Keeps references and no copies, so both compositions must outlive this object.
Persistence::Persistence(gdm::GDM &backgroundComposition, gdm::GDM &sampleComposition)
    : m_backgroundComposition(backgroundComposition), m_sampleComposition(sampleComposition)
{
}

void Persistence::deserialize(const Target &target, System &system)
{
  ReadCompositions read = readSystemDocument(rootObject(readSystemText(target)), system);
  // Moves cannot fail, so either both compositions are replaced or neither.
  m_backgroundComposition = std::move(read.background);
  m_sampleComposition = std::move(read.sample);
  // Comes after both moves, so a directly connected receiver sees the new pair.
  emit deserialized();
}

} // namespace persistence
