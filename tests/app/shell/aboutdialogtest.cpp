// The About dialog: what it names, the logos it scales to the font, the links it hands to the
// desktop, and the width that keeps the Qt line whole.

#include "aboutdialog.h"

#include "requiredchild.h"
#include "testmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>
#include <QVBoxLayout>

using testing_support::child;

namespace {

QString labelText(const QWidget &dialog, const char *name) { return child<QLabel>(dialog, name)->text(); }

/*! Stands in for the desktop's handlers of web and mail links. */
class LinkCatcher : public QObject {
  Q_OBJECT

public:
  // Qt calls the receiver by the method name given as a string, so "open" has to match the slot
  // below. Renaming that slot would still compile, but no link would arrive.
  LinkCatcher()
  {
    for (const char *scheme : SCHEMES)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  // URL handlers are registered for the whole process. Taking them back ends the redirection with
  // this object, so later tests start without it.
  ~LinkCatcher() override
  {
    for (const char *scheme : SCHEMES)
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  // Addresses in the order they were opened. The test compares the whole list, so a lost, doubled
  // or swapped link fails.
  QList<QUrl> opened;

public slots:
  void open(const QUrl &url) { opened << url; }

private:
  // Constructor and destructor both walk this list, which keeps setting and unsetting in step.
  // Links of a scheme that is not listed would not be caught.
  static constexpr const char *SCHEMES[] = {"https", "mailto"};
};

/*! Clicks into the one line of text of the label (vertically centred), \p fromLeft pixels right of its left edge. */
void clickText(QLabel *label, const int fromLeft)
{
  // contentsRect() leaves out frame and margins, so fromLeft counts from where the text area
  // begins, in the label's own coordinates.
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier,
                    QPoint(label->contentsRect().left() + fromLeft, label->contentsRect().center().y()));
}

} // namespace

class AboutDialogTest : public QObject {
  Q_OBJECT

private slots:
  void namesTheSoftwareAndWhatItRunsOn();
  void developersFollowTheListBelowTheLogos();
  void logosAreScaledToTheFont();
  void logoWidthIsSixAndAQuarterLineHeights_data();
  void logoWidthIsSixAndAQuarterLineHeights();
  void minimumWidthKeepsTheQtLine_data();
  void minimumWidthKeepsTheQtLine();
  void linksGoToTheDesktopAndTheDialogStays();
  void closeAccepts();
};

void AboutDialogTest::namesTheSoftwareAndWhatItRunsOn()
{
  AboutDialog dialog;

  QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialog"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("About this software"));
  QCOMPARE(labelText(dialog, "ql_sotfwareName"), QStringLiteral("Zonalyx 6.0g3"));
  // pointSize() is -1 for a font sized in pixels, so this also requires a size set in points.
  QCOMPARE(child<QLabel>(dialog, "ql_sotfwareName")->font().pointSize(), 16);
  QCOMPARE(labelText(dialog, "ql_developedBy"), QStringLiteral("Developed by:"));
  // The running Qt, whichever it is; the platform plugin of the tests and the build's processor.
  QCOMPARE(labelText(dialog, "ql_thankYouQt"),
           QStringLiteral("Based on Qt libraries. Version in use: %1 (offscreen x86_64)").arg(qVersion()));
  QCOMPARE(labelText(dialog, "ql_drimoVersion"), QStringLiteral("DRIMO library version: 0.6.2"));
  // The credit names the source of the shipped constituent data, as data/README.md does.
  const QString credit = labelText(dialog, "ql_databaseCredit");
  QVERIFY2(credit.contains("ionize") && credit.contains("Lewis A. Marshall"), qPrintable(credit));
  QCOMPARE(labelText(dialog, "ql_qorvetLink"),
           QStringLiteral("<a href=\"https://www.zonalyx.invalid/\">https://www.zonalyx.invalid/</a>"));
  QCOMPARE(labelText(dialog, "ql_pelarLink"),
           QStringLiteral("<a href=\"https://partner.zonalyx.invalid/\">https://partner.zonalyx.invalid/</a>"));
  QCOMPARE(child<QPushButton>(dialog, "qpb_close")->text(), QStringLiteral("Close"));
}

// Walks the author layout by index and carries the lower edge of the previous line along, so list
// order and order on screen are checked together.
void AboutDialogTest::developersFollowTheListBelowTheLogos()
{
  AboutDialog dialog;
  dialog.show();
  // Positions are compared below, and the layouts give the labels their final geometry only once
  // the dialog is shown.
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  QLayout *authors = child<QVBoxLayout>(dialog, "qvlay_authors");
  const QStringList expected{
      "Project lead",     "Maintainer",       "Model developer",   "Solver developer", "User interface developer",
      "Database curator", "Release engineer", "Chemistry reviewer"};
  // Must come before the loop: it runs to the layout's count and indexes the expected list, which
  // a longer layout would overrun.
  QCOMPARE(authors->count(), expected.size());
  // Starting from the logo's lower edge makes the first author line pass the same test as those
  // after it.
  int previousBottom = child<QLabel>(dialog, "ql_pelarLogo")->geometry().bottom();
  for (int i = 0; i < authors->count(); ++i) {
    // An item that is a spacer or a nested layout has no widget. The cast then gives null, and the
    // next check stops the test before the pointer is used.
    auto *line = qobject_cast<QLabel *>(authors->itemAt(i)->widget());
    QVERIFY(line != nullptr);
    QVERIFY2(line->text().startsWith(expected.at(i) + " (<a href=\"mailto:"), qPrintable(line->text()));
    // With this set, the label passes a clicked link to QDesktopServices itself instead of
    // emitting linkActivated. The link test below depends on it.
    QVERIFY(line->openExternalLinks());
    QVERIFY(line->alignment().testFlag(Qt::AlignHCenter));
    // QRect::bottom() is top + height - 1, so touching lines pass: one at 100 with height 20 ends
    // at 119, and the next may start at 120.
    QVERIFY2(line->geometry().top() > previousBottom, qPrintable(line->text()));
    previousBottom = line->geometry().bottom();
  }
  QCOMPARE(qobject_cast<QLabel *>(authors->itemAt(1)->widget())->text(),
           QStringLiteral("Maintainer (<a href=\"mailto:maintainer@zonalyx.invalid\">maintainer@zonalyx.invalid</a>)"));
}

void AboutDialogTest::logosAreScaledToTheFont()
{
  AboutDialog dialog;
  // Taken from the dialog's own font, so the test holds whatever font is in use. A line height of
  // 16 gives a logo of 100 x 75.
  const int width = AboutDialog::logoWidth(dialog.fontMetrics().height());

  for (const char *name : {"ql_qorvetLogo", "ql_pelarLogo"}) {
    const QPixmap logo = child<QLabel>(dialog, name)->pixmap(Qt::ReturnByValue);
    // Checked before the sizes, so that a missing image is reported by its label's name and not as
    // a width of 0.
    QVERIFY2(!logo.isNull(), name);
    QCOMPARE(logo.width(), width);
    // Both images are drawn 400 x 300; the aspect ratio is kept.
    QCOMPARE(logo.height(), qRound(width * 0.75));
  }
}

// The factor is 6.25: 16 * 6.25 = 100, 13 * 6.25 = 81.25, which becomes 81, and 20 * 6.25 = 125.
void AboutDialogTest::logoWidthIsSixAndAQuarterLineHeights_data()
{
  QTest::addColumn<int>("lineHeight");
  QTest::addColumn<int>("width");

  QTest::newRow("16 px") << 16 << 100;
  QTest::newRow("13 px, 81.25 truncated") << 13 << 81;
  QTest::newRow("20 px") << 20 << 125;
}

void AboutDialogTest::logoWidthIsSixAndAQuarterLineHeights()
{
  QFETCH(int, lineHeight);
  QFETCH(int, width);
  QCOMPARE(AboutDialog::logoWidth(lineHeight), width);
}

void AboutDialogTest::minimumWidthKeepsTheQtLine_data()
{
  QTest::addColumn<qreal>("qtLineWidth");
  QTest::addColumn<int>("minimumWidth");

  QTest::newRow("300 px") << qreal(300) << 345;
  // 200 * 1.15 in double precision is 229.99999999999997: truncated, not rounded.
  QTest::newRow("200 px") << qreal(200) << 229;
  // 250.5 * 1.15 = 288.075, cut to 288. Cutting the width to 250 first would give 287.5 and so
  // 287, which this row would catch.
  QTest::newRow("fractional") << qreal(250.5) << 288;
}

void AboutDialogTest::minimumWidthKeepsTheQtLine()
{
  QFETCH(qreal, qtLineWidth);
  QFETCH(int, minimumWidth);
  QCOMPARE(AboutDialog::minimumWidthFor(qtLineWidth), minimumWidth);

  // The dialog itself: never so narrow that the Qt line is cut.
  AboutDialog dialog;
  const QLabel *qtLine = child<QLabel>(dialog, "ql_thankYouQt");
  // Measured with the label's own font, which may differ from the dialog's. This part does not use
  // the row's values and repeats for each row.
  QVERIFY(dialog.minimumWidth() > QFontMetrics(qtLine->font()).horizontalAdvance(qtLine->text()));
}

void AboutDialogTest::linksGoToTheDesktopAndTheDialogStays()
{
  // Declared before the dialog, so it is in place before the first click and is destroyed after
  // the dialog.
  LinkCatcher desktop;
  AboutDialog dialog;
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QSignalSpy finished(&dialog, &QDialog::finished);

  clickText(child<QLabel>(dialog, "ql_qorvetLink"), 4);
  QLayout *authors = child<QVBoxLayout>(dialog, "qvlay_authors");
  QLabel *maintainer = qobject_cast<QLabel *>(authors->itemAt(1)->widget());
  // The line is centred; a click into the middle of the address.
  const QFontMetrics metrics = maintainer->fontMetrics();
  // These two strings repeat the visible text of the maintainer's line, without its markup. If
  // that text changes, they have to change too, or the click may miss the link.
  const QString before = QStringLiteral("Maintainer (");
  const QString address = QStringLiteral("maintainer@zonalyx.invalid");
  // Half of the space left over lies before the centred text. With 400 px of room and 300 px of
  // text it starts at 50; if the prefix takes 80 and the address 210, the click lands at 50 + 80 +
  // 105 = 235.
  const int textLeft = (maintainer->contentsRect().width() - metrics.horizontalAdvance(before + address + ")")) / 2;
  clickText(maintainer, textLeft + metrics.horizontalAdvance(before) + metrics.horizontalAdvance(address) / 2);

  QCOMPARE(desktop.opened,
           (QList<QUrl>{QUrl("https://www.zonalyx.invalid/"), QUrl("mailto:maintainer@zonalyx.invalid")}));
  QVERIFY(dialog.isVisible());
  QCOMPARE(finished.size(), 0);
}

void AboutDialogTest::closeAccepts()
{
  AboutDialog dialog;
  dialog.show();
  // Connected before the click, because click() emits synchronously and the signal would otherwise
  // be missed.
  QSignalSpy finished(&dialog, &QDialog::finished);

  child<QPushButton>(dialog, "qpb_close")->click();

  QCOMPARE(finished.size(), 1);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
}

ZLX_TEST_MAIN(AboutDialogTest)

#include "aboutdialogtest.moc"
