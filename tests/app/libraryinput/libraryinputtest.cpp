// Compositions turned into the input description, the concentration vector and the real vectors
// that the libraries take.

#include <QtTest>

#include <libTarvex/tarvex.h>

#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "failingallocator.h"
#include "gdmbuilder.h"
#include "inputbuilder.h"
#include "libraryinput.h"
#include "stdvector.h"
#include "thrownmessage.h"

using namespace testing_support;
using QORVET::Tarvex::InConstituentVec;

namespace {

const int32_t INT32_LOWEST = std::numeric_limits<int32_t>::min();
const int32_t INT32_HIGHEST = std::numeric_limits<int32_t>::max();

/*! A composition and, written out by hand, the input description it must give. */
struct ConversionCase {
  gdm::GDM composition;
  // Listed in the order the conversion must produce, because sameInput compares position by
  // position.
  std::vector<ConstituentValues> expected;
};

using CaseBuilder = ConversionCase (*)();

void addComplexation(gdm::GDM &composition, const char *nucleus, const char *ligand,
                     const gdm::Complexation &complexation)
{
  composition.setComplexation(composition.find(nucleus), composition.find(ligand), complexation);
}

// The number of pBs sets how many ligands can be bound, so three pBs mean up to three ligands. The
// mobilities must match them one to one, the first belonging to the complex with one ligand.
gdm::ComplexForm complexForm(const int32_t nucleusCharge, const int32_t ligandCharge, const std::vector<double> &pBs,
                             const std::vector<double> &mobilities)
{
  return gdm::ComplexForm(nucleusCharge, ligandCharge, static_cast<int>(pBs.size()), pBs, mobilities);
}

/*!
 * Nucleus Zn (0..1) with ligand L (-1..0) bound at (0,-1) and (1,-1), and ligand M (-2) at (1,-2):
 * one complex form for Zn(0) holding [L -1], one for Zn(1) holding [L -1] and [M -2].
 */
ConversionCase twoLigands()
{
  gdm::GDM composition(1);
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Zn", 0, 1, {8.96}, {0.0, 50.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "L", -1, 0, {4.0}, {40.0, 0.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "M", -2, -2, {}, {60.0}));
  // Zn(0) with one L(-1) has total charge -1 and mobility 20; Zn(1) with one L(-1) is neutral,
  // hence mobility 0.
  addComplexation(composition, "Zn", "L",
                  gdmComplexation({complexForm(0, -1, {1.5}, {20.0}), complexForm(1, -1, {2.5}, {0.0})}));
  // The ligand is passed first and the nucleus second, the reverse of the call above. The expected
  // description still puts M under Zn, so the order of the two must not matter.
  addComplexation(composition, "M", "Zn", gdmComplexation({complexForm(1, -2, {3.5}, {25.0})}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  // Each complex form is a nucleus charge followed by its ligand groups, and each group is a list
  // of ligands. For Zn(1), L and M sit in two groups of one ligand each, not in one group of two.
  return {composition,
          {{LIGAND, "L", -1, 0, {4.0}, {40.0, 0.0}},
           {LIGAND, "M", -2, -2, {}, {60.0}},
           {NUCLEUS,
            "Zn",
            0,
            1,
            {8.96},
            {0.0, 50.0},
            {{0, {{{"L", -1, {1.5}, {20.0}}}}}, {1, {{{"L", -1, {2.5}, {0.0}}}, {{"M", -2, {3.5}, {25.0}}}}}}}}};
}

/*! Cd(2) binding up to three Cl(-1): the complexes carry the charges +1, 0 and -1. */
ConversionCase threeLigandsBound()
{
  gdm::GDM composition(1);
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Cd", 2, 2, {}, {54.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}));
  // The mobilities follow the number of bound ligands: 30 for one (2-1=+1), 0 for two (2-2=0) and
  // 25 for three (2-3=-1).
  addComplexation(composition, "Cd", "Cl",
                  gdmComplexation({complexForm(2, -1, {-1.98, -0.62, 0.2}, {30.0, 0.0, 25.0})}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  // Here the nucleus comes first, because "Cd" sorts before "Cl"; the order depends on names, not
  // on the constituent type.
  return {composition,
          {{NUCLEUS, "Cd", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {-1.98, -0.62, 0.2}, {30.0, 0.0, 25.0}}}}}}},
           {LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}}}};
}

