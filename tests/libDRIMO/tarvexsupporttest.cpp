/*
 * Composes one small chemical system and checks that the helpers which build its concentration
 * vector and its calculated properties take their sizes from that system and start every checked
 * value at zero.
 */
#include <gtest/gtest.h>

#include "inputbuilder.h"
#include "internal/tarvexsupport.h"

using namespace QORVET::DRIMO;
using QORVET::Owned;
using QORVET::RealVec;
namespace Tarvex = QORVET::Tarvex;
using testing_support::makeInput;

namespace {

/*! Acetic acid and sodium: two constituents, H+, OH- and three forms of their own. */
ChemicalSystemPtr makeSodiumAcetate()
{
  // One pKa separates the charges -1 and 0, hence two forms; sodium has the single charge 1. With
  // H+ and OH- that makes the 5 forms expected below.
  const auto input = makeInput({
    {Tarvex::NUCLEUS, "acetic acid", -1, 0, {4.76}, {42.4, 0.0}},
    {Tarvex::NUCLEUS, "Na", 1, 1, {}, {51.9}},
  });
  ChemicalSystemPtr chemSystem(new Tarvex::ChemicalSystem{});
  Tarvex::CalculatedProperties calcProps{};
  // ASSERT_* needs a function that returns void, so a failure is only recorded here, and the tests
  // check a pointer of the system before they go on.
  EXPECT_EQ(Tarvex::makeComposition(*chemSystem, calcProps, input.get()), QORVET::OK);
  Tarvex::releaseCalculatedProperties(calcProps);
  return chemSystem;
}

} // namespace

TEST(TarvexSupport, AnalyticalConcentrationsStartAtZeroForEveryConstituent)
{
  const ChemicalSystemPtr chemSystem = makeSodiumAcetate();
  ASSERT_NE(chemSystem->constituents, nullptr);

  const Owned<RealVec> concentrations = makeAnalyticalConcentrationsVec(chemSystem);
  ASSERT_EQ(concentrations->size(), 2u);
  EXPECT_EQ(concentrations->at(0), 0.0);
  EXPECT_EQ(concentrations->at(1), 0.0);
}

TEST(TarvexSupport, CalculatedPropertiesAreSetUpForTheSystem)
{
  const ChemicalSystemPtr chemSystem = makeSodiumAcetate();
  ASSERT_NE(chemSystem->ionicForms, nullptr);

  const CalculatedPropertiesPtr calcProps = makeCalculatedProperties(*chemSystem);
  ASSERT_EQ(calcProps->ionicConcentrations->size(), 5u);
  ASSERT_EQ(calcProps->ionicMobilities->size(), 5u);
  ASSERT_EQ(calcProps->effectiveMobilities->size(), 2u);
  for (size_t idx = 0; idx < 5; idx++)
    EXPECT_EQ(calcProps->ionicConcentrations->at(idx), 0.0);
  EXPECT_EQ(calcProps->ionicStrength, 0.0);
  EXPECT_EQ(calcProps->conductivity, 0.0);
}
