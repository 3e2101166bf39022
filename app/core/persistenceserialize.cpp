/*
 * Joins the document builder to the text writer: systemDocument gives the root object,
 * QJsonDocument turns it into UTF-8 bytes, and writeSystemText picks the destination.
 */
#include "persistenceserialize.h"

#include <QJsonDocument>

#include "persistencedocumentwriter.h"
#include "persistencetext.h"

namespace persistence {

void serialize(const Target &target, const gdm::GDM &backgroundComposition, const gdm::GDM &sampleComposition,
               const System &system)
{
  const QJsonDocument document(systemDocument(backgroundComposition, sampleComposition, system));
  writeSystemText(target, document.toJson(QJsonDocument::Indented));
}

} // namespace persistence
