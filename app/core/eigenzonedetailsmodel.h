#ifndef ZONALYX_EIGENZONEDETAILSMODEL_H
#define ZONALYX_EIGENZONEDETAILSMODEL_H

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// Every eigenzone of the last calculation, one column each: its type, mobility, time, dispersion,
// conductivity, pH and the concentration of each constituent; or, with deltas on, the zone's
// conductivity, pH and concentrations minus those of the BGE. A zone whose composition was clamped
// (tainted) shows its values from the dispersion row on in red.
class EigenzoneDetailsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct EigenzoneProps {
    bool tainted;             // a concentration came out negative and was clamped
    bool isAnalyte;           // else a system zone
    double mobility;          // eigenmobility, 1e-9 m^2/(V.s)
    double time;              // migration time to the detector, min
    double conductivity;      // S/m
    double conductivityDelta; // zone conductivity - BGE conductivity, S/m
    double pH;
    double pHDelta;                      // zone pH - BGE pH
    double uEMD;                         // electromigration dispersion, 1e-9 m^2/(V.s)
    QVector<double> concentrations;      // mmol/L, in the order of the constituent names
    QVector<double> concentrationDeltas; // zone - BGE concentration (0 for a constituent not in the BGE)
  };

  explicit EigenzoneDetailsModel(QObject *parent = nullptr);

  void setEigenzones(QVector<QString> names, QVector<EigenzoneProps> zones);
  const QVector<EigenzoneProps> &eigenzones() const { return m_zones; }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public slots:
  void displayDeltas(bool status);

private:
  QVariant displayData(const EigenzoneProps &zone, int row) const;

  QVector<QString> m_names;
  QVector<EigenzoneProps> m_zones;
  bool m_displayDeltas = false;
  const QString m_mobilityHeader;
  const QString m_emdHeader;
};

#endif // ZONALYX_EIGENZONEDETAILSMODEL_H
