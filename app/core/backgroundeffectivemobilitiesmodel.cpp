/*
 * Replaces the whole map at once and then announces it; lookups tell a missing name from a
 * mobility of zero.
 */
#include "backgroundeffectivemobilitiesmodel.h"

void BackgroundEffectiveMobilitiesModel::setEffectiveMobilities(QMap<QString, double> mobilities)
{
  m_mobilities = std::move(mobilities);
  emit dataChanged();
}

QVariant BackgroundEffectiveMobilitiesModel::effectiveMobility(const QString &name) const
{
  const auto found = m_mobilities.constFind(name);
  return found != m_mobilities.cend() ? QVariant(*found) : QVariant();
}
