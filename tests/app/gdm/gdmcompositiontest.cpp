// One composition of the data model: its constituents, concentrations and complexations, and
// the changes made to them.

#include <QtTest>

#include <limits>
#include <new>
#include <string>
#include <vector>

#include "compositiondescription.h"
#include "failingallocator.h"
#include "gdm.h"
#include "gdmbuilder.h"
#include "gdmconstituentcomplexations.h"
#include "gdmexceptions.h"
#include "stdvector.h"
#include "thrownmessage.h"

using namespace testing_support;
using gdm::ConstituentType;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

/*!
 * Nucleus M (0..2) with ligands L (-2..0) and K (-1..0):
 * M-L at (1,-2), (1,-1) and (2,-2), M-K at (1,-1); concentrations M 1, L 2, K 3.
 */
gdm::GDM metalWithTwoLigands()
{
  gdm::GDM composition(1);
  composition.insert(gdmNucleus("M", 0, 2));
  composition.insert(gdmLigand("L", -2, 0));
  composition.insert(gdmLigand("K", -1, 0));
  const auto m = composition.find("M");
  const auto l = composition.find("L");
  const auto k = composition.find("K");
  composition.setComplexation(m, l,
                              gdmComplexation({gdmComplexForm(1, -2), gdmComplexForm(1, -1), gdmComplexForm(2, -2)}));
  // The ligand is passed first here and the nucleus first in the call above, so the fixture itself
  // relies on setComplexation taking its two constituents in either order.
  composition.setComplexation(k, m, gdmComplexation({gdmComplexForm(1, -1)}));
  composition.setConcentrations(m, {1.0});
  composition.setConcentrations(l, {2.0});
  composition.setConcentrations(k, {3.0});
  return composition;
}

// The fixture as describe() prints it: constituents in name order behind their type letter, then
// complexations with the nucleus first and each form as (nucleus charge, ligand charge), then
// concentrations by name.
const QString METAL_WITH_TWO_LIGANDS = "L:K L:L N:M | M-K(1,-1) M-L(1,-2)(1,-1)(2,-2) | K=3 L=2 M=1";

enum class Pairing { NUCLEI, LIGANDS };
enum class Operation { HAVE, GET, SET, ERASE };

} // namespace

// addColumn and QFETCH carry these enums through QVariant, which needs them declared as metatypes.
// The macro has to stand at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Pairing)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(gdm::ConstituentType)

class GDMCompositionTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it
  // fills the table whose rows the slot of the same name is then run with, once per row.
  void namesInByteOrder();
  void insertKeepsExisting();
  void setConcentrations_data();
  void setConcentrations();
  void complexationOfOneType_data();
  void complexationOfOneType();
  void complexationInEitherOrder();
  void setComplexationKeepsFormsInside_data();
  void setComplexationKeepsFormsInside();
  void update_data();
  void update();
  void updateAllOrNothingWhenMemoryRunsOut();
  void erase_data();
  void erase();
  void clearKeepsSlotCount();
  void copiesAreIndependent();
  void assignmentAllOrNothingWhenMemoryRunsOut();
  void findComplexationsFromEitherSide();
  void eraseComplexationsOfConstituent();
  void typeChangeAllowed_data();
  void typeChangeAllowed();
};

void GDMCompositionTest::namesInByteOrder()
{
  // The names go in unsorted, so the order read back below has to come from the composition and
  // not from the order of insertion.
  gdm::GDM composition(1);
  for (const char *name : {"AC", "ab", "\xc3\x84", "ABC", "B", "AB"})
    QVERIFY(composition.insert(gdmLigand(name, -1, 0)).second);

  // Unsigned bytes, a prefix first, case-sensitive: "Ä" (0xC3 0x84) after every ASCII name.
  QStringList names;
  for (const gdm::Constituent &constituent : composition)
    names << QString::fromStdString(constituent.name());
  // "AB" precedes "ABC" as its prefix, and "B" (0x42) precedes "ab" (0x61). Compared as signed
  // bytes, 0xC3 would be negative and "Ä" would come first.
  QCOMPARE(names, (QStringList{"AB", "ABC", "AC", "B", "ab", "\xc3\x84"}));

  QCOMPARE(composition.find("ABC")->name(), std::string("ABC"));
  QCOMPARE(composition.find(std::string("ab"))->name(), std::string("ab"));
  // "A" is a prefix of three stored names and "aB" differs from "ab" only in case. Neither may
  // match, because lookup compares whole names byte by byte.
  QVERIFY(composition.find("A") == composition.end());
  QVERIFY(composition.find("aB") == composition.end());
}

