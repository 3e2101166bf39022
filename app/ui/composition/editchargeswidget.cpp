/*
 * Edits the charges of a constituent in a table, with a pair of buttons at each end of the range
 * to add or remove a charge. The model holds the values, and the getters read straight from it.
 * The constructors that take values load the model first and then call setUp, which builds the
 * widgets and labels the buttons from the model's range. Each button handler changes the model and
 * relabels the buttons if the model accepted the change.
 */
#include "editchargeswidget.h"

#include "floatingvaluedelegate.h"
#include "gdmphysicalproperties.h"
#include "modifyconstituentchargepushbutton.h"
#include "ui_editchargeswidget.h"

namespace {

using ValueMap = std::map<int32_t, double>;

/*! The pKa of every charge of \p properties, 0 for the base charge, which has none. */
ValueMap pKasOf(const gdm::PhysicalProperties &properties)
{
  const gdm::ChargeInterval &charges = properties.charges();
  ValueMap pKas;
  // Counts in 64 bits because the counter must pass the highest charge for the loop to end. With a
  // highest charge of 2147483647, a 32-bit counter would overflow.
  for (int64_t charge = charges.low(); charge <= charges.high(); ++charge) {
    const auto z = static_cast<int32_t>(charge);
    // properties.pKa is not called for the base charge. For charges -1 to 1 with base 0, the map
    // holds a pKa for -1 and 1, and 0.0 for 0.
    pKas.emplace(z, z == charges.baseCharge() ? 0.0 : properties.pKa(z));
  }
  return pKas;
}

ValueMap mobilitiesOf(const gdm::PhysicalProperties &properties)
{
  // 64-bit, so that stepping past the highest 32-bit charge after the last mobility is defined.
  ValueMap mobilities;
  // The mobilities carry no charge of their own and are numbered upwards from the lowest: with low
  // = -2, three values get the keys -2, -1 and 0.
  int64_t charge = properties.charges().low();
  for (const double mobility : properties.mobilities())
    mobilities.emplace(static_cast<int32_t>(charge++), mobility);
  return mobilities;
}

} // namespace

EditChargesWidget::EditChargesWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::EditChargesWidget>()),
      m_delegate(new FloatingValueDelegate(false, this))
{
  setUp();
}

EditChargesWidget::EditChargesWidget(const gdm::PhysicalProperties &properties, QWidget *parent)
    : EditChargesWidget(mobilitiesOf(properties), properties.charges().low(), properties.charges().high(), parent,
                        pKasOf(properties))
{
}

EditChargesWidget::EditChargesWidget(const ValueMap &mobilities, const int32_t chargeLow, const int32_t chargeHigh,
                                     QWidget *parent, const ValueMap &pKas)
    : QWidget(parent), m_ui(std::make_unique<Ui::EditChargesWidget>()),
      m_delegate(new FloatingValueDelegate(false, this))
{
  // A charge without a pKa of its own loads as 0 (the base charge, for one).
  m_model.loadCharges(pKas, mobilities, chargeLow, chargeHigh);
  // Must follow loadCharges, since setUp takes the button charges from the model's range.
  setUp();
}

EditChargesWidget::~EditChargesWidget() = default;

int EditChargesWidget::chargeLow() const { return m_model.chargeLow(); }

int EditChargesWidget::chargeHigh() const { return m_model.chargeHigh(); }

std::vector<double> EditChargesWidget::mobilities() const { return m_model.mobilities(); }

std::vector<double> EditChargesWidget::pKas() const { return m_model.pKas(); }

// Gives each button the charge it would add or remove: for a range of -1 to 2, the low pair gets
// -2 and -1, the high pair 3 and 2. Call it after each change of the range, or the buttons show
// outdated charges.
void EditChargesWidget::updateChargeButtons()
{
  // The neighbours of the extreme 32-bit charges lie outside 32 bits.
  m_addLow->setCharge(int64_t{m_model.chargeLow()} - 1);
  m_removeLow->setCharge(m_model.chargeLow());
  m_addHigh->setCharge(int64_t{m_model.chargeHigh()} + 1);
  m_removeHigh->setCharge(m_model.chargeHigh());
}

void EditChargesWidget::onAddChargeLow()
{
  if (m_model.insertRows(0, 1))
    updateChargeButtons();
}

void EditChargesWidget::onAddChargeHigh()
{
  // The row equal to rowCount() lies past the last one, which the model takes as adding above the
  // highest charge.
  if (m_model.insertRows(m_model.rowCount(), 1))
    updateChargeButtons();
}

void EditChargesWidget::onRemoveChargeLow()
{
  if (m_model.removeRows(0, 1))
    updateChargeButtons();
}

void EditChargesWidget::onRemoveChargeHigh()
{
  // The highest charge is in the last row. With a single row left the model refuses, and the
  // buttons stay as they are.
  if (m_model.removeRows(m_model.rowCount() - 1, 1))
    updateChargeButtons();
}

void EditChargesWidget::setUp()
{
  using Mode = ModifyConstituentChargePushButton::Mode;

  // Has to come first, as it creates the table and the layouts used below.
  m_ui->setupUi(this);
  m_ui->qtblView_charges->setModel(&m_model);

  m_addLow = new ModifyConstituentChargePushButton(Mode::ADD, this);
  m_removeLow = new ModifyConstituentChargePushButton(Mode::REMOVE, this);
  m_addHigh = new ModifyConstituentChargePushButton(Mode::ADD, this);
  m_removeHigh = new ModifyConstituentChargePushButton(Mode::REMOVE, this);
  connect(m_addLow, &QPushButton::clicked, this, &EditChargesWidget::onAddChargeLow);
  connect(m_removeLow, &QPushButton::clicked, this, &EditChargesWidget::onRemoveChargeLow);
  connect(m_addHigh, &QPushButton::clicked, this, &EditChargesWidget::onAddChargeHigh);
  connect(m_removeHigh, &QPushButton::clicked, this, &EditChargesWidget::onRemoveChargeHigh);
  connect(m_ui->qtblView_charges, &ReturnAcceptableTableView::returnPressed, this, &EditChargesWidget::acceptRequested);

  m_ui->qhlay_lowChargeButtons->addWidget(m_addLow);
  m_ui->qhlay_lowChargeButtons->addWidget(m_removeLow);
  m_ui->qhlay_highChargeButtons->addWidget(m_addHigh);
  m_ui->qhlay_highChargeButtons->addWidget(m_removeHigh);
  // Needs all four buttons to exist, as it sets the charge on each.
  updateChargeButtons();

  // The view does not take ownership of the delegate, which is a child of this widget and is
  // deleted with it.
  m_ui->qtblView_charges->setItemDelegate(m_delegate);
}
