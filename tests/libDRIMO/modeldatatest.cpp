/*
 * Checks the derivatives of every ionic form's concentration with respect to each constituent's
 * total concentration. Two packs are built from one system, one with the charged forms alone and
 * one with the uncharged forms too, then both are bound and differentiated together. The results
 * are held against reference numbers, against charge and mass balance, and against each other. The
 * last two tests call the derivative step directly and check the exception and the output vectors
 * when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/calculationexception.h"
#include "calculator/modeldata.h"
#include "calculatorsystems.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using QORVET::NonidealityCorrections;
using QORVET::Owned;
using QORVET::RealVec;

namespace {

/*! Units of the constituent at \p position that one particle of \p form carries. */
int32_t unitsOf(const CalculatorIonicForm &form, const size_t position)
{
  // A form that does not list the constituent yields 0 and so drops out of that constituent's mass
  // balance.
  for (const auto &ligand : form.ligands) {
    if (ligand.constituentPosition == position)
      return ligand.count;
  }
  return 0;
}

/*! Both packs of one system, bound and differentiated by prepareModelData. */
struct ModelData {
  // The deltas of a pack are indexed by the globalIFIdx of that pack's own forms. The same form
  // can have different indices in the two packs, so charged deltas go only with charged forms.
  CalculatorSystemPack charged;
  CalculatorSystemPack all;
  std::vector<DeltaPack> deltasCharged;
  std::vector<DeltaPack> deltasAll;
  SolutionProperties fullProperties;
};

void prepare(ModelData &data, const TestSystem &system, const IsAnalytePredicate &isAnalyte,
             const RealVec &concentrationsBGE, const RealVec &concentrationsSample,
             const NonidealityCorrections corrections)
{
  // The last argument decides whether uncharged forms are included: for acetic acid, false gives
  // A-, H3O+ and OH-, and true adds HA. Both packs must exist before prepareModelData, which binds
  // them and fills the two delta vectors.
  data.charged = makeSystemPack(system.chemSystem, system.calcProps, isAnalyte, false);
  data.all = makeSystemPack(system.chemSystem, system.calcProps, isAnalyte, true);
  prepareModelData(data.charged, data.all, data.deltasCharged, data.deltasAll, concentrationsBGE,
                   concentrationsSample, data.fullProperties, corrections);
}

} // namespace

TEST(ModelData, WeakAcidDeltas)
{
  // Reference derivatives of 10 mmol/L acetic acid (pKa 4.76, pKw 14), differentiated in
  // 60-digit arithmetic from the mass, charge and water balances.
  const TestSystem system = makeTestSystem({aceticAcidRounded()});
  // The same vector serves as BGE and sample, since this test looks only at the BGE and its
  // derivatives.
  const Owned<RealVec> acid = concentrations(system, {10.0});
  ModelData data;

  prepare(data, system, analytes({}), *acid, *acid, 0);

  // Index 0 holds H3O+ in mmol/L, so 3 - log10(c) gives the pH: about 0.4083 mmol/L has the
  // logarithm -0.389, hence 3.389.
  EXPECT_NEAR(3.0 - std::log10(data.fullProperties.ionicConcentrations.at(0)), 3.389052, 1e-6);
  EXPECT_NEAR(data.fullProperties.conductivity, 0.01594989, 1e-8);
  EXPECT_EQ(data.fullProperties.bufferCapacity, -1.0);

  ASSERT_EQ(data.deltasCharged.size(), 1u);
  ASSERT_EQ(data.deltasAll.size(), 1u);
  const Eigen::RowVectorXd &charged = data.deltasCharged[0].deltas; // A-, H3O+, OH-
  const Eigen::RowVectorXd &all = data.deltasAll[0].deltas;         // A-, HA, H3O+, OH-
  ASSERT_EQ(charged.size(), 3);
  ASSERT_EQ(all.size(), 4);
  // The numbers satisfy both balances. Charge: the change of A- equals that of H3O+ minus that of
  // OH-, 0.0208389422727 + 0.0000000012502 = 0.0208389435229. Mass: A- and HA together change by
  // 0.0208389435229 + 0.9791610564771 = 1.
  EXPECT_NEAR(charged(0), 0.0208389435229, 1e-12);
  EXPECT_NEAR(charged(1), 0.0208389422727, 1e-12);
  // OH- falls as H3O+ rises, because their product is fixed by pKw. The value is about seven
  // orders of magnitude below the others, so it needs a much tighter absolute tolerance to be
  // tested at all.
  EXPECT_NEAR(charged(2), -1.25019783e-9, 1e-16);
  EXPECT_NEAR(all(1), 0.9791610564771, 1e-12);
  // In the full list HA sits at index 1, which moves H3O+ and OH- up by one. The values must agree
  // exactly, not just within a tolerance.
  EXPECT_EQ(all(0), charged(0));
  EXPECT_EQ(all(2), charged(1));
  EXPECT_EQ(all(3), charged(2));
  EXPECT_NEAR(data.deltasCharged[0].conductivityDelta, 8.141131427e-4, 1e-13);
  // Uncharged forms carry no current, so adding HA to the list must not alter the change in
  // conductivity.
  EXPECT_EQ(data.deltasAll[0].conductivityDelta, data.deltasCharged[0].conductivityDelta);
  EXPECT_EQ(data.deltasCharged[0].perturbedConstituent, system.chemSystem->constituents->at(0));
}