void GDMCompositionTest::insertKeepsExisting()
{
  gdm::GDM composition(2);
  const auto first = composition.insert(gdmNucleus("X", 0, 1));
  QVERIFY(first.second);
  // The second constituent differs in type and charges but shares the name. The name alone makes
  // it a duplicate, so it is refused, and the returned iterator leads to the nucleus already
  // there.
  const auto second = composition.insert(gdmLigand("X", -1, 0));
  QVERIFY(!second.second);
  QVERIFY(second.first == first.first);
  QCOMPARE(composition.size(), size_t(1));
  QCOMPARE(composition.find("X")->type(), ConstituentType::NUCLEUS);
  // Insertion makes no concentration entry; reading one gives zeros in every slot.
  QCOMPARE(composition.concentrations(first.first), (std::vector<double>{0.0, 0.0}));
}

void GDMCompositionTest::setConcentrations_data()
{
  QTest::addColumn<QVector<double>>("values");
  QTest::addColumn<QVector<double>>("stored");
  QTest::addColumn<QString>("message");

  // The composition has two slots and holds 7, 8 before.
  using V = QVector<double>;
  const QString negative = "concentration cannot be negative";
  const QString notFinite = "concentration must be finite";
  // An empty list is a valid input that resets both slots to zero; it does not leave the old 7, 8
  // in place.
  QTest::newRow("none") << V{} << V{0.0, 0.0} << QString();
  QTest::newRow("one") << V{5.0} << V{5.0, 0.0} << QString();
  QTest::newRow("all") << V{1.0, 2.0} << V{1.0, 2.0} << QString();
  QTest::newRow("extra dropped") << V{1.0, 2.0, 3.0} << V{1.0, 2.0} << QString();
  // The list is cut to the two slots before the values are checked, so the -1 in third place is
  // never seen and causes no error.
  QTest::newRow("negative extra dropped first") << V{1.0, 2.0, -1.0} << V{1.0, 2.0} << QString();
  QTest::newRow("zero") << V{0.0, 0.0} << V{0.0, 0.0} << QString();
  QTest::newRow("slightly negative") << V{-0.0001} << V{7.0, 8.0} << negative;
  QTest::newRow("negative second") << V{1.0, -2.0} << V{7.0, 8.0} << negative;
  // Minus infinity breaks both rules. The negative message is expected, which fixes the sign check
  // as the first of the two.
  QTest::newRow("minus infinity") << V{-INF} << V{7.0, 8.0} << negative;
  QTest::newRow("NaN") << V{NaN} << V{7.0, 8.0} << notFinite;
  QTest::newRow("infinity") << V{1.0, INF} << V{7.0, 8.0} << notFinite;
  // The sign check runs over the whole list before the finiteness check starts. A single pass
  // testing both rules per value would stop at the NaN in front and report the other message.
  QTest::newRow("negative found before NaN") << V{NaN, -1.0} << V{7.0, 8.0} << negative;
}

void GDMCompositionTest::setConcentrations()
{
  QFETCH(QVector<double>, values);
  QFETCH(QVector<double>, stored);
  QFETCH(QString, message);

  gdm::GDM composition(2);
  const auto it = composition.insert(gdmNucleus("Na", 1, 1)).first;
  // Both slots start with nonzero values, so a refused call that had already written one of them,
  // or a short list that failed to zero the rest, would show up in the comparison below.
  composition.setConcentrations(it, {7.0, 8.0});

  // Rows that expect success have an empty message, which thrownMessage has to match by reporting
  // that nothing was thrown.
  QCOMPARE(thrownMessage<gdm::InvalidArgument>([&] { composition.setConcentrations(it, stdVector(values)); }), message);
  QCOMPARE(composition.concentrations(it), stdVector(stored));
}

