/*
 * Checks how a widget turns a SoftwareUpdateResult into the texts of its labels.
 * showsResult_data() supplies rows of a result and the expected texts, and showsResult() runs once
 * for each row, passing the result to setResult() and reading the labels back by object name. The
 * results are built by hand, so no manifest is read and no check runs. The expected texts are
 * compared as whole strings: a change of wording in the widget has to be made here as well.
 */
#include "softwareupdatewidget.h"
#include "softwareupdateresult.h"

#include "testmain.h"

#include <QLabel>

namespace {

// The advice expected for severity 0; the two below belong to 1 and 2.
const QString RECOMMENDED =
    "New version contains new features or minor polishing. Update is recommended but not necessary.";
const QString HIGHLY_RECOMMENDED = "New version contains fixes for issues likely to cause trouble during stanard "
                                   "operation of the software. Update is highly recommended.";
const QString CRITICAL = "New version contains fixes for critical problems that may lead to incorrect calculations "
                         "or other major malfunction. Zonalyx must be updated immediately.";

// Needs a QLabel of that object name in the widget, because the pointer is used at once.
QString label(const SoftwareUpdateWidget &widget, const char *name) { return widget.findChild<QLabel *>(name)->text(); }

} // namespace

class SoftwareUpdateWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void beforeACheck();
  void showsResult_data();
  void showsResult();
  void linkIsEscapedInBothPlaces();
};

void SoftwareUpdateWidgetTest::beforeACheck()
{
  const SoftwareUpdateWidget widget;

  QCOMPARE(label(widget, "ql_result"), QStringLiteral("Check was not performed yet"));
  QCOMPARE(label(widget, "ql_installedVersion"), QStringLiteral("6.0g3"));
  QCOMPARE(label(widget, "ql_newVersion"), QString());
  QCOMPARE(label(widget, "ql_extraInfo"), QString());
  QCOMPARE(label(widget, "ql_link"), QString());
}

void SoftwareUpdateWidgetTest::showsResult_data()
{
  QTest::addColumn<SoftwareUpdateResult>("result");
  QTest::addColumn<QString>("summary");
  QTest::addColumn<QString>("newVersion");
  QTest::addColumn<QString>("extraInfo");
  QTest::addColumn<QString>("link");

  const QString web = "https://zonalyx.invalid/get";
  const QString webLink = "Download new version from:<br /><a href=\"https://zonalyx.invalid/get\">"
                          "https://zonalyx.invalid/get</a>";
  const QString available = "Update for Zonalyx is available";

  QTest::newRow("severity 0") << SoftwareUpdateResult(6, 1, "g4ab", 0, web) << available << "6.1g4ab" << RECOMMENDED
                              << webLink;
  QTest::newRow("severity 1") << SoftwareUpdateResult(7, 0, "g1", 1, web) << available << "7.0g1" << HIGHLY_RECOMMENDED
                              << webLink;
  // Major and minor equal the installed 6.0; the revision alone differs, g5 against g3.
  QTest::newRow("severity 2") << SoftwareUpdateResult(6, 0, "g5", 2, web) << available << "6.0g5" << CRITICAL
                              << webLink;
  // A revision is shown as it came; "%1" in it is no placeholder.
  QTest::newRow("revision with a percent sign")
      << SoftwareUpdateResult(6, 1, "%1", 0, web) << available << "6.1%1" << RECOMMENDED << webLink;
  // The label would hand any other link to the desktop to open.
  QTest::newRow("file link not shown") << SoftwareUpdateResult(6, 1, "g1", 0, "file:///tmp/zonalyx.sh") << available
                                       << "6.1g1" << RECOMMENDED << QString();
  // The address of web less its https scheme, which is enough to keep the link label empty.
  QTest::newRow("link without scheme not shown")
      << SoftwareUpdateResult(6, 1, "g1", 0, "zonalyx.invalid/get") << available << "6.1g1" << RECOMMENDED << QString();

  // A default-constructed result stands for a finished check that found nothing newer.
  QTest::newRow("up to date") << SoftwareUpdateResult() << "Zonalyx is up to date"
                              << "(none available)" << QString() << QString();
  // For the three failure kinds the result's own text goes to the extra info label and the new
  // version reads as unknown.
  QTest::newRow("error") << SoftwareUpdateResult(SoftwareUpdateResult::FAILED, "Manifest is malformed")
                         << "Error occured during update check"
                         << "(unknown)"
                         << "Manifest is malformed" << QString();
  QTest::newRow("network error") << SoftwareUpdateResult(SoftwareUpdateResult::NETWORK_ERROR, "No network")
                                 << "Network error occured during update check"
                                 << "(unknown)"
                                 << "No network" << QString();
  QTest::newRow("no data") << SoftwareUpdateResult(SoftwareUpdateResult::NO_DATA, "Other software")
                           << "Update check did not return any data"
                           << "(unknown)"
                           << "Other software" << QString();
}

void SoftwareUpdateWidgetTest::showsResult()
{
  QFETCH(SoftwareUpdateResult, result);
  QFETCH(QString, summary);
  QFETCH(QString, newVersion);
  QFETCH(QString, extraInfo);
  QFETCH(QString, link);

  SoftwareUpdateWidget widget;
  // What an earlier result showed must not stay behind.
  widget.setResult(SoftwareUpdateResult(9, 9, "old", 2, "https://zonalyx.invalid/old"));
  widget.setResult(result);

  QCOMPARE(label(widget, "ql_result"), summary);
  QCOMPARE(label(widget, "ql_newVersion"), newVersion);
  QCOMPARE(label(widget, "ql_extraInfo"), extraInfo);
  QCOMPARE(label(widget, "ql_link"), link);
  // Links can be opened from the label exactly when one is shown, so the switch must also go back
  // after the earlier result turned it on.
  QCOMPARE(widget.findChild<QLabel *>("ql_link")->openExternalLinks(), !link.isEmpty());
  QCOMPARE(label(widget, "ql_installedVersion"), QStringLiteral("6.0g3"));
}

void SoftwareUpdateWidgetTest::linkIsEscapedInBothPlaces()
{
  SoftwareUpdateWidget widget;
  // The link holds characters that HTML treats specially: an ampersand, quotes and angle brackets.
  // They must come out as entities both in the href attribute, where a bare quote would end the
  // value, and in the visible text, where an angle bracket could start a tag.
  widget.setResult(SoftwareUpdateResult(6, 1, "g1", 0, "https://zonalyx.invalid/get?a=1&b=\"<2>\""));

  QCOMPARE(label(widget, "ql_link"),
           QStringLiteral("Download new version from:<br /><a href=\"https://zonalyx.invalid/get?a=1&amp;b=&quot;&lt;"
                          "2&gt;&quot;\">https://zonalyx.invalid/get?a=1&amp;b=&quot;&lt;2&gt;&quot;</a>"));
}

ZLX_TEST_MAIN(SoftwareUpdateWidgetTest)

#include "softwareupdatewidgettest.moc"
