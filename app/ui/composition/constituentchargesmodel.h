#ifndef ZONALYX_CONSTITUENTCHARGESMODEL_H
#define ZONALYX_CONSTITUENTCHARGESMODEL_H

#include <QAbstractTableModel>
#include <QVector>

#include <cstdint>
#include <map>
#include <vector>

/*!
 * The charges of one constituent, one row per charge from the lowest (row 0) to the highest, with
 * the ionic mobility (column 0) and the pKa (column 1) of each. The base charge, the one nearest to
 * zero, has no pKa; every other charge carries the pKa of its step towards the base. The neutral
 * form's mobility is 0 by definition, so nothing of charge 0 can be edited.
 */
class ConstituentChargesModel : public QAbstractTableModel {
  Q_OBJECT

public:
  /*! One row of charge 0. */
  explicit ConstituentChargesModel(QObject *parent = nullptr);
  ~ConstituentChargesModel() override;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  /*! Stores a number in an editable cell (see flags), under the display or the edit role. */
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
  /*! Adds charges below the lowest (row 0) or above the highest (row = rowCount()), with pKa
   *  and mobility 0; refuses any other row. */
  bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
  bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
  /*! Removes charges at either end of the range; refuses to leave no row or a gap in the charges. */
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
  bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  /*!
   * Replaces the rows by the charges \p chargeLow to \p chargeHigh with their values from the maps,
   * keyed by charge. A charge missing from a map gets 0, the value of a new row, which the
   * validation of the constituent then refuses where it matters.
   */
  void loadCharges(const std::map<int32_t, double> &pKas, const std::map<int32_t, double> &mobilities,
                   int32_t chargeLow, int32_t chargeHigh);

  int32_t chargeLow() const;
  int32_t chargeHigh() const;
  /*! One per charge, from the lowest up. */
  std::vector<double> mobilities() const;
  /*! One per charge but the base charge, from the lowest step up. */
  std::vector<double> pKas() const;

private:
  struct ChargeRow {
    double pKa;
    double mobility;
    int32_t charge;
  };

  static constexpr int MOBILITY_COLUMN = 0;
  static constexpr int PKA_COLUMN = 1;

  bool isBaseRow(int row) const;
  bool isInside(const QModelIndex &index) const;

  QVector<ChargeRow> m_rows;
};

#endif // ZONALYX_CONSTITUENTCHARGESMODEL_H