void GDMCompositionTest::complexationOfOneType_data()
{
  QTest::addColumn<Pairing>("pairing");
  QTest::addColumn<Operation>("operation");
  QTest::addColumn<QString>("message");

  // The wording depends on the operation: asking (have, get) says "are defined", changing (set,
  // erase) says "must be defined".
  const QString areDefined = "Complexations are defined between a nucleus and a ligand";
  const QString mustBeDefined = "Complexations must be defined between a nucleus and a ligand";
  QTest::newRow("have, two nuclei") << Pairing::NUCLEI << Operation::HAVE << areDefined;
  QTest::newRow("have, two ligands") << Pairing::LIGANDS << Operation::HAVE << areDefined;
  QTest::newRow("get, two nuclei") << Pairing::NUCLEI << Operation::GET << areDefined;
  QTest::newRow("get, two ligands") << Pairing::LIGANDS << Operation::GET << areDefined;
  QTest::newRow("set, two nuclei") << Pairing::NUCLEI << Operation::SET << mustBeDefined;
  QTest::newRow("set, two ligands") << Pairing::LIGANDS << Operation::SET << mustBeDefined;
  QTest::newRow("erase, two nuclei") << Pairing::NUCLEI << Operation::ERASE << mustBeDefined;
  QTest::newRow("erase, two ligands") << Pairing::LIGANDS << Operation::ERASE << mustBeDefined;
}

void GDMCompositionTest::complexationOfOneType()
{
  QFETCH(Pairing, pairing);
  QFETCH(Operation, operation);
  QFETCH(QString, message);

  gdm::GDM composition = metalWithTwoLigands();
  // The fixture has just one nucleus, so a second is needed to form a pair of nuclei. It has no
  // concentration set, which is why it appears as Zn=0 in the expected text.
  composition.insert(gdmNucleus("Zn", 0, 2));
  const auto first = composition.find(pairing == Pairing::NUCLEI ? "M" : "L");
  const auto second = composition.find(pairing == Pairing::NUCLEI ? "Zn" : "K");
  const gdm::Complexation complexation = gdmComplexation({gdmComplexForm(1, -1)});

  QCOMPARE(thrownMessage<gdm::InvalidArgument>([&] {
             // The operations share one lambda so that the same checks on the message and on the
             // unchanged composition apply to each of them.
             switch (operation) {
             case Operation::HAVE:
               composition.haveComplexation(first, second);
               break;
             case Operation::GET:
               composition.complexation(first, second);
               break;
             case Operation::SET:
               composition.setComplexation(first, second, complexation);
               break;
             case Operation::ERASE:
               composition.eraseComplexation(first, second);
               break;
             }
           }),
           message);
  QCOMPARE(describe(composition), "L:K L:L N:M N:Zn | M-K(1,-1) M-L(1,-2)(1,-1)(2,-2) | K=3 L=2 M=1 Zn=0");
}

void GDMCompositionTest::complexationInEitherOrder()
{
  gdm::GDM composition(1);
  const auto m = composition.insert(gdmNucleus("M", 0, 1)).first;
  const auto l = composition.insert(gdmLigand("L", -1, 0)).first;
  // For a valid pair with nothing stored, haveComplexation answers false while complexation throws
  // OutOfRange, so a caller has to ask before reading.
  QVERIFY(!composition.haveComplexation(m, l));
  QCOMPARE(thrownMessage<gdm::OutOfRange>([&] { composition.complexation(l, m); }),
           QStringLiteral("No such complexation"));

  composition.setComplexation(l, m, gdmComplexation({gdmComplexForm(1, -1, {2.5, 4.0})}));
  QVERIFY(composition.haveComplexation(m, l));
  QVERIFY(composition.haveComplexation(l, m));
  const gdm::Complexation &stored = composition.complexation(m, l);
  QCOMPARE(stored.size(), size_t(1));
  QCOMPARE(stored.begin()->second.pBs(), (std::vector<double>{2.5, 4.0}));
  // Comparing addresses shows that both orders reach the same stored object, not two equal copies
  // that could drift apart.
  QCOMPARE(&composition.complexation(l, m), &stored);

  composition.eraseComplexation(m, l);
  QVERIFY(!composition.haveComplexation(l, m));
  composition.eraseComplexation(l, m); // nothing stored: nothing happens
  QCOMPARE(thrownMessage<gdm::OutOfRange>([&] { composition.complexation(m, l); }),
           QStringLiteral("No such complexation"));
}

