#ifndef ZONALYX_EDITCONSTITUENTDIALOG_H
#define ZONALYX_EDITCONSTITUENTDIALOG_H

#include "iconstituenteditor.h"

#include <QDialog>

#include <memory>

class DatabaseProxy;
class EditChargesWidget;

namespace gdm {
class PhysicalProperties;
}

namespace Ui {
class EditConstituentDialog;
}

/*!
 * The dialog in which the user enters or changes one constituent: name, type, charges with their
 * pKa values and mobilities, viscosity coefficient; it can fill itself from the constituent
 * database. It validates nothing itself: OK asks the owner through validateInput and closes only
 * when the connected validator says yes.
 */
class EditConstituentDialog : public QDialog, public IConstituentEditor {
  Q_OBJECT

public:
  /*! A new constituent: no name, a nucleus of charge 0, the first viscosity preset. */
  EditConstituentDialog(DatabaseProxy &dbProxy, bool viscosityCorrectionEnabled, QWidget *parent = nullptr);
  /*! A stored constituent; its type can be changed only when \p typeEditable. */
  EditConstituentDialog(DatabaseProxy &dbProxy, const QString &name, ConstituentType type,
                        const gdm::PhysicalProperties &properties, bool typeEditable, bool viscosityCorrectionEnabled);
  ~EditConstituentDialog() override;

  int chargeLow() const override;
  int chargeHigh() const override;
  std::vector<double> mobilities() const override;
  QString name() const override;
  std::vector<double> pKas() const override;
  ConstituentType type() const override;
  /*! The custom coefficient field's number, -1 when it holds none. */
  double viscosityCoefficient() const override;

signals:
  void addToDatabase(const EditConstituentDialog *me);
  /*! The connected validator writes its verdict into \p ok before the emission returns. */
  void validateInput(const EditConstituentDialog *me, bool *ok);

private slots:
  void onAccepted();
  void onAddToDatabase();
  void onPickFromDatabase();
  void onRejected();
  void onViscosityCoefficientIndexChanged(int index);

private:
  EditConstituentDialog(DatabaseProxy &dbProxy, std::unique_ptr<EditChargesWidget> chargesWidget,
                        bool viscosityCorrectionEnabled, QWidget *parent);

  void selectViscosityCoefficient(double coefficient);

  std::unique_ptr<Ui::EditConstituentDialog> m_ui;
  EditChargesWidget *m_chargesWidget = nullptr;
  DatabaseProxy *const m_dbProxy;
  // A stored custom coefficient and its shown, rounded text: while the field still shows that
  // text, the stored value is delivered unrounded.
  double m_storedCoefficient = 0.0;
  QString m_storedCoefficientText;
};

#endif // ZONALYX_EDITCONSTITUENTDIALOG_H
