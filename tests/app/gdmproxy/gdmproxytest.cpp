// The proxies through which the user interface edits the BGE and the sample: the floors they put
// under concentrations, the BGE mirrored into the sample, and their refusals.

#include <QtTest>

#include <libDRIMO/drimosupport.h>

#include <limits>
#include <string>
#include <vector>

#include "compositiondescription.h"
#include "failingallocator.h"
#include "gdmbuilder.h"
#include "gdmexceptions.h"
#include "gdmproxyexception.h"
#include "proxiedcompositions.h"
#include "stdvector.h"
#include "thrownmessage.h"

using namespace testing_support;
using gdm::ConstituentType;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The lowest concentration the model accepts is 1e-12 mmol/L; the sample's floor is ten times that.
const double BGE_FLOOR = 1e-12;
// Applies to what is set or inserted through the sample proxy. Values that the BGE proxy writes
// into the sample are held to BGE_FLOOR instead, as the rows of floors_data() expect.
const double SAMPLE_FLOOR = 1e-11;

const QString NOT_FOUND = "Constituent not found";
const QString TYPE_CHANGE = "Type changes are not allowed for complexing constituents";
const QString TOO_FEW = "Too few concentration values";

enum class Proxy { BACKGROUND, SAMPLE };

/*!
 * The two compositions with their proxies as the program sets them up. The BGE holds nucleus M
 * (0..2) and ligands L (-1..0) and S (-1..0), the sample adds the analyte ligands A (-1..0),
 * which complexes M, and B (-1..0). M-L is stored in both compositions, as the complexation
 * editor does, M-A in the sample only.
 */
struct System : ProxiedCompositions {
  // The base class has already set up compositions and proxies when this body runs. The BGE
  // constituents go in first, since their insertion also puts them into the sample, where the
  // complexations below look them up.
  System()
  {
    backgroundProxy.insert(gdmNucleus("M", 0, 2));
    backgroundProxy.insert(gdmLigand("L", -1, 0));
    backgroundProxy.insert(gdmLigand("S", -1, 0));
    sampleProxy.insert(gdmLigand("A", -1, 0));
    sampleProxy.insert(gdmLigand("B", -1, 0));
    for (gdm::GDM *composition : {&background, &sample})
      composition->setComplexation(composition->find("M"), composition->find("L"),
                                   gdmComplexation({gdmComplexForm(1, -1)}));
    // M takes part with charge 2 here but with charge 1 in M-L, so narrowing M to 2..2 in
    // update_data() removes M-L and leaves M-A.
    sample.setComplexation(sample.find("M"), sample.find("A"), gdmComplexation({gdmComplexForm(2, -1)}));
    // The BGE proxy takes two values, first the one for the BGE, then the one for the sample; the
    // sample proxy takes one. The numbers all differ, so a mix-up shows in the state string.
    backgroundProxy.setConcentrations("M", {20.0, 21.0});
    backgroundProxy.setConcentrations("L", {10.0, 11.0});
    backgroundProxy.setConcentrations("S", {30.0, 31.0});
    sampleProxy.setConcentrations("A", {0.5});
    sampleProxy.setConcentrations("B", {0.25});
  }

  GDMProxy &proxy(const Proxy which)
  {
    if (which == Proxy::BACKGROUND)
      return backgroundProxy;
    return sampleProxy;
  }

  /*! Both compositions, the BGE first. */
  QString state() const { return describe(background) + " || " + describe(sample); }
};

// A composition is written as constituents | complexations | concentrations. Constituents are
// ordered by name whatever their type, so N:M stands between L:L and L:S; M-A(2,-1) is nucleus and
// ligand with the charges of their complex form. A change to System must be carried over to this
// string and to the other state strings below.
const QString INITIAL_STATE = "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
                              "L:A L:B L:L N:M L:S | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31";

// The calls that throw for a name they cannot find. contains() answers false and erase() does
// nothing in that case, which containsAndEraseOfUnknownName() checks.
enum class Operation { CONCENTRATIONS, COMPLEXES, GET, IS_NUCLEUS, SET_CONCENTRATIONS, UPDATE };

} // namespace