void GDMCompositionTest::setComplexationKeepsFormsInside_data()
{
  QTest::addColumn<QVector<QPoint>>("combinations");
  QTest::addColumn<QString>("stored");

  // Nucleus M 0..1, ligand L -1..0; a point is (nucleus charge, ligand charge).
  using P = QVector<QPoint>;
  // The bounds belong to the range: 0 and 1 for the nucleus, -1 and 0 for the ligand are all kept.
  QTest::newRow("all inside") << P{{0, -1}, {1, -1}, {1, 0}} << "M-L(0,-1)(1,-1)(1,0)";
  QTest::newRow("nucleus charge above") << P{{0, -1}, {2, -1}} << "M-L(0,-1)";
  QTest::newRow("nucleus charge below") << P{{-1, -1}, {1, -1}} << "M-L(1,-1)";
  QTest::newRow("ligand charge below") << P{{1, -1}, {1, -2}} << "M-L(1,-1)";
  QTest::newRow("ligand charge above") << P{{1, 1}, {0, -1}} << "M-L(0,-1)";
  // Each form fails on one charge: 2 is above the nucleus range, -1 below it, and 1 above the
  // ligand range. The pair stays listed as "M-L" with no forms behind it.
  QTest::newRow("all outside") << P{{2, -1}, {-1, -1}, {0, 1}} << "M-L";
  QTest::newRow("none given") << P{} << "M-L";
}

void GDMCompositionTest::setComplexationKeepsFormsInside()
{
  QFETCH(QVector<QPoint>, combinations);
  QFETCH(QString, stored);

  gdm::GDM composition(1);
  const auto m = composition.insert(gdmNucleus("M", 0, 1)).first;
  const auto l = composition.insert(gdmLigand("L", -1, 0)).first;
  gdm::Complexation complexation;
  // The map is filled directly, with each key equal to the charges of its form, so that forms
  // outside the constituents' ranges reach setComplexation.
  for (const QPoint &c : combinations)
    complexation.emplace(gdm::ChargeCombination{c.x(), c.y()}, gdmComplexForm(c.x(), c.y()));

  composition.setComplexation(m, l, complexation);
  // An emptied complexation is still a stored one.
  QVERIFY(composition.haveComplexation(m, l));
  QCOMPARE(describe(composition), "L:L N:M | " + stored + " | L=0 M=0");
}

