#ifndef ZONALYX_ANALYTESCONSTITUENTSMODEL_H
#define ZONALYX_ANALYTESCONSTITUENTSMODEL_H

#include "constituentsmodelimpl.h"

class AnalytesExtraInfoModel;

/*!
 * The analytes table: the sample concentration, then the zone and peak of each analyte in the
 * last calculation. The peak's cells stay empty when the peak lies off the plotted time axis.
 */
class AnalytesConstituentsModel : public ConstituentsModelImpl<1> {
  Q_OBJECT

public:
  /*! \p extraInfo must outlive the model. */
  AnalytesConstituentsModel(const AnalytesExtraInfoModel &extraInfo, QVector<QString> concentrationSetNames,
                            GDMProxy &proxy, ComplexationManager &manager, QObject *parent);

  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  static constexpr int EFFECTIVE_MOBILITY_COLUMN = FIRST_RESULT_COLUMN;
  static constexpr int TIME_MAX_COLUMN = FIRST_RESULT_COLUMN + 1;
  static constexpr int CONCENTRATION_MAX_COLUMN = FIRST_RESULT_COLUMN + 2;
  static constexpr int CONDUCTIVITY_MAX_COLUMN = FIRST_RESULT_COLUMN + 3;
  static constexpr int EMD_COLUMN = FIRST_RESULT_COLUMN + 4;
  static constexpr int COLUMN_COUNT = EMD_COLUMN + 1;

private:
  void refreshResults();

  const AnalytesExtraInfoModel *const m_extraInfo;
  const QString m_conductivityMaxHeader;
  const QString m_effectiveMobilityHeader;
  const QString m_emdHeader;
};

#endif // ZONALYX_ANALYTESCONSTITUENTSMODEL_H
