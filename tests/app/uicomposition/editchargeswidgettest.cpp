// The charges editor: its buttons follow the range, it loads the charges of a stored constituent
// so that they read back as the data model holds them, and Ctrl+Return commits and asks for OK.

#include "editchargeswidget.h"

#include "gdmphysicalproperties.h"
#include "modifyconstituentchargepushbutton.h"
#include "returnacceptabletableview.h"
#include "testmain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>

#include <limits>

namespace {

using ValueMap = std::map<int32_t, double>;
using Values = std::vector<double>;

/*! The four buttons: add low, remove low, add high, remove high. */
QVector<ModifyConstituentChargePushButton *> buttons(const EditChargesWidget &widget)
{
  // The order found here is the one the Button values index: the low row first, then the high row,
  // each in layout order. Layout items that hold no such button, spacers for instance, yield a
  // null cast and are skipped, so they do not shift the positions.
  QVector<ModifyConstituentChargePushButton *> found;
  for (const char *row : {"qhlay_lowChargeButtons", "qhlay_highChargeButtons"}) {
    const auto *layout = widget.findChild<QHBoxLayout *>(row);
    for (int item = 0; item < layout->count(); ++item) {
      if (auto *button = qobject_cast<ModifyConstituentChargePushButton *>(layout->itemAt(item)->widget()))
        found << button;
    }
  }
  return found;
}

// Keeps the order of buttons(), so an expected list reads add low, remove low, add high, remove
// high.
QStringList buttonTexts(const EditChargesWidget &widget)
{
  QStringList texts;
  for (const QPushButton *button : buttons(widget))
    texts << button->text();
  return texts;
}

QString range(const EditChargesWidget &widget)
{
  return QStringLiteral("%1..%2").arg(widget.chargeLow()).arg(widget.chargeHigh());
}

// Each value is a position in the list that buttons() returns; reordering one without the other
// makes the tests click the wrong button.
enum Button { ADD_LOW, REMOVE_LOW, ADD_HIGH, REMOVE_HIGH };

} // namespace

// QFETCH and addColumn pass values through QVariant, so the column types that Qt does not know
// must be declared, at global scope and before their first use.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(QVector<Button>)

class EditChargesWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void buttonsChangeTheRange_data();
  void buttonsChangeTheRange();
  void storedPropertiesReadBack_data();
  void storedPropertiesReadBack();
  void databaseRecordWithoutBasePKa();
  void ctrlReturnCommitsAndAsksForOk_data();
  void ctrlReturnCommitsAndAsksForOk();
};

void EditChargesWidgetTest::buttonsChangeTheRange_data()
{
  QTest::addColumn<QVector<Button>>("clicks");
  QTest::addColumn<QString>("range");
  QTest::addColumn<QStringList>("texts");

  // Without a click the widget holds the single charge 0: both Remove buttons name it, and the Add
  // buttons name its neighbours -1 and 1.
  QTest::newRow("new") << QVector<Button>{} << "0..0" << QStringList{"Add (-1)", "Remove (0)", "Add (1)", "Remove (0)"};
  // The last charge stays.
  QTest::newRow("both removes") << QVector<Button>{REMOVE_LOW, REMOVE_HIGH} << "0..0"
                                << QStringList{"Add (-1)", "Remove (0)", "Add (1)", "Remove (0)"};
  QTest::newRow("add low") << QVector<Button>{ADD_LOW} << "-1..0"
                           << QStringList{"Add (-2)", "Remove (-1)", "Add (1)", "Remove (0)"};
  // The range goes 0..0, 0..1, 0..2, 1..2. Once 0 is removed it is the next lower neighbour again,
  // hence "Add (0)".
  QTest::newRow("add high twice, remove low") << QVector<Button>{ADD_HIGH, ADD_HIGH, REMOVE_LOW} << "1..2"
                                              << QStringList{"Add (0)", "Remove (1)", "Add (3)", "Remove (2)"};
  // The range goes 0..0, -1..0, -1..-1. With one charge left, both Remove buttons name the same
  // charge.
  QTest::newRow("add low, remove high") << QVector<Button>{ADD_LOW, REMOVE_HIGH} << "-1..-1"
                                        << QStringList{"Add (-2)", "Remove (-1)", "Add (0)", "Remove (-1)"};
}

void EditChargesWidgetTest::buttonsChangeTheRange()
{
  QFETCH(QVector<Button>, clicks);
  QFETCH(QString, range);
  QFETCH(QStringList, texts);

  EditChargesWidget widget;
  // The buttons are looked up again for each click, so no pointer has to outlive a change of the
  // range. A click() on a disabled button does nothing, so the rows hold whether a refused removal
  // is disabled or ignored.
  for (const Button button : clicks)
    buttons(widget).at(button)->click();

  // The fetched column hides the function of the same name, hence the global qualifier.
  QCOMPARE(::range(widget), range);
  QCOMPARE(buttonTexts(widget), texts);
  // Both ends of the range count: 1..2 needs 2 - 1 + 1 = 2 mobilities, and a single charge needs
  // one.
  QCOMPARE(widget.mobilities().size(), size_t(widget.chargeHigh() - widget.chargeLow() + 1));
}

