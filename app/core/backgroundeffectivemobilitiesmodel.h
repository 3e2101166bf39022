#ifndef ZONALYX_BACKGROUNDEFFECTIVEMOBILITIESMODEL_H
#define ZONALYX_BACKGROUNDEFFECTIVEMOBILITIESMODEL_H

#include <QMap>
#include <QObject>
#include <QVariant>

// Effective mobilities (1e-9 m^2/(V.s)) of the BGE constituents in the last calculation, by name.
class BackgroundEffectiveMobilitiesModel : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  void setEffectiveMobilities(QMap<QString, double> mobilities);
  // The mobility, or nothing (not 0) for a constituent that is not in the BGE.
  QVariant effectiveMobility(const QString &name) const;

signals:
  void dataChanged();

private:
  QMap<QString, double> m_mobilities;
};

#endif // ZONALYX_BACKGROUNDEFFECTIVEMOBILITIESMODEL_H
