#ifndef ZONALYX_ICONSTITUENTEDITOR_H
#define ZONALYX_ICONSTITUENTEDITOR_H

#include <QMetaType>
#include <QString>

#include <vector>

/*!
 * What a dialog that edits one constituent shows, for the code that validates it and turns it
 * into a constituent of the data model. Not owned through this interface.
 */
class IConstituentEditor {
public:
  enum ConstituentType : int { NUCLEUS = 0, LIGAND = 1 };

  virtual int chargeLow() const = 0;
  virtual int chargeHigh() const = 0;
  /*! One mobility per charge from the lowest to the highest, 1e-9 m^2/(V.s). */
  virtual std::vector<double> mobilities() const = 0;
  virtual QString name() const = 0;
  /*! One pKa per charge step, the lowest step first. */
  virtual std::vector<double> pKas() const = 0;
  virtual ConstituentType type() const = 0;
  virtual double viscosityCoefficient() const = 0;

protected:
  ~IConstituentEditor() = default;
};

Q_DECLARE_METATYPE(IConstituentEditor::ConstituentType)

#endif // ZONALYX_ICONSTITUENTEDITOR_H
