/*
 * Checks that releaseResults() frees the objects hanging off a Results record, clears the pointers
 * to them and leaves alone a map of another implementation. The helpers build a record whose names
 * are CountedName objects, which add one to g_livingNames when made and take one off in destroy().
 * A test compares the counter before and after the release, so a leaked name leaves it above zero
 * and a repeated release pushes it below. ForeignComposition merely notes whether somebody
 * destroyed it.
 */
#include <gtest/gtest.h>

#include <string>

#include <libDRIMO/czeresults.h>
#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/containers/vecimpl.h>

using namespace QORVET::DRIMO;
using QORVET::createSKMap;
using QORVET::FixedString;
using QORVET::SKMap;
using QORVET::SKMapIterator;
using QORVET::Vec;
using QORVET::VecImpl;

namespace {

int g_livingNames = 0;

/*! A name that counts how many of its kind are alive, so a missed or repeated release shows. */
class CountedName : public FixedString {
public:
  explicit CountedName(std::string text) : m_text(std::move(text)) { g_livingNames++; }

  const char *c_str() const noexcept override { return m_text.c_str(); }
  void destroy() const noexcept override
  {
    // The counter goes down first, because no member may be touched once the object has deleted
    // itself.
    g_livingNames--;
    delete this;
  }
  size_t length() const noexcept override { return m_text.size(); }
  bool operator==(const FixedString &other) const noexcept override { return m_text == other.c_str(); }
  bool operator!=(const FixedString &other) const noexcept override { return !(*this == other); }

private:
  // Private, so a name can neither live on the stack nor be deleted directly. destroy() is the one
  // way out, which keeps the counter right.
  ~CountedName() noexcept override = default;
  std::string m_text;
};

FixedString *name(const char *text)
{
  return new CountedName(text);
}

template <typename T>
VecImpl<T> *vecOf(std::initializer_list<T> elements)
{
  return new VecImpl<T>(std::vector<T>(elements));
}

/*! Acetic acid with its two forms, and a zinc complex of two different ligands. */
SKMap<RConstituent> *composition()
{
  auto *acetateForms = createSKMap<RForm>();
  acetateForms->STL().emplace("acetic acid(-1)", RForm{-1, 1.0, vecOf<RIon>({{name("acetic acid"), -1, 1}})});
  acetateForms->STL().emplace("acetic acid(0)", RForm{0, 2.0, vecOf<RIon>({{name("acetic acid"), 0, 1}})});

  auto *zincForms = createSKMap<RForm>();
  zincForms->STL().emplace(
    "Zn(2)Cl(-1)Gly(-1)",
    RForm{0, 0.5, vecOf<RIon>({{name("Zn"), 0, 1}, {name("Gly"), -1, 1}, {name("Cl"), -1, 1}})});

  // One call makes seven counted names: two in the acetic acid forms, three in the zinc complex
  // and one per constituent. The map keys are not CountedName objects and do not count.
  auto *map = createSKMap<RConstituent>();
  map->STL().emplace("acetic acid", RConstituent{name("acetic acid"), 3.0, -1.7, acetateForms});
  map->STL().emplace("Zn", RConstituent{name("Zn"), 0.5, 0.0, zincForms});
  return map;
}

/*! A record as a complete evaluation leaves it: BGE, two zones and one analyte. */
Results completeResults()
{
  Results results{};
  results.BGEProperties = {4.76, 0.0159, 1.84, 4.1e-4, composition()};
  // Each zone gets a composition of its own, since a map shared by two zones would be released
  // through both.
  results.eigenzones = vecOf<REigenzone>({
    {EigenzoneType::SYSTEM, 0.0, 0.0, 0.0, {0.0, 0.0, 0.0, 0.0, composition()}, true, false},
    {EigenzoneType::ANALYTE, -20.0, 1.0, 0.1, {5.0, 0.02, -1.0, 4e-4, composition()}, false, true},
  });
  results.analytesDissociation = vecOf<RDissociatedConstituent>({
    {name("Zn"), 0.0, vecOf<RDissociationRatio>({{name("Zn(2)"), 0.25}, {name("Zn(2)Cl(-1)"), 0.75}})},
  });
  results.isBGEValid = true;
  return results;
}

/*! A composition map of some other implementation: only its maker may free it. */
class ForeignComposition : public SKMap<RConstituent> {
public:
  QORVET::RetCode at(RConstituent &, const char *) const noexcept override { return QORVET::E_NOT_FOUND; }
  SKMapIterator<RConstituent> *begin() const noexcept override { return nullptr; }
  bool contains(const char *) const noexcept override { return false; }
  // Only sets a flag, as the test keeps the object on its stack. The method is const, hence the
  // mutable member.
  void destroy() const noexcept override { destroyed = true; }
  SKMapIterator<RConstituent> *end() const noexcept override { return nullptr; }
  const RConstituent &operator[](const char *) const noexcept override { return m_none; }

  mutable bool destroyed = false;

private:
  RConstituent m_none{};
};

class ReleaseResultsTest : public ::testing::Test {
protected:
  // A test that failed earlier may have left names alive, and they must not upset the counts of
  // the next one.
  void SetUp() override { g_livingNames = 0; }
};

} // namespace

TEST_F(ReleaseResultsTest, FreesTheWholeTreeAndForgetsIt)
{
  Results results = completeResults();
  // Three compositions (BGE and two zones) of 7 names each, plus the analyte's name and its two
  // ratio names: 21 + 3 = 24. Checking this first proves that the later zero comes from the
  // release.
  ASSERT_EQ(g_livingNames, 3 * 7 + 3);

  releaseResults(results);

  EXPECT_EQ(g_livingNames, 0);
  EXPECT_EQ(results.BGEProperties.composition, nullptr);
  EXPECT_EQ(results.eigenzones, nullptr);
  EXPECT_EQ(results.analytesDissociation, nullptr);
  // The numbers are no resources and stay as they were.
  EXPECT_EQ(results.BGEProperties.pH, 4.76);
  EXPECT_EQ(results.BGEProperties.bufferCapacity, 1.84);
  EXPECT_TRUE(results.isBGEValid);

  releaseResults(results); // a second release finds nothing left
  EXPECT_EQ(g_livingNames, 0);
}

TEST_F(ReleaseResultsTest, EmptyRecordIsLeftAlone)
{
  Results results{};
  releaseResults(results);
  EXPECT_EQ(results.BGEProperties.composition, nullptr);
  EXPECT_EQ(results.eigenzones, nullptr);
  EXPECT_EQ(results.analytesDissociation, nullptr);
}

TEST_F(ReleaseResultsTest, ForeignMemberIsLeftToItsMaker)
{
  Results results{};
  ForeignComposition foreign;
  results.BGEProperties.composition = &foreign;
  // The vector is a VecImpl and is freed, while the foreign map inside its zone has to survive.
  // The BGE points at the same map, so one flag covers both paths.
  results.eigenzones = vecOf<REigenzone>({{EigenzoneType::ANALYTE, 1.0, 0.0, 0.0, {0, 0, 0, 0, &foreign}, false, true}});

  releaseResults(results);

  EXPECT_FALSE(foreign.destroyed);
  EXPECT_EQ(results.BGEProperties.composition, &foreign);
  EXPECT_EQ(results.eigenzones, nullptr);
}
