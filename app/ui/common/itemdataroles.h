#ifndef ZONALYX_ITEMDATAROLES_H
#define ZONALYX_ITEMDATAROLES_H

#include <Qt>

// Item data roles of the program beyond Qt's own.
namespace ItemDataRoles {

// The name (QString) of the constituent a cell of a composition table belongs to.
constexpr int CONSTITUENT_NAME = Qt::UserRole + 2;

// The colours (QList<QColor>) of the complexation groups a constituent of a composition table belongs to.
constexpr int COMPLEXATION_COLORS = Qt::UserRole + 3;

// Whether a cell of the complexation tree holds a list of numbers
// (ComplexationRelationshipsModel::ItemType).
constexpr int NUMBER_LIST = Qt::UserRole + 4;

// The signal (CalculatorInterface::Signal) an item of the electrophoregram's signal selector plots.
constexpr int PLOTTED_SIGNAL = Qt::UserRole + 5;

// The analyte name (QString) of an item of an analyte combo box.
constexpr int ANALYTE_NAME = Qt::UserRole + 6;

// Number of decimals (int) with which a model wants its value shown.
constexpr int PRECISION = Qt::UserRole + 7;

} // namespace ItemDataRoles

#endif // ZONALYX_ITEMDATAROLES_H
