#ifndef ZONALYX_EDITDATABASECONSTITUENTDIALOG_H
#define ZONALYX_EDITDATABASECONSTITUENTDIALOG_H

#include "iconstituenteditor.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <memory>

class EditChargesWidget;

namespace Ui {
class EditDatabaseConstituentDialog;
}

/*!
 * The dialog in which the user enters or changes one constituent of the database: its name and
 * its charges with their pKa values and mobilities. A stored constituent is always a nucleus
 * without a viscosity coefficient. It validates nothing itself: OK asks the owner through
 * validateInput and closes only when the connected validator says yes.
 */
class EditDatabaseConstituentDialog : public QDialog, public IConstituentEditor {
  Q_OBJECT

public:
  /*! A new constituent: no name, one charge 0. */
  explicit EditDatabaseConstituentDialog(QWidget *parent = nullptr);
  /*! A stored constituent; the maps are keyed by charge, the base charge needs no pKa. */
  EditDatabaseConstituentDialog(const QString &name, const std::map<int32_t, double> &pKas,
                                const std::map<int32_t, double> &mobilities, int32_t chargeLow, int32_t chargeHigh,
                                QWidget *parent = nullptr);
  ~EditDatabaseConstituentDialog() override;

  int chargeLow() const override;
  int chargeHigh() const override;
  std::vector<double> mobilities() const override;
  QString name() const override;
  std::vector<double> pKas() const override;
  ConstituentType type() const override;
  double viscosityCoefficient() const override;

signals:
  /*! The connected validator writes its verdict into \p ok before the emission returns. */
  void validateInput(const EditDatabaseConstituentDialog *me, bool *ok);

private slots:
  void onAccepted();

private:
  EditDatabaseConstituentDialog(std::unique_ptr<EditChargesWidget> chargesWidget, QWidget *parent);

  std::unique_ptr<Ui::EditDatabaseConstituentDialog> m_ui;
  EditChargesWidget *m_chargesWidget = nullptr;
};

#endif // ZONALYX_EDITDATABASECONSTITUENTDIALOG_H
