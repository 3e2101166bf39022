#ifndef ZLX_PERSISTENCETEXT_H
#define ZLX_PERSISTENCETEXT_H

#include <QByteArray>
#include <QString>

#include "persistencetarget.h"

namespace persistence {

/*! \p path, with ".json" appended unless it ends so in any letter case. */
QString systemFileName(const QString &path);

/*!
 * Puts the UTF-8 \p text into the file systemFileName(path) or onto the global clipboard; other
 * kinds, and the clipboard without a GUI application, are ignored. A file is replaced only
 * when all of the text was written: raises SerializationException "Cannot open output file"
 * or "Cannot write output file", leaving an existing file as it was.
 */
void writeSystemText(const Target &target, const QByteArray &text);

/*!
 * The text of the file path (opened as named) or of the global clipboard (empty without a GUI
 * application), in UTF-8. Raises DeserializationException "Cannot open input file".
 */
QByteArray readSystemText(const Target &target);

} // namespace persistence

#endif // ZLX_PERSISTENCETEXT_H