void EditChargesWidgetTest::storedPropertiesReadBack_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  // One value fewer than there are mobilities, ordered by ascending charge, because the charge
  // nearest to zero has no pKa and shows "-" instead.
  QTest::addColumn<Values>("pKas");
  QTest::addColumn<Values>("mobilities");
  QTest::addColumn<QStringList>("shownPKas"); // column 1, top to bottom

  // 9.78 belongs to charge -1 and 2.32 to charge 1; charge 0 between them gets the dash.
  QTest::newRow("-1..1") << -1 << 1 << Values{9.78, 2.32} << Values{37.4, 0, 39.5} << QStringList{"9.78", "-", "2.32"};
  QTest::newRow("0..0") << 0 << 0 << Values{} << Values{0} << QStringList{"-"};
  QTest::newRow("-2..0") << -2 << 0 << Values{5.879, 3.127} << Values{51.1, 25.5, 0}
                         << QStringList{"5.879", "3.127", "-"};
  // When 0 is outside the range, the dash moves to the end nearest to it: the first row for 1..3,
  // the last row for -3..-1.
  QTest::newRow("1..3") << 1 << 3 << Values{9.5, 4.2} << Values{10, 20, 30} << QStringList{"-", "9.5", "4.2"};
  QTest::newRow("-3..-1") << -3 << -1 << Values{12.67, 7.21} << Values{71.5, 61.4, 34.6}
                          << QStringList{"12.67", "7.21", "-"};
  // The neighbours of the extreme 32-bit charges are named, though they cannot be added.
  QTest::newRow("highest 32-bit charge alone")
      << std::numeric_limits<int32_t>::max() << std::numeric_limits<int32_t>::max() << Values{} << Values{1.0}
      << QStringList{"-"};
  QTest::newRow("lowest 32-bit charge alone")
      << std::numeric_limits<int32_t>::min() << std::numeric_limits<int32_t>::min() << Values{} << Values{1.0}
      << QStringList{"-"};
}

void EditChargesWidgetTest::storedPropertiesReadBack()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(Values, pKas);
  QFETCH(Values, mobilities);
  QFETCH(QStringList, shownPKas);

  const gdm::PhysicalProperties properties(gdm::ChargeInterval(low, high), pKas, mobilities, 0.0);
  EditChargesWidget widget(properties);

  QStringList shown;
  for (int row = 0; row < widget.model().rowCount(); ++row)
    shown << widget.model().data(widget.model().index(row, 1)).toString();
  QCOMPARE(shown, shownPKas);
  // What the data model takes back is what it gave.
  QCOMPARE(widget.chargeLow(), low);
  QCOMPARE(widget.chargeHigh(), high);
  QCOMPARE(widget.pKas(), pKas);
  QCOMPARE(widget.mobilities(), mobilities);
  // The bounds are widened to 64 bits before the step, since 2147483647 + 1 would overflow an int;
  // the button has to read 2147483648.
  QCOMPARE(buttonTexts(widget),
           (QStringList{QStringLiteral("Add (%1)").arg(qint64{low} - 1), QStringLiteral("Remove (%1)").arg(low),
                        QStringLiteral("Add (%1)").arg(qint64{high} + 1), QStringLiteral("Remove (%1)").arg(high)}));
}

void EditChargesWidgetTest::databaseRecordWithoutBasePKa()
{
  // The pKa map has no entry for charge 0, and pKas() must still return just the two values, with
  // no placeholder between them.
  EditChargesWidget widget({{-1, 37.4}, {0, 0.0}, {1, 39.5}}, -1, 1, nullptr, {{-1, 9.78}, {1, 2.32}});

  QCOMPARE(range(widget), QStringLiteral("-1..1"));
  QCOMPARE(widget.pKas(), (Values{9.78, 2.32}));
  QCOMPARE(widget.mobilities(), (Values{37.4, 0.0, 39.5}));
  QCOMPARE(buttonTexts(widget), (QStringList{"Add (-2)", "Remove (-1)", "Add (2)", "Remove (1)"}));
}

void EditChargesWidgetTest::ctrlReturnCommitsAndAsksForOk_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("mobility");

  QTest::newRow("number") << "25" << 25.0;
  QTest::newRow("exponent") << "2.5e1" << 25.0;
  // Qt's parser takes infinity for a number; the validation of the constituent refuses it.
  QTest::newRow("infinity") << "inf" << std::numeric_limits<double>::infinity();
  // Text that is no number leaves the stored 10.0 in place, yet the request for OK is still
  // expected.
  QTest::newRow("not a number") << "abc" << 10.0;
}

void EditChargesWidgetTest::ctrlReturnCommitsAndAsksForOk()
{
  QFETCH(QString, typed);
  QFETCH(double, mobility);

  EditChargesWidget widget({{-1, 10.0}, {0, 0.0}}, -1, 0, nullptr, {{-1, 4.0}});
  QSignalSpy acceptRequested(&widget, &EditChargesWidget::acceptRequested);
  widget.show();
  // The click and the keys below need a window that is really on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&widget));

  // A single click opens the cell's editor, which holds the focus while the user types.
  auto *table = widget.findChild<ReturnAcceptableTableView *>("qtblView_charges");
  // An item view receives mouse events on its viewport, and visualRect() is in viewport
  // coordinates. Row 0, column 0 is the mobility of charge -1.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(widget.model().index(0, 0)).center());
  auto *editor = table->findChild<QLineEdit *>();
  QVERIFY(editor != nullptr);
  // Without the selection the typed text could be added to the old value instead of replacing it.
  editor->selectAll();
  QTest::keyClicks(editor, typed);
  // The key goes to the open editor, not to the table, so the text is still uncommitted at that
  // moment; the mobility checked below proves that it was committed.
  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);

  QCOMPARE(acceptRequested.size(), 1);
  QCOMPARE(widget.mobilities(), (Values{mobility, 0.0}));
}

ZLX_TEST_MAIN(EditChargesWidgetTest)

#include "editchargeswidgettest.moc"