TEST(ModelData, DeltasKeepChargeAndMassBalance)
{
  // A buffer with a complexing ligand and an analyte that binds it.
  const TestSystem system = makeTestSystem({aceticAcidRounded(), sodium(), zinc(), chlorideWithAcidForm()});
  // System order: acetic acid, Na, Zn, Cl; the analyte Zn sits at a tiny concentration in the BGE.
  const Owned<RealVec> bge = concentrations(system, {20.0, 10.0, 1e-13, 5.0});
  const Owned<RealVec> sample = concentrations(system, {20.0, 10.0, 0.1, 5.0});

  // Multiplying by 1u turns the enumerator into an unsigned number, so that both items of the
  // braced list have one type, as the loop needs.
  for (const NonidealityCorrections corrections : {0u, 1u * QORVET::CORR_DEBYE_HUCKEL}) {
    SCOPED_TRACE(corrections);
    ModelData data;
    prepare(data, system, analytes({"Zn"}), *bge, *sample, corrections);
    const size_t count = data.all.constituents.size();
    ASSERT_EQ(data.deltasCharged.size(), count);
    ASSERT_EQ(data.deltasAll.size(), count);

    for (size_t perturbed = 0; perturbed < count; perturbed++) {
      const DeltaPack &charged = data.deltasCharged[perturbed];
      const DeltaPack &all = data.deltasAll[perturbed];
      const std::string name = data.all.constituents[perturbed].name;
      // Entry n of both delta vectors must belong to constituent n; the loops below use one index
      // for both.
      ASSERT_EQ(charged.perturbedConstituent, data.charged.constituents[perturbed].constituent) << name;
      ASSERT_EQ(all.perturbedConstituent, charged.perturbedConstituent) << name;
      ASSERT_EQ(charged.deltas.size(), static_cast<Eigen::Index>(data.charged.ionicForms.size()));
      ASSERT_EQ(all.deltas.size(), static_cast<Eigen::Index>(data.all.ionicForms.size()));
      EXPECT_EQ(all.conductivityDelta, charged.conductivityDelta) << name;

      // Electroneutrality: sum z * dc/dc(X) = 0 over either list.
      for (const auto *pack : {&data.charged, &data.all}) {
        // Picks the deltas that match the pack, because globalIFIdx of a form is valid only within
        // its own pack.
        const DeltaPack &deltas = pack == &data.charged ? charged : all;
        double chargeChange = 0.0;
        for (const auto *form : pack->ionicForms)
          chargeChange += form->totalCharge * deltas.deltas(form->globalIFIdx);
        EXPECT_NEAR(chargeChange, 0.0, 1e-10) << name;
      }

      // Mass balance: every constituent's total changes by 1 for X and by 0 for the others.
      for (size_t constituent = 0; constituent < count; constituent++) {
        // Only the full pack can be used here: uncharged forms such as undissociated acetic acid
        // hold part of the total, and the charged list would come out short of 1.
        double totalChange = 0.0;
        for (const auto *form : data.all.ionicForms)
          totalChange += unitsOf(*form, constituent) * all.deltas(form->globalIFIdx);
        EXPECT_NEAR(totalChange, constituent == perturbed ? 1.0 : 0.0, 1e-10)
          << name << " perturbed, balance of " << data.all.constituents[constituent].name;
      }

      // The charged list holds the same derivatives for the forms both packs have.
      for (const auto *form : data.charged.ionicForms)
        EXPECT_EQ(charged.deltas(form->globalIFIdx), all.deltas(findForm(data.all, form->name)->globalIFIdx))
          << name << ", " << form->name;
    }
  }
}

