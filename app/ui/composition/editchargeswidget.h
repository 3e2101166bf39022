#ifndef ZONALYX_EDITCHARGESWIDGET_H
#define ZONALYX_EDITCHARGESWIDGET_H

#include "constituentchargesmodel.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FloatingValueDelegate;
class ModifyConstituentChargePushButton;

namespace gdm {
class PhysicalProperties;
}

namespace Ui {
class EditChargesWidget;
}

/*!
 * The charges editor of the constituent dialogs: a table with the mobility and the pKa of each
 * charge, and buttons that add or remove a charge at the low and at the high end of the range.
 * The values are validated by whoever reads them.
 */
class EditChargesWidget : public QWidget {
  Q_OBJECT

public:
  /*! One row of charge 0. */
  explicit EditChargesWidget(QWidget *parent = nullptr);
  /*! The charges of a stored constituent. */
  explicit EditChargesWidget(const gdm::PhysicalProperties &properties, QWidget *parent = nullptr);
  /*! The charges \p chargeLow to \p chargeHigh with their values, keyed by charge; the base
   *  charge needs no pKa. */
  EditChargesWidget(const std::map<int32_t, double> &mobilities, int32_t chargeLow, int32_t chargeHigh, QWidget *parent,
                    const std::map<int32_t, double> &pKas);
  ~EditChargesWidget() override;

  int chargeLow() const;
  int chargeHigh() const;
  /*! One per charge, from the lowest up. */
  std::vector<double> mobilities() const;
  /*! One per charge step, from the lowest up; as gdm::PhysicalProperties takes them. */
  std::vector<double> pKas() const;

  /*! For the dialogs that load the charges themselves; they relabel the buttons afterwards. */
  ConstituentChargesModel &model() { return m_model; }
  void updateChargeButtons();

signals:
  /*! Ctrl+Return in the table; the dialogs take it as OK. */
  void acceptRequested();

private slots:
  void onAddChargeLow();
  void onAddChargeHigh();
  void onRemoveChargeLow();
  void onRemoveChargeHigh();

private:
  void setUp();

  std::unique_ptr<Ui::EditChargesWidget> m_ui;
  ModifyConstituentChargePushButton *m_addLow = nullptr;
  ModifyConstituentChargePushButton *m_removeLow = nullptr;
  ModifyConstituentChargePushButton *m_addHigh = nullptr;
  ModifyConstituentChargePushButton *m_removeHigh = nullptr;
  FloatingValueDelegate *m_delegate;
  ConstituentChargesModel m_model;
};

#endif // ZONALYX_EDITCHARGESWIDGET_H
