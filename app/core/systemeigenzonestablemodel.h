#ifndef ZONALYX_SYSTEMEIGENZONESTABLEMODEL_H
#define ZONALYX_SYSTEMEIGENZONESTABLEMODEL_H

#include <QAbstractTableModel>

#include <vector>

// The system eigenzones of the last calculation: eigenmobility and migration time, a zone whose
// composition could not be solved in red.
class SystemEigenzonesTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct Eigenzone {
    bool valid;      // the zone's composition was solved
    double time;     // migration time to the detector, min; not positive when it never arrives
    double mobility; // eigenmobility, 1e-9 m^2/(V.s)
  };

  explicit SystemEigenzonesTableModel(QObject *parent = nullptr);

  void setEigenzones(std::vector<Eigenzone> eigenzones);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  std::vector<Eigenzone> m_eigenzones;
  const QString m_mobilityHeader;
};

#endif // ZONALYX_SYSTEMEIGENZONESTABLEMODEL_H