// Needed for addColumn() and QFETCH to carry these types. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(Proxy)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(gdm::ConstituentType)

class GDMProxyTest : public QObject {
  Q_OBJECT

private slots:
  // Tests of refusals and of structural edits start from a fresh System, act through a proxy and
  // compare system.state() with a full string. That covers both compositions at once, so an edit
  // that reaches one but not the other fails. initialState() checks the starting point that the
  // others rely on.
  void initialState();
  void floors_data();
  void floors();
  void nonFiniteConcentrationRefused_data();
  void nonFiniteConcentrationRefused();
  void tooFewConcentrations_data();
  void tooFewConcentrations();
  void unknownName_data();
  void unknownName();
  void containsAndEraseOfUnknownName();
  void lookupsAnsweredFromSample();
  void insert_data();
  void insert();
  void insertAllOrNothingWhenMemoryRunsOut_data();
  void insertAllOrNothingWhenMemoryRunsOut();
  void backgroundConcentrationsAllOrNothingWhenMemoryRunsOut();
  void erase_data();
  void erase();
  void update_data();
  void update();
  void readAccess();
};

void GDMProxyTest::initialState()
{
  // Ties the constant to the library's floor. Doubles are compared with a relative tolerance, so
  // 1e-12 and 1e-11 would not pass as equal.
  QCOMPARE(QORVET::DRIMO::minimumSafeConcentration(), BGE_FLOOR);
  const System system;
  QCOMPARE(system.state(), INITIAL_STATE);
}

// In the sample rows the background column is a filler of -1.0, which floors() does not compare
// because A has no value in the BGE.
void GDMProxyTest::floors_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QVector<double>>("values");
  QTest::addColumn<double>("background");
  QTest::addColumn<double>("sample");

  // Through the BGE proxy on L (both values), through the sample proxy on A (the sample value).
  using V = QVector<double>;
  // The sample value takes the BGE floor too, as it is set through the BGE proxy.
  QTest::newRow("BGE zeros") << Proxy::BACKGROUND << V{0.0, 0.0} << BGE_FLOOR << BGE_FLOOR;
  QTest::newRow("BGE zero and five") << Proxy::BACKGROUND << V{0.0, 5.0} << BGE_FLOOR << 5.0;
  QTest::newRow("BGE below floor") << Proxy::BACKGROUND << V{1e-13, 3.0} << BGE_FLOOR << 3.0;
  // 2e-12 stays as it is, though it lies below the sample proxy's floor.
  QTest::newRow("BGE at floor") << Proxy::BACKGROUND << V{1e-12, 2e-12} << 1e-12 << 2e-12;
  QTest::newRow("BGE negative") << Proxy::BACKGROUND << V{-3.0, -0.0001} << BGE_FLOOR << BGE_FLOOR;
  // Minus infinity is raised like any negative number; plus infinity and NaN are refused instead.
  QTest::newRow("BGE minus infinity") << Proxy::BACKGROUND << V{-INF, 1.0} << BGE_FLOOR << 1.0;
  QTest::newRow("BGE extra value ignored") << Proxy::BACKGROUND << V{1.0, 2.0, 3.0} << 1.0 << 2.0;
  QTest::newRow("sample zero") << Proxy::SAMPLE << V{0.0} << -1.0 << SAMPLE_FLOOR;
  // 5e-12 lies between the two floors: the BGE proxy would keep it, the sample proxy raises it to
  // 1e-11.
  QTest::newRow("sample below floor") << Proxy::SAMPLE << V{5e-12} << -1.0 << SAMPLE_FLOOR;
  QTest::newRow("sample at floor") << Proxy::SAMPLE << V{1e-11} << -1.0 << 1e-11;
  QTest::newRow("sample negative") << Proxy::SAMPLE << V{-0.0001} << -1.0 << SAMPLE_FLOOR;
  QTest::newRow("sample value") << Proxy::SAMPLE << V{3.0} << -1.0 << 3.0;
  QTest::newRow("sample extra value ignored") << Proxy::SAMPLE << V{2.0, 7.0} << -1.0 << 2.0;
}

