#ifndef ZONALYX_ANALYTESDISSOCIATIONMODEL_H
#define ZONALYX_ANALYTESDISSOCIATIONMODEL_H

#include <QAbstractTableModel>

#include <map>
#include <string>
#include <vector>

// Molar fractions of the ionic and complex forms of the analytes in the BGE; the table shows the
// current analyte's forms in one row. An analyte whose fractions do not add up to one was not
// calculated correctly and is flagged.
class AnalytesDissociationModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct DissociationRatio {
    std::string name; // the form
    double ratio;     // concentration of the form / analytical concentration of the analyte
  };
  using DissociationMap = std::map<std::string, std::vector<DissociationRatio>>;

  explicit AnalytesDissociationModel(QObject *parent = nullptr);

  // Takes the analytes over (the argument is left empty) and clears the current analyte.
  void setAnalytes(DissociationMap &&analytes);
  void setCurrentAnalyte(const std::string &name);

  const std::vector<std::string> &analytes() const { return m_analytes; }
  // Whether the analyte's fractions are missing or do not add up to one; false for an unknown name.
  bool isNotCalculated(const std::string &name) const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
  void analytesChanged();

private:
  void computeValidity();
  // The current analyte's ratios, or null when it is not in the map.
  const std::vector<DissociationRatio> *currentRatios() const;

  DissociationMap m_dissociation;
  std::vector<std::string> m_analytes;
  std::map<std::string, bool> m_notCalculated;
  std::string m_currentAnalyte;
};

#endif // ZONALYX_ANALYTESDISSOCIATIONMODEL_H
