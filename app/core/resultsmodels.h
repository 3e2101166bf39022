#ifndef ZONALYX_RESULTSMODELS_H
#define ZONALYX_RESULTSMODELS_H

#include <QVector>

#include <memory>

class AnalytesDissociationModel;
class AnalytesExtraInfoModel;
class BackgroundEffectiveMobilitiesModel;
class EigenzoneDetailsModel;
class IonicCompositionModel;
class SystemEigenzonesTableModel;
namespace BackgroundPropertiesMapping {
class MapperModel;
}

// The models through which the results of the last calculation reach the user interface. The
// calculation bridge fills them after a calculation and empties them when the results become
// invalid; widgets only read them. All are used on the GUI thread.
class ResultsModels {
public:
  ResultsModels();
  ~ResultsModels();
  ResultsModels(const ResultsModels &) = delete;
  ResultsModels &operator=(const ResultsModels &) = delete;

  AnalytesDissociationModel *analytesDissociationModel() const { return m_analytesDissociation.get(); }
  AnalytesExtraInfoModel *analytesExtraInfoModel() const { return m_analytesExtraInfo.get(); }
  BackgroundEffectiveMobilitiesModel *backgroundEffectiveMobilitiesModel() const
  {
    return m_backgroundEffectiveMobilities.get();
  }
  BackgroundPropertiesMapping::MapperModel *backgroundPropertiesModel() const { return m_backgroundProperties.get(); }
  EigenzoneDetailsModel *eigenzoneDetailsModel() const { return m_eigenzoneDetails.get(); }
  IonicCompositionModel *ionicCompositionModel() const { return m_ionicComposition.get(); }
  SystemEigenzonesTableModel *systemEigenzonesModel() const { return m_systemEigenzones.get(); }

  // The seven BGE property values (BackgroundPropertiesMapping::Items), written by the bridge.
  QVector<double> &backgroundProperties() { return m_backgroundPropertyValues; }

  // To be called after new values were written: their display precisions follow them.
  void notifyBackgroundPropertiesChanged();

private:
  std::unique_ptr<AnalytesDissociationModel> m_analytesDissociation;
  std::unique_ptr<AnalytesExtraInfoModel> m_analytesExtraInfo;
  std::unique_ptr<BackgroundEffectiveMobilitiesModel> m_backgroundEffectiveMobilities;
  std::unique_ptr<BackgroundPropertiesMapping::MapperModel> m_backgroundProperties;
  std::unique_ptr<EigenzoneDetailsModel> m_eigenzoneDetails;
  std::unique_ptr<IonicCompositionModel> m_ionicComposition;
  std::unique_ptr<SystemEigenzonesTableModel> m_systemEigenzones;
  QVector<double> m_backgroundPropertyValues;
};

#endif // ZONALYX_RESULTSMODELS_H