void GDMProxyTest::floors()
{
  QFETCH(Proxy, proxy);
  QFETCH(QVector<double>, values);
  QFETCH(double, background);
  QFETCH(double, sample);

  System system;
  const std::string name = proxy == Proxy::BACKGROUND ? "L" : "A";
  system.proxy(proxy).setConcentrations(name, stdVector(values));
  if (proxy == Proxy::BACKGROUND) {
    // The BGE proxy returns the BGE value and the sample value as a pair. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(system.backgroundProxy.concentrations(name), (std::vector<double>{background, sample}));
    QCOMPARE(system.background.concentrations(system.background.find(name)), std::vector<double>{background});
  }
  // For L this reads, through the other proxy, the value that the BGE proxy has written into the
  // sample.
  QCOMPARE(system.sampleProxy.concentrations(name), std::vector<double>{sample});
  QCOMPARE(system.sample.concentrations(system.sample.find(name)), std::vector<double>{sample});
}

void GDMProxyTest::nonFiniteConcentrationRefused_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QVector<double>>("values");

  using V = QVector<double>;
  QTest::newRow("BGE NaN") << Proxy::BACKGROUND << V{NaN, 1.0};
  QTest::newRow("BGE infinity") << Proxy::BACKGROUND << V{INF, 1.0};
  // The first value is valid here, and still the state must not change: both numbers have to be
  // checked before either one takes effect.
  QTest::newRow("sample NaN in BGE proxy") << Proxy::BACKGROUND << V{1.0, NaN};
  QTest::newRow("sample infinity in BGE proxy") << Proxy::BACKGROUND << V{1.0, INF};
  QTest::newRow("sample NaN") << Proxy::SAMPLE << V{NaN};
  QTest::newRow("sample infinity") << Proxy::SAMPLE << V{INF};
}

void GDMProxyTest::nonFiniteConcentrationRefused()
{
  QFETCH(Proxy, proxy);
  QFETCH(QVector<double>, values);

  System system;
  const std::string name = proxy == Proxy::BACKGROUND ? "L" : "A";
  // The type is gdm::InvalidArgument here, whereas a missing value or an unknown name gives
  // GDMProxyException.
  QCOMPARE(thrownMessage<gdm::InvalidArgument>([&] { system.proxy(proxy).setConcentrations(name, stdVector(values)); }),
           QStringLiteral("concentration must be finite"));
  QCOMPARE(system.state(), INITIAL_STATE);
}

// The BGE proxy needs two values, so one is still too few; the sample proxy needs one and fails on
// an empty list.
void GDMProxyTest::tooFewConcentrations_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QVector<double>>("values");

  QTest::newRow("BGE none") << Proxy::BACKGROUND << QVector<double>{};
  QTest::newRow("BGE one") << Proxy::BACKGROUND << QVector<double>{5.0};
  QTest::newRow("sample none") << Proxy::SAMPLE << QVector<double>{};
}

void GDMProxyTest::tooFewConcentrations()
{
  QFETCH(Proxy, proxy);
  QFETCH(QVector<double>, values);

  System system;
  // L is held by both compositions, so the name cannot be the cause of the refusal.
  QCOMPARE(thrownMessage<GDMProxyException>([&] { system.proxy(proxy).setConcentrations("L", stdVector(values)); }),
           TOO_FEW);
  QCOMPARE(system.state(), INITIAL_STATE);
}

