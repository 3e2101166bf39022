#ifndef ZONALYX_ADJUSTPHTABLEMODEL_H
#define ZONALYX_ADJUSTPHTABLEMODEL_H

#include <QAbstractTableModel>
#include <QVector>

#include <string>

class BackgroundGDMProxy;

// The constituents of the BGE (as they were when the model was made, in name order) beside their
// BGE concentrations (mmol/L), which are read from the live composition on every request and can be
// edited; a new concentration goes into the BGE at once, the sample concentration stays.
class AdjustpHTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { NAME, CONCENTRATION, COLUMN_COUNT };

  explicit AdjustpHTableModel(BackgroundGDMProxy &proxy, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // The name, or its BGE concentration as a double; display role only.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // Stores a new finite BGE concentration (edit role, column 1) and reports that one cell with
  // the edit role; anything else is refused with false.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  // Tells the views that the concentration of the constituent was changed from outside (no roles).
  void refreshConcentration(const QString &name);

private:
  std::string nameAt(const QModelIndex &index) const;

  const QVector<QString> m_names;
  BackgroundGDMProxy &m_proxy;
};

#endif // ZONALYX_ADJUSTPHTABLEMODEL_H