TEST(ModelData, AnalyteFormsAreBoundEmptyButKeepTheirDeltas)
{
  // Zn is the analyte. It is given a trace of 1e-13 in the BGE, so that the solved system contains
  // it while the bound packs are expected to show none.
  const TestSystem system = makeTestSystem({aceticAcidRounded(), sodium(), zinc(), chlorideWithAcidForm()});
  const Owned<RealVec> bge = concentrations(system, {20.0, 10.0, 1e-13, 5.0});
  const Owned<RealVec> sample = concentrations(system, {20.0, 10.0, 0.1, 5.0});
  ModelData data;

  prepare(data, system, analytes({"Zn"}), *bge, *sample, 0);

  // Follows the order in which the constituents were passed to makeTestSystem; the next check
  // guards that assumption.
  const size_t zinc = 2;
  ASSERT_EQ(data.all.constituents[zinc].name, "Zn");
  // The trace amount is replaced by an exact zero when the pack is bound, whereas the analyte's
  // sample concentration and the BGE concentration of acetic acid are kept as given.
  EXPECT_EQ(data.all.constituents[zinc].concentrationBGE, 0.0);
  EXPECT_EQ(data.all.constituents[zinc].concentrationSample, 0.1);
  EXPECT_EQ(data.all.constituents[0].concentrationBGE, 20.0);

  // Although the bound concentrations are zero, the derivatives are not: they tell how Zn would
  // spread over its forms if some were added, which the model needs for an analyte.
  const DeltaPack &zincDeltas = data.deltasAll[zinc];
  for (const auto *form : data.all.constituents[zinc].ionicForms) {
    EXPECT_EQ(form->concentration, 0.0) << form->name;
    EXPECT_NE(form->mobility, -1.0) << form->name;
  }
  // Zn stays Zn(2) around pH 4.7; a trace of it goes into its chloride complex.
  EXPECT_GT(zincDeltas.deltas(findForm(data.all, "Zn(2)")->globalIFIdx), 0.9);
  EXPECT_GT(zincDeltas.deltas(findForm(data.all, "Zn(2)Cl(-1)")->globalIFIdx), 0.0);

  // The packs are bound from the solution of the full system at the BGE composition.
  const CalculatorIonicForm &sodiumIon = *findForm(data.all, "Na(1)");
  // An exact comparison, since the pack has to hold the very number found in the solved properties
  // at the form's own index.
  EXPECT_EQ(sodiumIon.concentration, data.fullProperties.ionicConcentrations.at(sodiumIon.ionicConcentrationIndex));
  EXPECT_EQ(findForm(data.all, "H3O+")->concentration, data.fullProperties.ionicConcentrations.at(0));
}

TEST(ModelData, DerivatorThatCannotBePreparedFailsTheCall)
{
  // A nucleus of charge 3 that lists ligands A and B together in one group. This is the input for
  // which the derivator context is expected to be refused with E_MISSING_PB.
  const testing_support::ConstituentValues nucleus{
    QORVET::Tarvex::NUCLEUS, "N", 3, 3, {}, {30.0}, {{3, {{{"A", -1, {1.0}, {20.0}}, {"B", -1, {1.0}, {20.0}}}}}}};
  const TestSystem system = makeTestSystem(
    {nucleus, {QORVET::Tarvex::LIGAND, "A", -1, -1, {}, {30.0}}, {QORVET::Tarvex::LIGAND, "B", -1, -1, {}, {30.0}}});
  const Owned<RealVec> values = concentrations(system, {1.0, 1.0, 2.0});
  const CalculatorSystemPack charged = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), false);
  const CalculatorSystemPack all = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), true);
  std::vector<DeltaPack> deltasCharged;
  std::vector<DeltaPack> deltasAll;

  try {
    // Called without prepareModelData, so the only failure under test is that of making the
    // derivator context.
    precalculateConcentrationDeltas(charged, all, deltasCharged, deltasAll, *values, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CalculationException &ex) {
    // The core library's own code appears in the message, while errorCode() gives the general code
    // for a core library failure.
    EXPECT_STREQ(ex.what(), "Cannot make derivator context: E_MISSING_PB");
    EXPECT_EQ(ex.errorCode(), E_UNKW_CORELIBS_ERROR);
  }
  // No partly filled output may remain after the exception, for either pack.
  EXPECT_TRUE(deltasCharged.empty());
  EXPECT_TRUE(deltasAll.empty());
}

TEST(ModelData, FailingTaskFailsTheCallWithItsStep)
{
  // Two constituents against three: the packs come from the smaller system and the concentration
  // vector from the larger one.
  const TestSystem system = makeTestSystem({aceticAcidRounded(), sodium()});
  const TestSystem larger = makeTestSystem({aceticAcidRounded(), sodium(), chlorideWithAcidForm()});
  // Concentrations of another system: every derivative task is refused.
  const Owned<RealVec> foreign = concentrations(larger, {10.0, 5.0, 1.0});
  const CalculatorSystemPack charged = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), false);
  const CalculatorSystemPack all = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), true);
  std::vector<DeltaPack> deltasCharged;
  std::vector<DeltaPack> deltasAll;

  try {
    precalculateConcentrationDeltas(charged, all, deltasCharged, deltasAll, *foreign, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CalculationException &ex) {
    // Unlike a failed derivator context, a failed task reports the step in its message and passes
    // on the specific error code.
    EXPECT_STREQ(ex.what(), "Cannot calculate concentration derivatives for M2");
    EXPECT_EQ(ex.errorCode(), E_INVALID_ARGUMENT);
  }
  EXPECT_TRUE(deltasCharged.empty());
}