void GDMProxyTest::unknownName_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<Operation>("operation");
  QTest::addColumn<QString>("name");

  // The operations are crossed with the proxies, so a new Operation needs an entry here and a case
  // in the switch of unknownName().
  const struct {
    const char *tag;
    Operation operation;
  } operations[] = {{"concentrations", Operation::CONCENTRATIONS},
                    {"complexes", Operation::COMPLEXES},
                    {"get", Operation::GET},
                    {"isNucleus", Operation::IS_NUCLEUS},
                    {"setConcentrations", Operation::SET_CONCENTRATIONS},
                    {"update", Operation::UPDATE}};
  for (const auto &op : operations) {
    QTest::addRow("BGE %s of a name held nowhere", op.tag) << Proxy::BACKGROUND << op.operation << "X";
    QTest::addRow("sample %s of a name held nowhere", op.tag) << Proxy::SAMPLE << op.operation << "X";
    QTest::addRow("sample %s of a prefix", op.tag) << Proxy::SAMPLE << op.operation << "";
  }
  // The BGE's own values need a BGE constituent; an analyte's name does not do.
  QTest::newRow("BGE concentrations of an analyte") << Proxy::BACKGROUND << Operation::CONCENTRATIONS << "A";
  QTest::newRow("BGE setConcentrations of an analyte") << Proxy::BACKGROUND << Operation::SET_CONCENTRATIONS << "A";
  QTest::newRow("BGE update of an analyte") << Proxy::BACKGROUND << Operation::UPDATE << "A";
}

void GDMProxyTest::unknownName()
{
  QFETCH(Proxy, proxy);
  QFETCH(Operation, operation);
  QFETCH(QString, name);

  System system;
  GDMProxy &edited = system.proxy(proxy);
  const std::string text = name.toStdString();
  QCOMPARE(thrownMessage<GDMProxyException>([&] {
             switch (operation) {
             case Operation::CONCENTRATIONS:
               edited.concentrations(text);
               break;
             case Operation::COMPLEXES:
               edited.complexes(text);
               break;
             case Operation::GET:
               edited.get(text);
               break;
             case Operation::IS_NUCLEUS:
               edited.isNucleus(text);
               break;
             case Operation::SET_CONCENTRATIONS:
               // Two values satisfy both proxies, so the name is the only thing left to refuse.
               edited.setConcentrations(text, {1.0, 2.0});
               break;
             case Operation::UPDATE:
               edited.update(text, gdmLigand("Y", -1, 0));
               break;
             }
           }),
           NOT_FOUND);
  QCOMPARE(system.state(), INITIAL_STATE);
}

void GDMProxyTest::containsAndEraseOfUnknownName()
{
  System system;
  for (const Proxy which : {Proxy::BACKGROUND, Proxy::SAMPLE}) {
    QVERIFY(!system.proxy(which).contains("X"));
    QVERIFY(!system.proxy(which).contains("l"));
    // Erasing an unknown name is no error and changes nothing, unlike the operations in
    // unknownName().
    system.proxy(which).erase("X");
    QCOMPARE(system.state(), INITIAL_STATE);
  }
  // The sample holds the analytes as well as the BGE constituents, so an analyte's name is taken for the BGE.
  QVERIFY(system.backgroundProxy.contains("A"));
  QVERIFY(system.sampleProxy.contains("L"));
}

void GDMProxyTest::lookupsAnsweredFromSample()
{
  const System system;
  const BackgroundGDMProxy &background = system.backgroundProxy;
  const SampleGDMProxy &sample = system.sampleProxy;

  QCOMPARE(background.get("A").name(), std::string("A"));
  QCOMPARE(background.get("M").type(), ConstituentType::NUCLEUS);
  QVERIFY(background.isNucleus("M"));
  QVERIFY(!background.isNucleus("A"));
  // A complexes M in the sample only; S complexes nothing; B is an analyte without complexations.
  QVERIFY(background.complexes("A"));
  QVERIFY(background.complexes("M"));
  QVERIFY(!background.complexes("S"));
  QVERIFY(sample.complexes("L"));
  QVERIFY(!sample.complexes("B"));
  QVERIFY(sample.isNucleus("M"));

  QCOMPARE(background.concentrations("L"), (std::vector<double>{10.0, 11.0}));
  QCOMPARE(sample.concentrations("L"), std::vector<double>{11.0});
  QCOMPARE(sample.concentrations("A"), std::vector<double>{0.5});
}

