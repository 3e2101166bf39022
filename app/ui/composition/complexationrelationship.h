#ifndef ZONALYX_COMPLEXATIONRELATIONSHIP_H
#define ZONALYX_COMPLEXATIONRELATIONSHIP_H

#include <QMap>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

// The records of the complexation editor: one nucleus with one ligand and the parameters of
// their complex forms for every pair of charges.

// A constituent as the complexation editor sees it; not the data model's constituent.
struct Constituent {
  enum Type : int { NUCLEUS = 0, LIGAND = 1 };

  int lowestCharge;
  int highestCharge;
  QString name;
  Type type;
};

// Entry k belongs to the complex with k + 1 ligands bound; pBs = -log10 of the stability constants.
struct ComplexFormParameters {
  QVector<double> pBs;
  QVector<double> mobilities; // 1e-9 m^2/(V.s)
};

// Ligand charge -> parameters.
using LigandChargeParameters = QMap<int, ComplexFormParameters>;
// Nucleus charge -> ligand charge -> parameters.
using ChargeParameters = QMap<int, LigandChargeParameters>;
// Ligand name -> nucleus charge -> ligand charge -> parameters: what the editor returns.
using ComplexationRelationships = QMap<QString, ChargeParameters>;

// Calls function(charge) for every charge from low to high, both inclusive, the limits of int included.
template <typename Function> void forEachCharge(const int low, const int high, Function function)
{
  for (qint64 charge = low; charge <= high; ++charge)
    function(static_cast<int>(charge));
}

class ComplexationRelationship {
public:
  // Every pair of a nucleus charge and a ligand charge gets an entry with empty lists.
  ComplexationRelationship(std::shared_ptr<const Constituent> nucleus, std::shared_ptr<const Constituent> ligand);

  std::shared_ptr<const Constituent> nucleus;
  std::shared_ptr<const Constituent> ligand;
  ChargeParameters parameters;
};

#endif // ZONALYX_COMPLEXATIONRELATIONSHIP_H
