/*
 * Paints single cells of a small table model through ComplexationColorizerDelegate onto an
 * off-screen white canvas and checks which colours land where. paintedCell builds the model,
 * paints one cell and returns the image; runs reduces the middle pixel row to colour-and-width
 * strings, which the tests compare with lists built by run and hues. A null image means that the
 * painter came back with another pen colour, so the tests check isNull before reading pixels.
 */
#include "complexationcolorizerdelegate.h"
#include "itemdataroles.h"

#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace {

// The cell starts 20 px in and at most 100 px of it are used, so paint spilling over either side
// would show on the canvas.
constexpr int CELL_LEFT = 20;
constexpr int CELL_HEIGHT = 10;
constexpr int CANVAS_WIDTH = 160;
const QColor CANVAS(Qt::white);

QString run(const QColor &color, const int width) { return QString("%1 x %2").arg(color.name()).arg(width); }

QList<QColor> hues(const int count)
{
  QList<QColor> colors;
  // Hues must stay below 360, so this serves at most 12 colours; k = 11 gives 330.
  for (int k = 0; k < count; ++k)
    colors << QColor::fromHsv(30 * k, 255, 255, 255);
  return colors;
}

/*! Each run of one colour along the middle row of the image, from the left: "#rrggbb x width". */
QStringList runs(const QImage &image)
{
  QStringList found;
  QColor last;
  int width = 0;
  // The loop goes one step past the last pixel: the invalid colour there differs from every pixel,
  // which closes the last run. The test x > 0 keeps the invalid starting value of last from being
  // reported as a run.
  for (int x = 0; x <= image.width(); ++x) {
    const QColor color = x < image.width() ? image.pixelColor(x, CELL_HEIGHT / 2) : QColor();
    if (x > 0 && color != last) {
      found << run(last, width);
      width = 0;
    }
    last = color;
    ++width;
  }
  return found;
}

/*! A composition table row: column 0 with the colours, column 1 with the type, painted in a cell of that width. */
QImage paintedCell(const QVariant &colors, const QString &type, const int width)
{
  QStandardItemModel model(1, 3);
  model.setData(model.index(0, 0), colors, ItemDataRoles::COMPLEXATION_COLORS);
  model.setData(model.index(0, 1), type);
  const ComplexationColorizerDelegate delegate(&model);

  QPixmap pixmap(CANVAS_WIDTH, CELL_HEIGHT);
  pixmap.fill(CANVAS);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  QStyleOptionViewItem option;
  option.rect = QRect(CELL_LEFT, 0, width, CELL_HEIGHT);
  delegate.paint(&painter, option, model.index(0, 0));
  // The painter is handed back as it was given.
  if (painter.pen().color() != QColor(Qt::black))
    return QImage();
  // Painting has to end before the pixmap is read back as an image.
  painter.end();
  return pixmap.toImage();
}

} // namespace

class ComplexationColorizerDelegateTest : public QObject {
  Q_OBJECT

private slots:
  void ligandShowsAStripePerGroup_data();
  void ligandShowsAStripePerGroup();
  void nucleusFillsTheCell();
  void otherCellsAreLeftAlone_data();
  void otherCellsAreLeftAlone();
};

void ComplexationColorizerDelegateTest::ligandShowsAStripePerGroup_data()
{
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("count");
  QTest::addColumn<QVector<int>>("stripes");

  // Stripes of ceil(W / n) pixels, the last cut at the right edge.
  QTest::newRow("three groups in 100 px") << 100 << 3 << QVector<int>{34, 34, 32};
  QTest::newRow("one group") << 100 << 1 << QVector<int>{100};
  QTest::newRow("width divisible") << 90 << 3 << QVector<int>{30, 30, 30};
  QTest::newRow("four groups in 10 px") << 10 << 4 << QVector<int>{3, 3, 3, 1};
  // ceil(10 / 6) = 2: five stripes fill the cell, the sixth has no room.
  QTest::newRow("more groups than room") << 10 << 6 << QVector<int>{2, 2, 2, 2, 2};
}

void ComplexationColorizerDelegateTest::ligandShowsAStripePerGroup()
{
  QFETCH(int, width);
  QFETCH(int, count);
  QFETCH(QVector<int>, stripes);

  const QImage image = paintedCell(QVariant::fromValue(hues(count)), "L", width);
  QVERIFY(!image.isNull());

  // For width 100 this gives 20 white, 34 + 34 + 32 in colour, then 160 - 20 - 100 = 40 white.
  QStringList expected{run(CANVAS, CELL_LEFT)};
  for (int k = 0; k < stripes.size(); ++k)
    expected << run(hues(count).at(k), stripes.at(k));
  expected << run(CANVAS, CANVAS_WIDTH - CELL_LEFT - width);
  QCOMPARE(runs(image), expected);
}

void ComplexationColorizerDelegateTest::nucleusFillsTheCell()
{
  const QImage image = paintedCell(QVariant::fromValue(hues(2)), "N", 100);
  QVERIFY(!image.isNull());
  QCOMPARE(runs(image), QStringList({run(CANVAS, CELL_LEFT), run(hues(2).first(), 100), run(CANVAS, 40)}));
  // runs sees the middle row only, so two opposite corners show that the full height is filled.
  // Comparing rgb() leaves out the colour model, which differs between an HSV colour and a pixel
  // and would make equal colours unequal.
  QCOMPARE(image.pixelColor(CELL_LEFT, 0).rgb(), hues(2).first().rgb());
  QCOMPARE(image.pixelColor(CELL_LEFT + 99, CELL_HEIGHT - 1).rgb(), hues(2).first().rgb());
}

void ComplexationColorizerDelegateTest::otherCellsAreLeftAlone_data()
{
  QTest::addColumn<QVariant>("colors");
  QTest::addColumn<QString>("type");

  QTest::newRow("no type") << QVariant::fromValue(hues(1)) << "";
  QTest::newRow("no colours") << QVariant() << "L";
  // A string that names a colour is still not a list of colours.
  QTest::newRow("not colours") << QVariant(QStringLiteral("red")) << "N";
  QTest::newRow("empty list") << QVariant::fromValue(QList<QColor>()) << "N";
}

void ComplexationColorizerDelegateTest::otherCellsAreLeftAlone()
{
  QFETCH(QVariant, colors);
  QFETCH(QString, type);

  const QImage image = paintedCell(colors, type, 100);
  QVERIFY(!image.isNull());
  // A single run of 160 px means that no pixel of the row was touched.
  QCOMPARE(runs(image), QStringList{run(CANVAS, CANVAS_WIDTH)});
}

ZLX_TEST_MAIN(ComplexationColorizerDelegateTest)
#include "complexationcolorizerdelegatetest.moc"