// A new constituent starts at the floor of the proxy used: Z gets 1e-12 in both compositions
// through the BGE proxy, and 1e-11 in the sample alone through the sample proxy.
void GDMProxyTest::insert_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("inserted");
  QTest::addColumn<QString>("state");

  QTest::newRow("new BGE constituent") << Proxy::BACKGROUND << "Z" << true
                                       << "L:L N:M L:S N:Z | M-L(1,-1) | L=10 M=20 S=30 Z=1e-12 || "
                                          "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | "
                                          "A=0.5 B=0.25 L=11 M=21 S=31 Z=1e-12";
  QTest::newRow("new analyte") << Proxy::SAMPLE << "Z" << true
                               << "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
                                  "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | "
                                  "A=0.5 B=0.25 L=11 M=21 S=31 Z=1e-11";
  // A is free in the BGE, but a BGE constituent must enter the sample as well, where the name is
  // taken, so neither composition changes.
  QTest::newRow("BGE name taken by an analyte") << Proxy::BACKGROUND << "A" << false << INITIAL_STATE;
  QTest::newRow("BGE name taken") << Proxy::BACKGROUND << "L" << false << INITIAL_STATE;
  QTest::newRow("analyte name taken by the BGE") << Proxy::SAMPLE << "L" << false << INITIAL_STATE;
  QTest::newRow("analyte name taken") << Proxy::SAMPLE << "A" << false << INITIAL_STATE;
}

void GDMProxyTest::insert()
{
  QFETCH(Proxy, proxy);
  QFETCH(QString, name);
  QFETCH(bool, inserted);
  QFETCH(QString, state);

  System system;
  // A taken name is reported by false, not by an exception. The constituent offered is a nucleus
  // while A and L are ligands, so a replacement would show in the state.
  QCOMPARE(system.proxy(proxy).insert(gdmNucleus(name.toStdString(), 1, 2)), inserted);
  QCOMPARE(system.state(), state);
}

void GDMProxyTest::insertAllOrNothingWhenMemoryRunsOut_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QString>("inserted");

  QTest::newRow("BGE") << Proxy::BACKGROUND
                       << "L:L N:M L:S N:Z | M-L(1,-1) | L=10 M=20 S=30 Z=1e-12 || "
                          "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31 Z=1e-12";
  QTest::newRow("sample") << Proxy::SAMPLE
                          << "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
                             "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31 Z=1e-11";
}

// Runs the insertion with the first allocation failing, then the second, and so on, until a run
// meets no failure. If insert() made three allocations, n = 0, 1 and 2 would fail and the loop
// would end at n = 3. After a run the state has to be the complete new one or the old one; through
// the BGE proxy, a change to one composition alone matches neither.
void GDMProxyTest::insertAllOrNothingWhenMemoryRunsOut()
{
  QFETCH(Proxy, proxy);
  QFETCH(QString, inserted);

  const gdm::Constituent constituent = gdmNucleus("Z", 1, 2);
  size_t n = 0;
  for (;; ++n) {
    System system;
    // Has to follow the construction of System, whose own allocations would fail otherwise.
    failAllocation(n);
    // There is no try block: insert() has to turn a failed allocation into false, where
    // setConcentrations() in the next test lets std::bad_alloc out.
    const bool done = system.proxy(proxy).insert(constituent);
    // Has to come before the comparison, because building the state strings allocates too.
    const bool failed = stopFailingAllocations();
    QCOMPARE(system.state(), done ? inserted : INITIAL_STATE);
    if (!failed)
      break;
  }
  // If n were still 0, no allocation would have failed and the loop would have shown nothing.
  QVERIFY(n > 0);
}

