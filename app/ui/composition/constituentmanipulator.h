#ifndef ZONALYX_CONSTITUENTMANIPULATOR_H
#define ZONALYX_CONSTITUENTMANIPULATOR_H

#include "gdmconstituent.h"

#include <QObject>

#include <memory>
#include <string>

class DatabaseProxy;
class EditConstituentDialog;
class GDMProxy;
class IConstituentEditor;

/*!
 * Decides whether what a constituent editor shows may be accepted, telling the user why not, and
 * turns it into a constituent of the data model. One lives for one run of a dialog, whose
 * validateInput signal is connected directly to one of the two validating slots.
 */
class ConstituentManipulator : public QObject {
  Q_OBJECT

public:
  /*! \p proxy: the composition being edited; \p viscosityCorrectionEnabled: whether the run
   *  corrects for viscosity, which decides whether the dialogs show the coefficient. */
  ConstituentManipulator(const GDMProxy &proxy, bool viscosityCorrectionEnabled);

  /*! Whether the editor's values make a constituent; every refusal is shown in a warning box. */
  static bool validateConstituentProperties(const IConstituentEditor *input);
  /*! Raises the data model's exceptions for values that validateConstituentProperties refuses. */
  static gdm::Constituent makeConstituent(const IConstituentEditor *input);

  /*! A dialog showing the stored constituent \p name of \p proxy; its type can be changed only
   *  while it takes part in no complexation. */
  std::unique_ptr<EditConstituentDialog> makeEditDialog(const std::string &name, const GDMProxy &proxy,
                                                        DatabaseProxy &dbProxy) const;

public slots:
  /*! For a new constituent: the properties, and a name that the composition does not hold yet. */
  void onValidateConstituentInput(const IConstituentEditor *input, bool *ok);
  /*! For an edited constituent, which keeps or changes its own name. */
  void onValidateConstituentInputUpdate(const IConstituentEditor *input, bool *ok);

private:
  const GDMProxy &m_proxy;
  const bool m_viscosityCorrectionEnabled;
};

#endif // ZONALYX_CONSTITUENTMANIPULATOR_H
