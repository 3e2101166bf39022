#ifndef ZONALYX_IONICCOMPOSITIONMODEL_H
#define ZONALYX_IONICCOMPOSITIONMODEL_H

#include <QAbstractTableModel>
#include <QMap>
#include <QString>
#include <QVector>

// The BGE's ionic composition in the last calculation: one row per constituent, one column per
// charge of the one-ion forms (lowest to highest over all constituents), then one column per
// complex form. Concentrations in mmol/L.
class IonicCompositionModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct ConstituentForms {
    int chargeLow; // lowest and highest charge of the constituent's one-ion forms
    int chargeHigh;
    QMap<int, double> ionicForms;       // concentration of the one-ion form, by charge
    QMap<QString, double> complexForms; // concentration of each complex form it takes part in, by name
  };

  explicit IonicCompositionModel(QObject *parent = nullptr);

  void setComposition(int chargeLow, int chargeHigh, QVector<QString> constituents, QVector<QString> complexForms,
                      QVector<ConstituentForms> rows);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  QVariant chargeHeader(int charge) const;

  QVector<QString> m_constituents;
  QVector<QString> m_complexForms;
  QVector<ConstituentForms> m_rows;
  int m_chargeLow = 0;
  int m_chargeCount = 1;
};

#endif // ZONALYX_IONICCOMPOSITIONMODEL_H