void GDMProxyTest::backgroundConcentrationsAllOrNothingWhenMemoryRunsOut()
{
  // Z enters both compositions without concentration entries, so storing them allocates.
  const QString stored = "L:L N:M L:S N:Z | M-L(1,-1) | L=10 M=20 S=30 Z=4 || "
                         "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31 Z=5";
  const QString before = "L:L N:M L:S N:Z | M-L(1,-1) | L=10 M=20 S=30 Z=0 || "
                         "L:A L:B L:L N:M L:S N:Z | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31 Z=0";
  size_t n = 0;
  for (;; ++n) {
    System system;
    // Inserted straight into the compositions, since the proxy would store the floor concentration
    // at once and leave no new entry to be made.
    system.background.insert(gdmNucleus("Z", 1, 2));
    system.sample.insert(gdmNucleus("Z", 1, 2));
    bool threw = false;
    failAllocation(n);
    try {
      system.backgroundProxy.setConcentrations("Z", {4.0, 5.0});
    } catch (const std::bad_alloc &) {
      // The exception is just noted, so that the failing allocations are switched off below before
      // the states are compared.
      threw = true;
    }
    const bool failed = stopFailingAllocations();
    // Z=4 in the BGE with Z=0 in the sample would match neither string, so both values must be
    // stored or none.
    QCOMPARE(system.state(), threw ? before : stored);
    if (!failed)
      break;
  }
  QVERIFY(n > 0);
}

void GDMProxyTest::erase_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("state");

  // Removing M also takes M-L from both compositions and M-A from the sample. The empty middle
  // part leaves two spaces between the bars.
  QTest::newRow("BGE nucleus") << Proxy::BACKGROUND << "M"
                               << "L:L L:S |  | L=10 S=30 || L:A L:B L:L L:S |  | A=0.5 B=0.25 L=11 S=31";
  QTest::newRow("BGE ligand") << Proxy::BACKGROUND << "L"
                              << "N:M L:S |  | M=20 S=30 || L:A L:B N:M L:S | M-A(2,-1) | A=0.5 B=0.25 M=21 S=31";
  QTest::newRow("analyte") << Proxy::SAMPLE << "A"
                           << "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
                              "L:B L:L N:M L:S | M-L(1,-1) | B=0.25 L=11 M=21 S=31";
}

void GDMProxyTest::erase()
{
  QFETCH(Proxy, proxy);
  QFETCH(QString, name);
  QFETCH(QString, state);

  System system;
  system.proxy(proxy).erase(name.toStdString());
  QCOMPARE(system.state(), state);
}