void GDMCompositionTest::update_data()
{
  QTest::addColumn<QString>("target");
  QTest::addColumn<gdm::ConstituentType>("type");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<bool>("updated");
  QTest::addColumn<QString>("result");

  const auto N = ConstituentType::NUCLEUS;
  const auto L = ConstituentType::LIGAND;
  // From "L:K L:L N:M | M-K(1,-1) M-L(1,-2)(1,-1)(2,-2) | K=3 L=2 M=1"
  QTest::newRow("same again") << "L" << L << "L" << -2 << 0 << true << METAL_WITH_TWO_LIGANDS;
  // Widening the range only permits more charges. It adds no forms, so the description stays the
  // same.
  QTest::newRow("ligand widened") << "L" << L << "L" << -3 << 1 << true << METAL_WITH_TWO_LIGANDS;
  // With the lowest charge raised to -1, the forms (1,-2) and (2,-2) fall outside and (1,-1)
  // remains.
  QTest::newRow("ligand narrowed") << "L" << L << "L" << -1 << 0 << true
                                   << "L:K L:L N:M | M-K(1,-1) M-L(1,-1) | K=3 L=2 M=1";
  QTest::newRow("ligand shifted") << "L" << L << "L" << -1 << 1 << true
                                  << "L:K L:L N:M | M-K(1,-1) M-L(1,-1) | K=3 L=2 M=1";
  // With 0 as the only charge left, all three forms of M-L go, and the complexation goes with
  // them. This differs from setComplexation, which stores a complexation even when no form is
  // left.
  QTest::newRow("ligand narrowed to no form")
      << "L" << L << "L" << 0 << 0 << true << "L:K L:L N:M | M-K(1,-1) | K=3 L=2 M=1";
  // Renaming moves the concentration and complexations along and changes the sorting: A now comes
  // before K among the constituents, and M-A before M-K.
  QTest::newRow("ligand renamed") << "L" << L << "A" << -2 << 0 << true
                                  << "L:A L:K N:M | M-A(1,-2)(1,-1)(2,-2) M-K(1,-1) | A=2 K=3 M=1";
  QTest::newRow("ligand narrowed and renamed")
      << "L" << L << "N" << -1 << 0 << true << "L:K N:M L:N | M-K(1,-1) M-N(1,-1) | K=3 M=1 N=2";
  // Names differing in case are different names, so this is a real rename. The byte of "l" (0x6C)
  // is above that of "M" (0x4D), which moves the ligand behind the nucleus.
  QTest::newRow("renamed in letter case")
      << "L" << L << "l" << -2 << 0 << true << "L:K N:M L:l | M-K(1,-1) M-l(1,-2)(1,-1)(2,-2) | K=3 M=1 l=2";
  // As a nucleus, L can no longer be complexed with the nucleus M, so M-L is removed whole
  // although its charges still fit. The concentration does not depend on the type and stays.
  QTest::newRow("ligand turned nucleus") << "L" << N << "L" << -2 << 0 << true
                                         << "L:K N:L N:M | M-K(1,-1) | K=3 L=2 M=1";
  QTest::newRow("nucleus narrowed") << "M" << N << "M" << 0 << 1 << true
                                    << "L:K L:L N:M | M-K(1,-1) M-L(1,-2)(1,-1) | K=3 L=2 M=1";
  // Only forms with nucleus charge 2 survive. M-K had just (1,-1), so it disappears entirely,
  // while M-L keeps (2,-2).
  QTest::newRow("nucleus narrowed to one charge")
      << "M" << N << "M" << 2 << 2 << true << "L:K L:L N:M | M-L(2,-2) | K=3 L=2 M=1";
  QTest::newRow("nucleus renamed") << "M" << N << "Zn" << 0 << 2 << true
                                   << "L:K L:L N:Zn | Zn-K(1,-1) Zn-L(1,-2)(1,-1)(2,-2) | K=3 L=2 Zn=1";
  // Both complexations would now join two ligands, so none is left and the middle part of the
  // description is empty.
  QTest::newRow("nucleus turned ligand") << "M" << L << "M" << 0 << 2 << true << "L:K L:L L:M |  | K=3 L=2 M=1";
  QTest::newRow("name taken") << "L" << L << "K" << -2 << 0 << false << METAL_WITH_TWO_LIGANDS;
  // A taken name refuses the update as a whole: the forms that the narrower range would drop are
  // still there afterwards.
  QTest::newRow("name taken while narrowing") << "L" << L << "K" << -1 << 0 << false << METAL_WITH_TWO_LIGANDS;
  QTest::newRow("name taken while changing type") << "K" << N << "M" << -1 << 0 << false << METAL_WITH_TWO_LIGANDS;
}

