/*
 * Checks what a constituent editor shows, reports refusals in a warning box, and converts between
 * editor values and constituents of the data model. Both validating slots go through
 * validateConstituentProperties, which builds the data model's own objects and treats their
 * InvalidArgument as a refusal, so the limits they enforce are not repeated here. The slot for a
 * new constituent also looks its name up in the composition. makeEditDialog goes the other way,
 * from a stored constituent to a dialog filled with its values.
 */
#include "constituentmanipulator.h"

#include "editconstituentdialog.h"
#include "gdmexceptions.h"
#include "gdmproxy.h"
#include "iconstituenteditor.h"
#include "warningbox.h"

namespace {

void refuseProperties(const QString &text)
{
  showWarningBox(nullptr, ConstituentManipulator::tr("Invalid constituent properties"), text);
}

gdm::PhysicalProperties makePhysicalProperties(const IConstituentEditor *input)
{
  return gdm::PhysicalProperties(gdm::ChargeInterval(input->chargeLow(), input->chargeHigh()), input->pKas(),
                                 input->mobilities(), input->viscosityCoefficient());
}

/*! The form of higher charge is the stronger acid: the pKa values fall strictly from the lowest step up. */
bool pKasDescend(const std::vector<double> &pKas)
{
  // An empty list or a single pKa passes, as the loop starts at the second value. The negated
  // comparison refuses equal neighbours and also NaN, for which < is false: 9, 5, 2 passes, while
  // 9, 9, 2 fails at i = 1.
  for (size_t i = 1; i < pKas.size(); ++i) {
    if (!(pKas[i] < pKas[i - 1]))
      return false;
  }
  return true;
}

} // namespace

ConstituentManipulator::ConstituentManipulator(const GDMProxy &proxy, const bool viscosityCorrectionEnabled)
    : QObject(nullptr), m_proxy(proxy), m_viscosityCorrectionEnabled(viscosityCorrectionEnabled)
{
}

bool ConstituentManipulator::validateConstituentProperties(const IConstituentEditor *input)
{
  if (input->name().isEmpty()) {
    refuseProperties(tr("Constituent must have a name"));
    return false;
  }

  try {
    const gdm::PhysicalProperties properties = makePhysicalProperties(input);
    if (!pKasDescend(properties.pKas())) {
      refuseProperties(tr("pKa values must be descending from lowest to highest charge"));
      return false;
    }
    // The name is the data model's to refuse too (a NUL character); better here than on adding.
    makeConstituent(input);
  } catch (const gdm::InvalidArgument &ex) {
    refuseProperties(QString::fromStdString(ex.what()));
    return false;
  }
  return true;
}

gdm::Constituent ConstituentManipulator::makeConstituent(const IConstituentEditor *input)
{
  const gdm::ConstituentType type =
      input->type() == IConstituentEditor::LIGAND ? gdm::ConstituentType::LIGAND : gdm::ConstituentType::NUCLEUS;
  return gdm::Constituent(type, input->name().toStdString(), makePhysicalProperties(input));
}

std::unique_ptr<EditConstituentDialog>
ConstituentManipulator::makeEditDialog(const std::string &name, const GDMProxy &proxy, DatabaseProxy &dbProxy) const
{
  const gdm::Constituent constituent = proxy.get(name);
  const IConstituentEditor::ConstituentType type =
      constituent.type() == gdm::ConstituentType::LIGAND ? IConstituentEditor::LIGAND : IConstituentEditor::NUCLEUS;
  return std::make_unique<EditConstituentDialog>(dbProxy, QString::fromStdString(name), type,
                                                 constituent.physicalProperties(), !proxy.complexes(name),
                                                 m_viscosityCorrectionEnabled);
}

void ConstituentManipulator::onValidateConstituentInput(const IConstituentEditor *input, bool *ok)
{
  *ok = validateConstituentProperties(input);

  // The lookup runs even after the properties were refused, so input can draw both warnings. It
  // can turn *ok to false but not back to true.
  const QString name = input->name();
  if (m_proxy.contains(name.toStdString())) {
    showWarningBox(nullptr, tr("Invalid constituent"), tr("Constituent with name \"%1\" is already present").arg(name));
    *ok = false;
  }
}

// The name is not looked up here: an edited constituent that keeps its name is already in the
// composition and would be refused.
void ConstituentManipulator::onValidateConstituentInputUpdate(const IConstituentEditor *input, bool *ok)
{
  *ok = validateConstituentProperties(input);
}
