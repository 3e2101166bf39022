#ifndef ZONALYX_ADJUSTUEFFOVERKBGETABLEMODEL_H
#define ZONALYX_ADJUSTUEFFOVERKBGETABLEMODEL_H

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// Every constituent of the system with its concentration (mmol/L) and its ratio of effective
// mobility to BGE conductivity. The BGE rows take a new concentration or a new ratio; the model
// stores neither but announces it, and its owner replaces all rows after the change.
class AdjustuEffOverkBGETableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { TYPE, NAME, CONCENTRATION, UEFF_OVER_KBGE, COLUMN_COUNT };

  struct Row {
    QString name;
    bool isAnalyte;
    double concentration; // in the BGE for a BGE constituent, in the sample for an analyte
    double uEffOverkBGE;
  };

  explicit AdjustuEffOverkBGETableModel(QObject *parent = nullptr);

  // "μEff/κBGE", or "uEff/kBGE" where the fonts lack μ and κ.
  static QString ratioCaption();

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // In the edit role, for a BGE row: announces a finite number typed as concentration or ratio
  // and answers false, as it stores nothing. In ItemDataRoles::PRECISION: sets the display precision.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  void setRows(QVector<Row> rows);

signals:
  void concentrationChanged(const QString &constituentName, double conc, double oldConc);
  void uEffOverkBGEChanged(const QString &constituentName, double uEffOverkBGE, double olduEffOverkBGE);

private:
  bool isEditable(const QModelIndex &index) const;

  QVector<Row> m_rows;
  int m_precision;
};

#endif // ZONALYX_ADJUSTUEFFOVERKBGETABLEMODEL_H
