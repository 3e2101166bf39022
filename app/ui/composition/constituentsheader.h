#ifndef ZONALYX_CONSTITUENTSHEADER_H
#define ZONALYX_CONSTITUENTSHEADER_H

#include <QHeaderView>

/*!
 * The horizontal header of a composition table. A result column is as wide as its header text
 * with some room, whatever the numbers in it, so that new results do not make the table jump.
 */
class ConstituentsHeader : public QHeaderView {
  Q_OBJECT

public:
  explicit ConstituentsHeader(QWidget *table);

  /*! The header text's width plus four times that of "_"; -1 without a model. */
  int sizeHintForColumn(int column) const override;
};

class BackgroundConstituentsHeader : public ConstituentsHeader {
  Q_OBJECT

public:
  using ConstituentsHeader::ConstituentsHeader;
};

class AnalytesConstituentsHeader : public ConstituentsHeader {
  Q_OBJECT

public:
  using ConstituentsHeader::ConstituentsHeader;
};

#endif // ZONALYX_CONSTITUENTSHEADER_H
