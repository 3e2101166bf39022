/*
 * Compares the program's identity, developer list, mail links, Windows XP detection, icon and
 * settings store with fixed expectations. The tests with a _data slot run once for each of its
 * rows. State that outlives a single test is the application identity, set by the first test, and
 * the globalSettings pointer. The settings test needs that pointer to be null at its start and
 * leaves it set, and cleanupTestCase() releases it.
 */
#include "globals.h"
#include "globalsettings.h"

#include "testmain.h"

#include <QCoreApplication>
#include <QSettings>
#include <algorithm>

class GlobalsTest : public QObject {
  Q_OBJECT

private slots:
  void versionIsNameBlankAndNumbers();
  void developersHaveOneCrashReportRecipient();
  void mailToLinkEscapesTheAddress_data();
  void mailToLinkEscapesTheAddress();
  void windowsXPIsRecognisedInAnyLetterCase_data();
  void windowsXPIsRecognisedInAnyLetterCase();
  void iconLoadsItsLargestImage();
  void settingsStoreIsMadeOnceUnderTheConfigFolder();
  void cleanupTestCase();
};

void GlobalsTest::versionIsNameBlankAndNumbers()
{
  QCOMPARE(Globals::versionString(), QStringLiteral("Zonalyx 6.0g3"));

  // Writes static properties of QCoreApplication, which stay set for the tests that run
  // afterwards.
  Globals::applyIdentity();
  QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("Zonalyx 6.0g3"));
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Zonalyx"));
  QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("QORVET"));
  QCOMPARE(QCoreApplication::organizationDomain(), Globals::organizationDomain());
}

void GlobalsTest::developersHaveOneCrashReportRecipient()
{
  // Adding or removing a developer means changing this number, and also the list of titles that
  // the About dialog test expects.
  QCOMPARE(Globals::DEVELOPERS.size(), 8);
  // Exactly one entry may carry the flag: none fails here just as two do.
  const auto recipients = std::count_if(Globals::DEVELOPERS.cbegin(), Globals::DEVELOPERS.cend(),
                                        [](const Globals::Developer &developer) { return developer.reportCrashes; });
  QCOMPARE(recipients, 1);
  for (const Globals::Developer &developer : Globals::DEVELOPERS)
    QVERIFY2(!developer.name.isEmpty() && developer.mail.contains(QLatin1Char('@')), qPrintable(developer.name));
}

// The address is escaped both in the href and in the visible text: a&b becomes a&amp;b twice. The
// name is not escaped, so "R&D %2" comes out unchanged. Its %2 would be overwritten if name and
// address were filled in by successive arg() calls.
void GlobalsTest::mailToLinkEscapesTheAddress_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("mail");
  QTest::addColumn<QString>("link");

  QTest::newRow("plain") << "Maintainer"
                         << "m@zonalyx.invalid"
                         << "Maintainer (<a href=\"mailto:m@zonalyx.invalid\">m@zonalyx.invalid</a>)";
  QTest::newRow("ampersand") << "A"
                             << "a&b@x.invalid"
                             << "A (<a href=\"mailto:a&amp;b@x.invalid\">a&amp;b@x.invalid</a>)";
  QTest::newRow("less-than") << "A"
                             << "<a@x.invalid"
                             << "A (<a href=\"mailto:&lt;a@x.invalid\">&lt;a@x.invalid</a>)";
  // The name is taken as it is, placeholders included.
  QTest::newRow("name with a placeholder") << "R&D %2"
                                           << "r@x.invalid"
                                           << "R&D %2 (<a href=\"mailto:r@x.invalid\">r@x.invalid</a>)";
}

void GlobalsTest::mailToLinkEscapesTheAddress()
{
  QFETCH(QString, name);
  QFETCH(QString, mail);
  QFETCH(QString, link);

  QCOMPARE(Globals::makeMailToLink({name, mail, false}), link);
}

// Both values have to match as a whole, ignoring case. "xp sp3" fails because a matching beginning
// is not enough, and "debian" with "xp" fails because the version alone does not decide.
void GlobalsTest::windowsXPIsRecognisedInAnyLetterCase_data()
{
  QTest::addColumn<QString>("productType");
  QTest::addColumn<QString>("productVersion");
  QTest::addColumn<bool>("windowsXP");

  QTest::newRow("lower case") << "windows"
                              << "xp" << true;
  QTest::newRow("mixed case") << "Windows"
                              << "XP" << true;
  QTest::newRow("upper case") << "WINDOWS"
                              << "Xp" << true;
  QTest::newRow("later windows") << "windows"
                                 << "10" << false;
  QTest::newRow("service pack") << "windows"
                                << "xp sp3" << false;
  QTest::newRow("other system") << "debian"
                                << "xp" << false;
  QTest::newRow("unknown") << "unknown"
                           << "unknown" << false;
  QTest::newRow("empty") << ""
                         << "" << false;
}

void GlobalsTest::windowsXPIsRecognisedInAnyLetterCase()
{
  QFETCH(QString, productType);
  QFETCH(QString, productVersion);
  QFETCH(bool, windowsXP);

  // This overload takes the system's description as arguments, so the rows can play any system.
  // The one without arguments answers for the machine running the test.
  QCOMPARE(Globals::isWindowsXP(productType, productVersion), windowsXP);
  QVERIFY(!Globals::isWindowsXP()); // this test never runs on Windows XP
}

void GlobalsTest::iconLoadsItsLargestImage()
{
  const QIcon icon = Globals::icon();
  QVERIFY(!icon.isNull());
  // The list must hold this one size and no other, so the 48 px pixmap requested below needs no
  // scaling.
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
  // Drawn on a dark blue tile: the centre of the 48 px image is opaque.
  const QImage image = icon.pixmap(48, 48).toImage();
  QCOMPARE(qAlpha(image.pixel(24, 30)), 255);
}

// Covers creation, reuse, location and content of the store. The final read passes 1 as default
// while the file holds 0, so a missing key or a different file would show up as 1.
void GlobalsTest::settingsStoreIsMadeOnceUnderTheConfigFolder()
{
  // A precondition: were the store already there, the calls below could not show that
  // initSettings() creates it.
  QVERIFY(globalSettings == nullptr);
  initSettings();
  QSettings *const store = globalSettings;
  QVERIFY(store != nullptr);
  // The second call has to keep the object, since pointers taken after the first, like store here,
  // must stay valid.
  initSettings();
  QCOMPARE(globalSettings, store);

  QCOMPARE(store->format(), QSettings::IniFormat);
  QCOMPARE(store->scope(), QSettings::UserScope);
  // The path follows XDG_CONFIG_HOME, so the test reads the folder from the environment instead of
  // fixing it.
  QCOMPARE(store->fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QORVET/Zonalyx.ini"));
  // The store the test environment wrote is the one the program reads.
  QCOMPARE(store->value(QStringLiteral("autoUpdateEnabled"), 1).toInt(), 0);
}

// Also runs when a test has failed. If the store was never made, deleting the null pointer does
// nothing.
void GlobalsTest::cleanupTestCase()
{
  delete globalSettings;
  globalSettings = nullptr;
}

ZLX_TEST_MAIN(GlobalsTest)
#include "globalstest.moc"
