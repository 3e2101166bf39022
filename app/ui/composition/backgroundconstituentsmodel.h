#ifndef ZONALYX_BACKGROUNDCONSTITUENTSMODEL_H
#define ZONALYX_BACKGROUNDCONSTITUENTSMODEL_H

#include "constituentsmodelimpl.h"

class BackgroundEffectiveMobilitiesModel;

/*!
 * The BGE table: the concentrations in the BGE and in the sample, then the effective mobility
 * of each constituent in the last calculation.
 */
class BackgroundConstituentsModel : public ConstituentsModelImpl<2> {
  Q_OBJECT

public:
  /*! \p mobilities must outlive the model. */
  BackgroundConstituentsModel(const BackgroundEffectiveMobilitiesModel &mobilities,
                              QVector<QString> concentrationSetNames, GDMProxy &proxy, ComplexationManager &manager,
                              QObject *parent);

  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  static constexpr int EFFECTIVE_MOBILITY_COLUMN = FIRST_RESULT_COLUMN;
  static constexpr int COLUMN_COUNT = EFFECTIVE_MOBILITY_COLUMN + 1;

private:
  void refreshResults();

  const BackgroundEffectiveMobilitiesModel *const m_mobilities;
  const QString m_effectiveMobilityHeader;
};

#endif // ZONALYX_BACKGROUNDCONSTITUENTSMODEL_H