// There are three outcomes: no message and true when the constituent is replaced, no message and
// false when the new name is taken, and a message with false when a complexing constituent would
// change its type.
void GDMProxyTest::update_data()
{
  QTest::addColumn<Proxy>("proxy");
  QTest::addColumn<QString>("name");
  QTest::addColumn<gdm::ConstituentType>("type");
  QTest::addColumn<QString>("newName");
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("updated");
  QTest::addColumn<QString>("state");

  const auto N = ConstituentType::NUCLEUS;
  const auto L = ConstituentType::LIGAND;
  // The concentrations 10 and 11 and the complexation with M move to the new name in both
  // compositions.
  QTest::newRow("BGE ligand renamed") << Proxy::BACKGROUND << "L" << L << "Cl" << -1 << 0 << QString() << true
                                      << "L:Cl N:M L:S | M-Cl(1,-1) | Cl=10 M=20 S=30 || "
                                         "L:A L:B L:Cl N:M L:S | M-A(2,-1) M-Cl(1,-1) | A=0.5 B=0.25 Cl=11 M=21 S=31";
  QTest::newRow("BGE nucleus renamed") << Proxy::BACKGROUND << "M" << N << "Zn" << 0 << 2 << QString() << true
                                       << "L:L L:S N:Zn | Zn-L(1,-1) | L=10 S=30 Zn=20 || "
                                          "L:A L:B L:L L:S N:Zn | Zn-A(2,-1) Zn-L(1,-1) | A=0.5 B=0.25 L=11 S=31 Zn=21";
  // Charge 1 is no longer in 2..2, so M-L with its form (1,-1) is dropped from both compositions;
  // the one with A, whose form is (2,-1), remains in the sample under the new name.
  QTest::newRow("BGE nucleus narrowed and renamed")
      << Proxy::BACKGROUND << "M" << N << "Zn" << 2 << 2 << QString() << true
      << "L:L L:S N:Zn |  | L=10 S=30 Zn=20 || L:A L:B L:L L:S N:Zn | Zn-A(2,-1) | A=0.5 B=0.25 L=11 S=31 Zn=21";
  QTest::newRow("BGE type change without complexations")
      << Proxy::BACKGROUND << "S" << N << "S" << -1 << 0 << QString() << true
      << "L:L N:M N:S | M-L(1,-1) | L=10 M=20 S=30 || "
         "L:A L:B L:L N:M N:S | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31";
  QTest::newRow("BGE type change of a complexing ligand")
      << Proxy::BACKGROUND << "L" << N << "L" << -1 << 0 << TYPE_CHANGE << false << INITIAL_STATE;
  QTest::newRow("BGE type change of a nucleus complexing an analyte only in the sample")
      << Proxy::BACKGROUND << "M" << L << "M" << 0 << 2 << TYPE_CHANGE << false << INITIAL_STATE;
  QTest::newRow("BGE name taken by an analyte")
      << Proxy::BACKGROUND << "L" << L << "A" << -1 << 0 << QString() << false << INITIAL_STATE;
  QTest::newRow("BGE name taken") << Proxy::BACKGROUND << "L" << L << "S" << -1 << 0 << QString() << false
                                  << INITIAL_STATE;
  // Narrowing M to 2..2 would drop M-L, so a refused name must not leave that complexation already
  // removed.
  QTest::newRow("BGE name taken while narrowing")
      << Proxy::BACKGROUND << "M" << N << "L" << 2 << 2 << QString() << false << INITIAL_STATE;
  QTest::newRow("analyte renamed") << Proxy::SAMPLE << "A" << L << "C" << -1 << 0 << QString() << true
                                   << "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
                                      "L:B L:C L:L N:M L:S | M-C(2,-1) M-L(1,-1) | B=0.25 C=0.5 L=11 M=21 S=31";
  QTest::newRow("analyte type change without complexations")
      << Proxy::SAMPLE << "B" << N << "B" << -1 << 0 << QString() << true
      << "L:L N:M L:S | M-L(1,-1) | L=10 M=20 S=30 || "
         "L:A N:B L:L N:M L:S | M-A(2,-1) M-L(1,-1) | A=0.5 B=0.25 L=11 M=21 S=31";
  QTest::newRow("analyte type change of a complexing ligand")
      << Proxy::SAMPLE << "A" << N << "A" << -1 << 0 << TYPE_CHANGE << false << INITIAL_STATE;
  QTest::newRow("analyte name taken by the BGE")
      << Proxy::SAMPLE << "A" << L << "L" << -1 << 0 << QString() << false << INITIAL_STATE;
}

void GDMProxyTest::update()
{
  QFETCH(Proxy, proxy);
  QFETCH(QString, name);
  QFETCH(gdm::ConstituentType, type);
  QFETCH(QString, newName);
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QString, message);
  QFETCH(bool, updated);
  QFETCH(QString, state);

  System system;
  const gdm::Constituent replacement = gdmConstituent(type, newName.toStdString(), low, high);
  // Stays false when update() throws, which is why the rows with a message expect false.
  bool result = false;
  QCOMPARE(
      thrownMessage<GDMProxyException>([&] { result = system.proxy(proxy).update(name.toStdString(), replacement); }),
      message);
  QCOMPARE(result, updated);
  QCOMPARE(system.state(), state);
}

void GDMProxyTest::readAccess()
{
  const System system;
  // Addresses are compared: the proxies must hand out the compositions themselves, not copies.
  QCOMPARE(&system.backgroundProxy.composition(), &system.background);
  QCOMPARE(&system.backgroundProxy.sampleComposition(), &system.sample);
  QCOMPARE(&system.sampleProxy.composition(), &system.sample);
  // The sample holds A, B, L, M and S; the analytes are those that the BGE does not hold. Both
  // lists are expected in order of name.
  QCOMPARE(system.backgroundProxy.analytes(), (std::vector<std::string>{"A", "B"}));
  QCOMPARE(system.backgroundProxy.allBackgroundConstituents(), (std::vector<std::string>{"L", "M", "S"}));
}

QTEST_APPLESS_MAIN(GDMProxyTest)

#include "gdmproxytest.moc"