void GDMCompositionTest::update()
{
  QFETCH(QString, target);
  QFETCH(gdm::ConstituentType, type);
  QFETCH(QString, name);
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(bool, updated);
  QFETCH(QString, result);

  gdm::GDM composition = metalWithTwoLigands();
  const gdm::Constituent replacement = gdmConstituent(type, name.toStdString(), low, high);
  QCOMPARE(composition.update(composition.find(target.toStdString()), replacement), updated);
  QCOMPARE(describe(composition), result);
  // The description does not show charge ranges, so the lower bound is checked separately; without
  // it the widened row would look like an update that did nothing. After a refused update the name
  // belongs to another constituent, whose range says nothing here.
  if (updated)
    QCOMPARE(composition.find(name.toStdString())->physicalProperties().charges().low(), low);
}

void GDMCompositionTest::updateAllOrNothingWhenMemoryRunsOut()
{
  const QString updated = "L:K N:M L:N | M-K(1,-1) M-N(1,-1) | K=3 M=1 N=2";
  const gdm::Constituent replacement = gdmLigand("N", -1, 0);
  size_t n = 0;
  // Each round makes a later allocation fail, starting at 0, on a freshly built composition. The
  // loop ends with the first round in which update finishes before the chosen allocation is
  // reached.
  for (;; ++n) {
    gdm::GDM composition = metalWithTwoLigands();
    // The lookup comes before the failure is armed, so the count covers allocations made by update
    // and not those of the setup.
    const auto target = composition.find("L");
    bool threw = false;
    failAllocation(n);
    try {
      composition.update(target, replacement);
    } catch (const std::bad_alloc &) {
      threw = true;
    }
    // The failure is switched off before anything is compared, because describe() and QCOMPARE
    // build strings and allocate memory themselves.
    const bool failed = stopFailingAllocations();
    // The expected state follows from the exception, not from the failed allocation: if update
    // throws, nothing may have changed; if it returns, the rename and the narrowing must both be
    // complete.
    QCOMPARE(describe(composition), threw ? METAL_WITH_TWO_LIGANDS : updated);
    if (!failed)
      break;
  }
  // If n were still 0, no allocation would have failed and the loop would have proved nothing
  // about recovery.
  QVERIFY(n > 0);
}

void GDMCompositionTest::erase_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("result");

  QTest::newRow("ligand") << "L"
                          << "L:K N:M | M-K(1,-1) | K=3 M=1";
  QTest::newRow("other ligand") << "K"
                                << "L:L N:M | M-L(1,-2)(1,-1)(2,-2) | L=2 M=1";
  // Both complexations involve M, so erasing it leaves none, while the ligands keep their
  // concentrations.
  QTest::newRow("nucleus") << "M"
                           << "L:K L:L |  | K=3 L=2";
}

void GDMCompositionTest::erase()
{
  QFETCH(QString, name);
  QFETCH(QString, result);

  gdm::GDM composition = metalWithTwoLigands();
  composition.erase(composition.find(name.toStdString()));
  QCOMPARE(describe(composition), result);

  // A constituent inserted again under the name starts without concentrations or complexations.
  const auto again = composition.insert(gdmConstituent(ConstituentType::LIGAND, name.toStdString(), -2, 0)).first;
  QCOMPARE(composition.concentrations(again), std::vector<double>{0.0});
  QVERIFY(gdm::findComplexations(composition, again).empty());
}

void GDMCompositionTest::clearKeepsSlotCount()
{
  gdm::GDM composition(3);
  const auto m = composition.insert(gdmNucleus("M", 0, 1)).first;
  const auto l = composition.insert(gdmLigand("L", -1, 0)).first;
  composition.setComplexation(m, l, gdmComplexation({gdmComplexForm(1, -1)}));
  composition.setConcentrations(m, {1.0, 2.0, 3.0});

  composition.clear();
  QCOMPARE(composition.size(), size_t(0));
  QVERIFY(composition.begin() == composition.end());
  // The constituents are inserted again under the same names, so leftovers from before clear()
  // would attach to them. Three zeros show that the slot count of 3 outlives the content.
  const auto again = composition.insert(gdmNucleus("M", 0, 1)).first;
  const auto ligand = composition.insert(gdmLigand("L", -1, 0)).first;
  QCOMPARE(composition.concentrations(again), (std::vector<double>{0.0, 0.0, 0.0}));
  QVERIFY(!composition.haveComplexation(again, ligand));
}

