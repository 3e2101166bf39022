#ifndef ZONALYX_INUMBERFORMATCHANGEABLE_H
#define ZONALYX_INUMBERFORMATCHANGEABLE_H

#include <QLocale>
#include <QtPlugin>

// A widget that can show its number again after the program's number format has changed.
class INumberFormatChangeable {
public:
  virtual ~INumberFormatChangeable() = default;
  virtual void onNumberFormatChanged(const QLocale &previousLocale) = 0;
};

#define INumberFormatChangeable_iid "Zonalyx.INumberFormatChangeable/1.0"
Q_DECLARE_INTERFACE(INumberFormatChangeable, INumberFormatChangeable_iid)

#endif // ZONALYX_INUMBERFORMATCHANGEABLE_H
