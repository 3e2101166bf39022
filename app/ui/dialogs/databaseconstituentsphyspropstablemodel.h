#ifndef ZONALYX_DATABASECONSTITUENTSPHYSPROPSTABLEMODEL_H
#define ZONALYX_DATABASECONSTITUENTSPHYSPROPSTABLEMODEL_H

#include "databaseconstituent.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

/*!
 * Stored constituents found in the database, one row each, with one column per charge-dependent
 * value over the union of their charge ranges: first the pKa values (every charge but the base
 * charge of that whole range), then the ionic mobilities. Read-only; a sort proxy sorts it.
 */
class DatabaseConstituentsPhysPropsTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  DatabaseConstituentsPhysPropsTableModel();
  ~DatabaseConstituentsPhysPropsTableModel() override;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  /*! Shows \p constituents, in the order given, in place of what was shown. */
  void refreshData(std::vector<DatabaseConstituent> constituents);

  /*! The record of \p row; std::out_of_range for a row that does not exist. */
  const DatabaseConstituent &at(int row) const;

private:
  bool isPKaColumn(int column) const;
  /*! The charge whose value \p column shows. */
  int32_t chargeOfColumn(int column) const;

  std::vector<DatabaseConstituent> m_constituents;
  int32_t m_maxCharge;
  int32_t m_minCharge;
  int32_t m_chargeCount;
};

#endif // ZONALYX_DATABASECONSTITUENTSPHYSPROPSTABLEMODEL_H