void GDMCompositionTest::copiesAreIndependent()
{
  const gdm::GDM original = metalWithTwoLigands();
  gdm::GDM copied(original);
  // The target starts with a different slot count and a constituent of its own, so the assignment
  // has to replace existing content and not merely fill an empty composition.
  gdm::GDM assigned(5);
  assigned.insert(gdmNucleus("Other", 1, 1));
  assigned = original;
  QCOMPARE(describe(copied), METAL_WITH_TWO_LIGANDS);
  QCOMPARE(describe(assigned), METAL_WITH_TWO_LIGANDS);

  // Both copies go through the same three changes. Dropping M-K and then erasing L, which takes
  // M-L with it, leaves no complexations; the original is compared last to show that none of this
  // reached it.
  for (gdm::GDM *composition : {&copied, &assigned}) {
    composition->setConcentrations(composition->find("M"), {9.0});
    composition->eraseComplexation(composition->find("M"), composition->find("K"));
    composition->erase(composition->find("L"));
    QCOMPARE(describe(*composition), "L:K N:M |  | K=3 M=9");
  }
  QCOMPARE(describe(original), METAL_WITH_TWO_LIGANDS);
  // The assigned composition took over the slot count too.
  QCOMPARE(assigned.concentrations(assigned.insert(gdmLigand("Y", -1, 0)).first), std::vector<double>{0.0});
}

void GDMCompositionTest::assignmentAllOrNothingWhenMemoryRunsOut()
{
  const gdm::GDM source = metalWithTwoLigands();
  const QString before = "N:Zn |  | Zn=4";
  size_t n = 0;
  for (;; ++n) {
    // The target is rebuilt each round with content unlike the source, so a half-finished
    // assignment would match neither of the two allowed descriptions.
    gdm::GDM target(1);
    target.setConcentrations(target.insert(gdmNucleus("Zn", 2, 2)).first, {4.0});
    bool threw = false;
    failAllocation(n);
    try {
      target = source;
    } catch (const std::bad_alloc &) {
      threw = true;
    }
    const bool failed = stopFailingAllocations();
    // An assignment that throws must leave Zn and its concentration 4 untouched; one that returns
    // must have taken over the source completely.
    QCOMPARE(describe(target), threw ? before : METAL_WITH_TWO_LIGANDS);
    if (!failed)
      break;
  }
  QVERIFY(n > 0);
}

void GDMCompositionTest::findComplexationsFromEitherSide()
{
  gdm::GDM composition(1);
  const auto l = composition.insert(gdmLigand("L", -1, 0)).first;
  const auto b = composition.insert(gdmNucleus("B", 1, 2)).first;
  const auto a = composition.insert(gdmNucleus("A", 1, 1)).first;
  const auto k = composition.insert(gdmLigand("K", -1, 0)).first;
  composition.insert(gdmNucleus("C", 1, 1));
  // B is inserted and complexed before A, yet A is expected first below: the results follow the
  // names, not the order of the calls.
  composition.setComplexation(b, l, gdmComplexation({gdmComplexForm(2, -1, {3.0})}));
  composition.setComplexation(l, a, gdmComplexation({gdmComplexForm(1, -1, {1.0})}));
  composition.setComplexation(a, k, gdmComplexation({}));

  // Each result pairs the constituent on the other side with the complexation. The pB values 1 and
  // 3 differ so that a complexation attached to the wrong nucleus would be noticed.
  const gdm::FoundComplexations nuclei = gdm::findComplexations(composition, l);
  QCOMPARE(nuclei.size(), size_t(2));
  QVERIFY(nuclei[0].first == a);
  QCOMPARE(nuclei[0].second.begin()->second.pBs(), std::vector<double>{1.0});
  QVERIFY(nuclei[1].first == b);
  QCOMPARE(nuclei[1].second.begin()->second.pBs(), std::vector<double>{3.0});

  const gdm::FoundComplexations ligands = gdm::findComplexations(composition, a);
  QCOMPARE(ligands.size(), size_t(2));
  QVERIFY(ligands[0].first == k);
  // The complexation of A and K has no forms but is stored, so it is reported like any other. C
  // below has none stored and gives an empty result.
  QVERIFY(ligands[0].second.empty());
  QVERIFY(ligands[1].first == l);

  QVERIFY(gdm::findComplexations(composition, composition.find("C")).empty());
}