/*! Constituents without complexations, in byte order of their names; the viscosity coefficients travel along. */
ConversionCase noComplexations()
{
  gdm::GDM composition(1);
  // Inserted as acetate, Na, Cl but expected as Cl, Na, acetate: in byte order capitals precede
  // lower-case letters, so neither insertion order nor a case-insensitive sort would pass.
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "acetate", -1, 0, {4.76}, {42.4, 0.0}, 0.25));
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Na", 1, 1, {}, {51.9}, 1.5));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "Cl", -1, -1, {}, {79.1}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  // The empty braces before 1.5 and 0.25 fill the place of the complex forms, so that the last
  // value lands on the viscosity coefficient. Cl leaves it at the default on both sides.
  return {composition,
          {{LIGAND, "Cl", -1, -1, {}, {79.1}},
           {NUCLEUS, "Na", 1, 1, {}, {51.9}, {}, 1.5},
           {LIGAND, "acetate", -1, 0, {4.76}, {42.4, 0.0}, {}, 0.25}}};
}

/*! A stored complexation without forms gives the nucleus no complex form. */
ConversionCase emptyComplexation()
{
  gdm::GDM composition(1);
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Mg", 2, 2, {}, {55.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "Cl", -1, -1, {}, {79.1}));
  addComplexation(composition, "Mg", "Cl", gdmComplexation({}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  // Mg is expected without complex forms, yet sameInput still demands a list for it, since it is a
  // nucleus: the list must exist and be empty.
  return {composition, {{LIGAND, "Cl", -1, -1, {}, {79.1}}, {NUCLEUS, "Mg", 2, 2, {}, {55.0}}}};
}

/*!
 * Cu (1..2) binding A (-2..0) at (1,-1), (2,-1) and (2,-2), and B (-1) at (2,-1): per nucleus
 * charge one group per ligand and ligand charge, by ligand name and then ascending charge,
 * never two forms in one group.
 */
ConversionCase groupsByLigandAndCharge()
{
  gdm::GDM composition(1);
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Cu", 1, 2, {7.5}, {40.0, 55.0}));
  // B is inserted before A, and the forms of A are given from the highest charges down. The
  // expected groups run the other way, so the conversion has to sort and cannot pass on the order
  // it was given.
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "B", -1, -1, {}, {35.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "A", -2, 0, {3.0, 5.0}, {50.0, 30.0, 0.0}));
  addComplexation(composition, "Cu", "B", gdmComplexation({complexForm(2, -1, {1.0}, {15.0})}));
  addComplexation(composition, "Cu", "A",
                  gdmComplexation({complexForm(2, -2, {4.0}, {0.0}), complexForm(2, -1, {3.0}, {20.0}),
                                   complexForm(1, -1, {2.0}, {0.0})}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  // Cu(1) gets the single group A(-1). Cu(2) gets three: A(-2), A(-1) and B(-1), with A's two
  // charges kept apart although they belong to the same ligand.
  return {composition,
          {{LIGAND, "A", -2, 0, {3.0, 5.0}, {50.0, 30.0, 0.0}},
           {LIGAND, "B", -1, -1, {}, {35.0}},
           {NUCLEUS,
            "Cu",
            1,
            2,
            {7.5},
            {40.0, 55.0},
            {{1, {{{"A", -1, {2.0}, {0.0}}}}},
             {2, {{{"A", -2, {4.0}, {0.0}}}, {{"A", -1, {3.0}, {20.0}}}, {{"B", -1, {1.0}, {15.0}}}}}}}}};
}

/*! Charges at both ends of the 32-bit range; the complex's total charge is -1. */
ConversionCase extremeCharges()
{
  gdm::GDM composition(1);
  composition.insert(gdmConstituent(gdm::ConstituentType::NUCLEUS, "Top", INT32_HIGHEST, INT32_HIGHEST, {}, {10.0}));
  composition.insert(gdmConstituent(gdm::ConstituentType::LIGAND, "Bottom", INT32_LOWEST, INT32_LOWEST, {}, {10.0}));
  // 2147483647 + (-2147483648) = -1 fits into 32 bits. A second bound ligand would take the total
  // below the range, so the form has a single pB.
  addComplexation(composition, "Top", "Bottom",
                  gdmComplexation({complexForm(INT32_HIGHEST, INT32_LOWEST, {1.0}, {5.0})}));

  using QORVET::Tarvex::LIGAND;
  using QORVET::Tarvex::NUCLEUS;
  return {composition,
          {{LIGAND, "Bottom", INT32_LOWEST, INT32_LOWEST, {}, {10.0}},
           {NUCLEUS,
            "Top",
            INT32_HIGHEST,
            INT32_HIGHEST,
            {},
            {10.0},
            {{INT32_HIGHEST, {{{"Bottom", INT32_LOWEST, {1.0}, {5.0}}}}}}}}};
}

/*! Element-wise equality with the complexations, and complex forms for exactly the nuclei. */
bool sameInput(const InConstituentVec &converted, const InConstituentVec &expected)
{
  // Checked first, so that the loop can index both vectors with the same i.
  if (converted.size() != expected.size())
    return false;
  for (size_t i = 0; i < converted.size(); ++i) {
    const QORVET::Tarvex::InConstituent &element = converted.at(i);
    // The last argument makes the library compare the complexations too, not just the
    // constituents' own properties.
    if (!QORVET::Tarvex::compareInConstituents(element, expected.at(i), true))
      return false;
    // A nucleus must carry a complex form list even when it binds nothing, and a ligand must have
    // a null pointer there.
    if ((element.complexForms != nullptr) != (element.ctype == QORVET::Tarvex::NUCLEUS))
      return false;
  }
  return true;
}

/*! The expected input of groupsByLigandAndCharge with concentrations A 1.5, B 2.5 and Cu 3.5. */
ConversionCase concentratedCase()
{
  ConversionCase c = groupsByLigandAndCharge();
  // Three different values, so a concentration stored at another constituent's index is noticed.
  const std::map<std::string, double> concentrations{{"A", 1.5}, {"B", 2.5}, {"Cu", 3.5}};
  for (const auto &[name, value] : concentrations)
    c.composition.setConcentrations(c.composition.find(name), {value});
  return c;
}

/*! A chemical system made by the composition library, released on destruction. */
struct ComposedSystem {
  QORVET::Tarvex::ChemicalSystem system{};
  QORVET::Tarvex::CalculatedProperties properties{};
  // Has to stay below the two structs. Members are initialised in declaration order, and
  // makeComposition fills both structs while this one is initialised; declared first, it would
  // have its results overwritten by their empty initialisers.
  QORVET::RetCode result;

  explicit ComposedSystem(const InConstituentVec *input)
      : result(QORVET::Tarvex::makeComposition(system, properties, input))
  {
  }
  ~ComposedSystem()
  {
    QORVET::Tarvex::releaseCalculatedProperties(properties);
    QORVET::Tarvex::releaseChemicalSystem(system);
  }
  // A copy would hold the same pointers, and both destructors would release them.
  ComposedSystem(const ComposedSystem &) = delete;
  ComposedSystem &operator=(const ComposedSystem &) = delete;
};

/*! The concentrations concentratedCase gives, one per constituent at its analytical concentration index. */
bool holdsConcentrations(const QORVET::RealVec &vec, const QORVET::Tarvex::ConstituentVec &constituents)
{
  const std::map<std::string, double> expected{{"A", 1.5}, {"B", 2.5}, {"Cu", 3.5}};
  // With equal sizes and distinct values, matching every constituent below also means that no two
  // of them share an index.
  if (vec.size() != expected.size() || constituents.size() != expected.size())
    return false;
  for (size_t i = 0; i < constituents.size(); ++i) {
    const QORVET::Tarvex::Constituent &constituent = *constituents.at(i);
    // The library assigns each constituent its index, which need not equal its position i, so the
    // value is looked up through that index. Exact comparison is right, since the concentrations
    // are passed on and not calculated.
    if (vec.at(constituent.analyticalConcentrationIndex) != expected.at(constituent.name->c_str()))
      return false;
  }
  return true;
}

// Copies the library's vector into a standard one, which QCOMPARE and operator== can compare
// element by element.
std::vector<double> valuesOf(const QORVET::RealVec &vec)
{
  std::vector<double> values;
  for (size_t i = 0; i < vec.size(); ++i)
    values.push_back(vec.at(i));
  return values;
}

/*!
 * Runs \p convert with the first, second, ... allocation failing until a run no longer fails:
 * every run either raises std::bad_alloc or returns a result that \p isExpected accepts.
 */
template <typename Convert, typename IsExpected> void checkWholeOrNothing(Convert convert, IsExpected isExpected)
{
  using Handle = decltype(convert());
  // The first callable does one run and the second judges its outcome. Splitting them turns an
  // exception into plain data, a null handle with a flag, that can be checked after the run.
  const size_t failedRuns = failEachAllocationInTurn(
      [&]() -> std::pair<Handle, bool> {
        try {
          return {convert(), false};
        } catch (const std::bad_alloc &) {
          // Only std::bad_alloc is expected here; an exception of another type is not caught and
          // does not count as a proper failure.
          return {Handle(), true};
        }
      },
      [&](const std::pair<Handle, bool> &outcome, const bool failed) {
        const auto &[result, threw] = outcome;
        // A run in which no allocation failed has no excuse to throw.
        QVERIFY(failed || !threw);
        // A null handle must come with an exception and a valid one without. This rules out
        // signalling failure by quietly returning null.
        QVERIFY(threw == (result == nullptr));
        // Also reached when an allocation failed but the conversion still returned: the result
        // must then be complete, not cut short.
        if (result != nullptr)
          QVERIFY(isExpected(*result));
      });
  // Without at least one failed run the checks above would have tested nothing but ordinary
  // success.
  QVERIFY(failedRuns > 0);
}

} // namespace

// Lets the data rows carry a pointer to the function that builds the case, so the composition is
// only made when its row runs.
Q_DECLARE_METATYPE(CaseBuilder)

class LibraryInputTest : public QObject {
  Q_OBJECT

private slots:
  void emptyComposition();
  void inConstituentVec_data();
  void inConstituentVec();
  void maxCountFromPBs();
  void composedByLibrary();
  void concentrationsOfAnotherComposition();
  void realVec_data();
  void realVec();
  void wholeOrNothingWhenMemoryRunsOut();
};

void LibraryInputTest::emptyComposition()
{
  // The composition is a temporary that is gone after this statement. An empty one must still give
  // a valid handle to an empty vector, as null is not used to mean "nothing to convert".
  const InConstituentVecHandle input = makeInConstituentVec(gdm::GDM(1));
  QVERIFY(input != nullptr);
  QCOMPARE(input->size(), size_t(0));
}

void LibraryInputTest::inConstituentVec_data()
{
  QTest::addColumn<CaseBuilder>("build");

  QTest::newRow("nucleus with two ligands") << &twoLigands;
  QTest::newRow("three ligands bound") << &threeLigandsBound;
  QTest::newRow("no complexations") << &noComplexations;
  QTest::newRow("empty complexation") << &emptyComplexation;
  QTest::newRow("groups by ligand and charge") << &groupsByLigandAndCharge;
  QTest::newRow("extreme charges") << &extremeCharges;
}

void LibraryInputTest::inConstituentVec()
{
  QFETCH(CaseBuilder, build);

  const ConversionCase c = build();
  const InConstituentVecHandle converted = makeInConstituentVec(c.composition);
  const InputData expected = makeInput(c.expected);
  // Both sides are library structures: one converted from the composition, the other built from
  // the hand-written values, so the library's own comparison can be used.
  QVERIFY(sameInput(*converted, *expected));
}

void LibraryInputTest::maxCountFromPBs()
{
  const InConstituentVecHandle converted = makeInConstituentVec(threeLigandsBound().composition);
  // Cadmium is at index 0 because "Cd" sorts before "Cl".
  const QORVET::Tarvex::InConstituent &cadmium = converted->at(0);
  QCOMPARE(cadmium.complexForms->size(), size_t(1));
  // Cd has one charge and one ligand with one charge, so index 0 at each level reaches the only
  // entry there is.
  const QORVET::Tarvex::InLigandForm &chloride = cadmium.complexForms->at(0).ligandGroups->at(0).ligands->at(0);
  // The count must equal the number of pBs, three here, and not the number of complexations, which
  // is one.
  QCOMPARE(chloride.maxCount, 3u);
  QCOMPARE(chloride.pBs->size(), size_t(3));
}

void LibraryInputTest::composedByLibrary()
{
  const ConversionCase c = concentratedCase();
  const InConstituentVecHandle input = makeInConstituentVec(c.composition);
  const ComposedSystem composed(input.get());
  // Checked before the constituents are dereferenced, as they are only usable after a successful
  // composition.
  QCOMPARE(composed.result, QORVET::OK);

  const QORVET::Tarvex::ConstituentVec &constituents = *composed.system.constituents;
  // The temporary handle lives until the end of the full expression, so the vector it owns stays
  // valid throughout the check.
  QVERIFY(holdsConcentrations(*makeConcentrationsRealVec(c.composition, constituents), constituents));
}

void LibraryInputTest::concentrationsOfAnotherComposition()
{
  const ConversionCase c = concentratedCase();
  const InConstituentVecHandle input = makeInConstituentVec(c.composition);
  const ComposedSystem composed(input.get());
  QCOMPARE(composed.result, QORVET::OK);

  gdm::GDM other = c.composition;
  // The chemical system was composed with B still present, so looking up B's concentration in the
  // reduced copy must fail loudly instead of leaving a gap in the vector.
  other.erase(other.find("B"));
  QCOMPARE(thrownMessage<std::logic_error>([&] { makeConcentrationsRealVec(other, *composed.system.constituents); }),
           QStringLiteral("Chemical system holds a constituent that the composition does not"));
}

void LibraryInputTest::realVec_data()
{
  QTest::addColumn<QVector<double>>("values");

  // No values must still give a vector that can be dereferenced, with size zero.
  QTest::newRow("none") << QVector<double>{};
  QTest::newRow("one") << QVector<double>{1.5};
  // Negative, zero and very large values must pass unchanged; 1e300 would not survive a detour
  // through single precision.
  QTest::newRow("several") << QVector<double>{-1.0, 0.0, 1e300, 4.76};
}

void LibraryInputTest::realVec()
{
  QFETCH(QVector<double>, values);

  const RealVecHandle vec = toRealVec(stdVector(values));
  QCOMPARE(valuesOf(*vec), stdVector(values));
}

void LibraryInputTest::wholeOrNothingWhenMemoryRunsOut()
{
  const ConversionCase c = concentratedCase();
  // Built before the failing runs start, so the reference is complete whatever happens to the
  // conversion.
  const InputData expected = makeInput(c.expected);
  checkWholeOrNothing([&] { return makeInConstituentVec(c.composition); },
                      [&](const InConstituentVec &converted) { return sameInput(converted, *expected); });

  // Made again without failing allocations: the second check needs an intact chemical system and
  // exercises only the building of the concentration vector.
  const InConstituentVecHandle input = makeInConstituentVec(c.composition);
  const ComposedSystem composed(input.get());
  QCOMPARE(composed.result, QORVET::OK);
  const QORVET::Tarvex::ConstituentVec &constituents = *composed.system.constituents;
  checkWholeOrNothing([&] { return makeConcentrationsRealVec(c.composition, constituents); },
                      [&](const QORVET::RealVec &vec) { return holdsConcentrations(vec, constituents); });

  const std::vector<double> plain{1.0, 2.0, 3.0};
  checkWholeOrNothing([&] { return toRealVec(plain); },
                      [&](const QORVET::RealVec &vec) { return valuesOf(vec) == plain; });
}

// No application object is created; the conversions here are plain function calls that need no
// event loop.
QTEST_APPLESS_MAIN(LibraryInputTest)

#include "libraryinputtest.moc"