void GDMCompositionTest::eraseComplexationsOfConstituent()
{
  gdm::GDM composition = metalWithTwoLigands();
  const auto zn = composition.insert(gdmNucleus("Zn", 0, 2)).first;
  composition.setComplexation(zn, composition.find("L"), gdmComplexation({gdmComplexForm(2, -1)}));
  composition.setComplexation(zn, composition.find("K"), gdmComplexation({gdmComplexForm(2, -1)}));

  // Starting from the ligand, M-L and Zn-L are removed and the complexations with K stay. The
  // constituents and their concentrations are not touched.
  gdm::eraseComplexationsOfConstituent(composition, composition.find("L"));
  QCOMPARE(describe(composition), "L:K L:L N:M N:Zn | M-K(1,-1) Zn-K(2,-1) | K=3 L=2 M=1 Zn=0");
  // The same call from the nucleus side: Zn-K goes, while M-K stays although it shares the ligand
  // K.
  gdm::eraseComplexationsOfConstituent(composition, composition.find("Zn"));
  QCOMPARE(describe(composition), "L:K L:L N:M N:Zn | M-K(1,-1) | K=3 L=2 M=1 Zn=0");
}

void GDMCompositionTest::typeChangeAllowed_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<gdm::ConstituentType>("newType");
  QTest::addColumn<bool>("allowed");

  // L complexes M, E has an empty complexation with M, F has none, G is not in the composition.
  const auto N = ConstituentType::NUCLEUS;
  const auto L = ConstituentType::LIGAND;
  // Keeping the type is allowed even with complexations stored, since they stay between a nucleus
  // and a ligand.
  QTest::newRow("type kept while complexing") << "L" << L << true;
  QTest::newRow("type changed while complexing") << "L" << N << false;
  QTest::newRow("nucleus type changed while complexing") << "M" << L << false;
  // What counts is that a complexation is stored, not that it has forms, so even an empty one
  // blocks the change.
  QTest::newRow("type changed with an empty complexation") << "E" << N << false;
  QTest::newRow("type changed without complexations") << "F" << N << true;
  QTest::newRow("type changed of a constituent not held") << "G" << N << true;
}

void GDMCompositionTest::typeChangeAllowed()
{
  QFETCH(QString, name);
  QFETCH(gdm::ConstituentType, newType);
  QFETCH(bool, allowed);

  gdm::GDM composition(1);
  const auto m = composition.insert(gdmNucleus("M", 0, 1)).first;
  composition.setComplexation(m, composition.insert(gdmLigand("L", -1, 0)).first,
                              gdmComplexation({gdmComplexForm(1, -1)}));
  composition.setComplexation(m, composition.insert(gdmLigand("E", -1, 0)).first, gdmComplexation({}));
  composition.insert(gdmLigand("F", -1, 0));

  const std::string text = name.toStdString();
  const auto held = composition.find(text);
  // G is not in the composition, so its old state cannot be read from there and is built as a
  // ligand. Dereferencing the end iterator would be undefined behaviour, hence the test first.
  const gdm::Constituent old = held != composition.end() ? *held : gdmLigand(text, -1, 0);
  QCOMPARE(gdm::typeChangeAllowed(gdmConstituent(newType, text, -1, 0), old, composition), allowed);
}

// This main function creates no application object, as the tests here need neither an event loop
// nor a GUI.
QTEST_APPLESS_MAIN(GDMCompositionTest)

#include "gdmcompositiontest.moc"
