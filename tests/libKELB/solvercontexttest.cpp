/*
 * Checks the tables that the context factories build from a chemical system: the numbering of
 * forms, the links between complexes, the squared charges and the constant part of the Jacobian. A
 * helper struct owns a composition together with the double-precision context made from it, and
 * the tests compare that context with values worked out by hand. Other tests alter or zero the
 * record and expect the exported factories to refuse it without touching the out pointer. The last
 * two watch the precision of MPFR numbers, both the caller's default and that of the stored
 * values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <libKELB/qorvetkelb.h>
#include <libQORVETShared/owned.h>

#include "createsolvercontextinternal.h"
#include "kelbsystems.h"
#include "numericprecisionsetter.h"
#include "solvercontextimpl.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

using Context = SolverContextImpl<double>;

// Owns a composition and the context built from it. The context is declared last, so it is
// destroyed before the composition. A test must assert result before it calls impl(), which
// dereferences ctx unchecked and casts it to the type that the double factory makes.
struct BuiltContext {
  explicit BuiltContext(const std::vector<ConstituentValues> &constituents) : composition(constituents)
  {
    // gtest's ASSERT macros cannot be used in a constructor, so a failed build is only recorded
    // here and construction goes on.
    EXPECT_EQ(composition.buildResult, OK);
    SolverContext *raw = nullptr;
    result = createSolverContextInternal<double>(raw, composition.system);
    ctx.reset(raw);
  }
  const Context &impl() const { return static_cast<const Context &>(*ctx); }

  Composition composition;
  RetCode result;
  Owned<SolverContext> ctx;
};

std::string ionicFormName(const Composition &composition, const size_t idx)
{
  return composition.system.ionicForms->at(idx)->name->c_str();
}

// A ligand whose charge -1 form binds to M(0) up to twice: ML of charge -1 and ML2 of charge -2.
std::vector<ConstituentValues> metalWithChargedLigand()
{
  return {{NUCLEUS, "M", 0, 1, {6.0}, {0.0, 30.0}, {{0, {{{"L", -1, {-1.5, -1.0}, {20.0, 25.0}}}}}}},
          {LIGAND, "L", -1, 0, {4.0}, {40.0, 0.0}}};
}

} // namespace

TEST(SolverContext, PureWater)
{
  const BuiltContext built({});
  ASSERT_EQ(built.result, OK);
  const Context &ctx = built.impl();
  EXPECT_EQ(ctx.concentrationCount(), 2u);
  EXPECT_EQ(ctx.analyticalConcentrationCount(), 0u);
  EXPECT_TRUE(ctx.allForms().empty() && ctx.allLigands().empty() && ctx.allLigandIFs().empty() &&
              ctx.complexNuclei().empty());
  // Entry z holds the square of charge z. H+ and OH- need charges up to 1, which gives the two
  // entries 0 and 1.
  EXPECT_EQ(ctx.chargesSquared(), (std::vector<int32_t>{0, 1}));
  SolverMatrix<double> expected(2, 2);
  expected << -1, -1, 0, 0;
  EXPECT_EQ(ctx.preJacobian(), expected);
}

// The solver writes its variable i into ionic concentration i, so both numberings must agree.
TEST(SolverContext, VariablesFollowTheChemicalSystem)
{
  std::vector<ConstituentValues> constituents = metalWithChargedLigand();
  constituents.push_back(phosphoricAcid());
  constituents.push_back({LIGAND, "X", -2, 0, {9.0, 5.0}, {50.0, 40.0, 0.0}});
  const BuiltContext built(constituents);
  ASSERT_EQ(built.result, OK);
  const Context &ctx = built.impl();

  ASSERT_EQ(ctx.concentrationCount(), built.composition.system.ionicForms->size());
  // H+ and OH- take the ionic concentrations 0 and 1, so form p of the nuclei sits at 2 + p.
  for (size_t p = 0; p < ctx.allForms().size(); ++p)
    EXPECT_EQ(ctx.allForms()[p]->name, ionicFormName(built.composition, 2 + p));
  for (size_t i = 0; i < ctx.allLigandIFs().size(); ++i) {
    EXPECT_EQ(ctx.allLigandIFs()[i]->index, i);
    EXPECT_EQ(ctx.allLigandIFs()[i]->name, ionicFormName(built.composition, ctx.LGBlockOffset() + i));
  }

  // X is the second ligand, so its forms are numbered after the two of L: X(-2) gets 2 and X(0)
  // gets 4.
  const auto &x = *ctx.allLigands()[1];
  ASSERT_EQ(x.ionicForms.size(), 3u);
  EXPECT_EQ(x.ionicForms[0]->name, "X(-2)");
  EXPECT_EQ(x.ionicForms[2]->name, "X(0)");
  EXPECT_EQ(x.ionicForms[2]->index, x.ionicForms[0]->index + 2);

  const auto &phosphoric = *ctx.complexNuclei()[1];
  ASSERT_EQ(phosphoric.forms.size(), 4u);
  for (const auto &chargeForms : phosphoric.forms)
    EXPECT_EQ(chargeForms.size(), 1u);
  // The pKa values run from the lowest charge upwards: 12.32 joins charges -3 and -2, and 2.16
  // joins -1 and 0.
  EXPECT_EQ(phosphoric.pKas, (std::vector<double>{12.32, 7.21, 2.16}));
}

TEST(SolverContext, ComplexesLinkToAncestorAndLigandForm)
{
  const BuiltContext built(metalWithChargedLigand());
  ASSERT_EQ(built.result, OK);
  const Context &ctx = built.impl();

  const auto &metal = *ctx.complexNuclei()[0];
  ASSERT_EQ(metal.forms.size(), 2u);
  // Forms are grouped by the charge of the nucleus itself, not by their total charge. Group 0
  // holds M(0), ML and ML2 although their total charges are 0, -1 and -2; group 1 holds M(1).
  ASSERT_EQ(metal.forms[0].size(), 3u);
  ASSERT_EQ(metal.forms[1].size(), 1u);
  const Form<double> &ml = *metal.forms[0][1];
  const Form<double> &ml2 = *metal.forms[0][2];
  const LigandIonicForm<double> &lMinus = *ctx.allLigandIFs()[0];
  ASSERT_EQ(lMinus.name, "L(-1)");

  EXPECT_EQ(ml.ancestorIdx, 0u);
  EXPECT_EQ(ml.ancestorGlobalIdx, 0u);
  EXPECT_EQ(ml.myIdx, 1u);
  EXPECT_EQ(ml.ligandIFIdx, 0u);
  EXPECT_EQ(ml.pB, -1.5);
  ASSERT_EQ(ml.ligandsContained.size(), 1u);
  EXPECT_EQ(ml.ligandsContained[0].count, 1u);
  EXPECT_EQ(ml.ligandsContained[0].lIF, &lMinus);

  EXPECT_EQ(ml2.ancestorIdx, 1u);
  // The ancestor is the complex with one ligand less, so ML2 points to ML and not to the bare
  // M(0).
  EXPECT_EQ(ml2.ancestorGlobalIdx, ml.myIdx);
  EXPECT_EQ(ml2.totalCharge, -2);
  ASSERT_EQ(ml2.ligandsContained.size(), 1u);
  // Two bound copies of the same ligand form make one record with count 2, not two records.
  EXPECT_EQ(ml2.ligandsContained[0].count, 2u);
  EXPECT_EQ(ml2.ligandsContained[0].lIF, &lMinus);

  // A bare form has neither ancestor nor constant, so its index and pB mean nothing unless
  // isComplex() is true.
  const Form<double> &plain = *metal.forms[1][0];
  EXPECT_FALSE(plain.isComplex());
  EXPECT_EQ(plain.ancestorGlobalIdx, NO_INDEX);
  EXPECT_TRUE(std::isnan(plain.pB));

  // A complex of charge -2 raises the largest charge above every constituent's range.
  EXPECT_EQ(ctx.chargesSquared(), (std::vector<int32_t>{0, 1, 4}));
}

// Variables: 0 H+, 1 OH-, 2 M(0), 3 ML, 4 ML2, 5 M(1), 6 L(-1), 7 L(0).
TEST(SolverContext, ConstantJacobianEntries)
{
  const BuiltContext built(metalWithChargedLigand());
  ASSERT_EQ(built.result, OK);
  // The logarithm of a mass-action law is a sum, so a row holds 1 for the product and -1 for each
  // partner, whatever the concentrations are. The whole matrix is compared, so rows 1, 2 and 6 are
  // also required to stay zero.
  SolverMatrix<double> expected = SolverMatrix<double>::Zero(8, 8);
  expected(0, 0) = expected(0, 1) = -1;                         // water
  expected(3, 3) = 1, expected(3, 2) = expected(3, 6) = -1;     // ML = M(0) + L(-1)
  expected(4, 4) = 1, expected(4, 3) = expected(4, 6) = -1;     // ML2 = ML + L(-1)
  expected(5, 5) = 1, expected(5, 2) = expected(5, 0) = -1;     // M(1) = M(0) + H+
  expected(7, 7) = 1, expected(7, 6) = expected(7, 0) = -1;     // L(0) = L(-1) + H+
  EXPECT_EQ(built.impl().preJacobian(), expected);
}

// A complex of two different ligand forms has no complexation constant of its own.
TEST(SolverContext, RefusesComplexWithoutConstant)
{
  Composition composition({{NUCLEUS, "N", 3, 3, {}, {30.0},
                            {{3, {{{"A", -1, {1.0}, {20.0}}, {"B", -1, {1.0}, {20.0}}}}}}},
                           {LIGAND, "A", -1, -1, {}, {30.0}},
                           {LIGAND, "B", -1, -1, {}, {30.0}}});
  ASSERT_EQ(composition.buildResult, OK);

  // A marker that is never dereferenced. Starting from nullptr would not show whether a refusing
  // factory had cleared the pointer.
  auto *const untouched = reinterpret_cast<SolverContext *>(0x1);
  SolverContext *ctx = untouched;
  EXPECT_EQ(createSolverContext(ctx, composition.system), E_MISSING_PB);
  EXPECT_EQ(ctx, untouched);
  EXPECT_EQ(createSolverContextHighPrecision(ctx, composition.system), E_MISSING_PB);
  EXPECT_EQ(ctx, untouched);
}

// A complex whose ligand form is not in the system, and the order of the two refusals.
TEST(SolverContext, RefusesBrokenComplexLinks)
{
  Composition composition(metalWithChargedLigand());
  ASSERT_EQ(composition.buildResult, OK);
  IonicForm &ml = *(*composition.system.ionicForms)[3];
  ASSERT_STREQ(ml.name->c_str(), "M(0)L(-1)");
  // L has only the charges -1 and 0, so no ligand form matches this complex any more.
  ml.ligandCharge = -7;

  SolverContext *ctx = nullptr;
  EXPECT_EQ(createSolverContext(ctx, composition.system), E_INVALID_COMPOSITION);
  // The record now has both faults, the unknown ligand charge and the missing constant. The
  // missing constant is the one reported.
  ml.pB = std::nan("");
  EXPECT_EQ(createSolverContext(ctx, composition.system), E_MISSING_PB);
  EXPECT_EQ(ctx, nullptr);
}

// The zeroed record that a failed makeComposition leaves behind.
TEST(SolverContext, RefusesEmptyRecord)
{
  const Tarvex::ChemicalSystem zeroed{};
  SolverContext *ctx = nullptr;
  EXPECT_EQ(createSolverContext(ctx, zeroed), E_INVALID_ARGUMENT);
  EXPECT_EQ(createSolverContextHighPrecision(ctx, zeroed), E_INVALID_ARGUMENT);
  EXPECT_EQ(ctx, nullptr);
}

// The context tabulates z^2 as 32-bit integers: 46340^2 = 2147395600 is the last square that
// fits. A record with a larger charge, which makeComposition never makes, is refused before
// any record is built (a range up to INT32_MAX would otherwise make 2^31 forms).
TEST(SolverContext, RefusesChargesBeyondTheTableOfSquares)
{
  const BuiltContext largest({{NUCLEUS, "X", 46339, 46340, {5.0}, {20.0, 30.0}}});
  ASSERT_EQ(largest.result, OK);
  // One entry for each charge from 0 to 46340. The next square, 46341^2 = 2147488281, would pass
  // INT32_MAX = 2147483647.
  EXPECT_EQ(largest.impl().chargesSquared().size(), 46341u);
  EXPECT_EQ(largest.impl().chargesSquared().back(), 2147395600);

  Composition composition({{NUCLEUS, "X", 46339, 46340, {5.0}, {20.0, 30.0}}});
  ASSERT_EQ(composition.buildResult, OK);
  Tarvex::Constituent &x = *(*composition.system.constituents)[0];
  IonicForm &top = *(*composition.system.ionicForms)[3];
  // The first two rows alter a single form and the last two only the constituent's range, so
  // checking either place alone would let some rows through.
  const struct {
    const char *what;
    std::function<void()> alter;
  } table[] = {
      {"a form of charge 46341", [&] { top.totalCharge = 46341; }},
      {"a form of charge INT32_MIN", [&] { top.totalCharge = INT32_MIN; }},
      {"charges up to INT32_MAX", [&] { x.chargeHigh = INT32_MAX; }},
      {"charges down from INT32_MIN", [&] { x.chargeLow = INT32_MIN; }},
  };
  for (const auto &row : table) {
    // Each row changes one number in the shared composition. Restoring it afterwards keeps an
    // earlier row's charge from causing a later row's refusal.
    const Tarvex::Constituent savedX = x;
    const IonicForm savedTop = top;
    row.alter();
    SolverContext *ctx = nullptr;
    EXPECT_EQ(createSolverContext(ctx, composition.system), E_INVALID_ARGUMENT) << row.what;
    EXPECT_EQ(createSolverContextHighPrecision(ctx, composition.system), E_INVALID_ARGUMENT) << row.what;
    EXPECT_EQ(ctx, nullptr) << row.what;
    x = savedX;
    top = savedTop;
  }
}

TEST(SolverContext, HighPrecisionKeepsTheCallersPrecision)
{
  Composition good(metalWithChargedLigand());
  ASSERT_EQ(good.buildResult, OK);
  const Tarvex::ChemicalSystem zeroed{};
  const mpfr_prec_t saved = MPReal::get_default_prec();

  for (const mpfr_prec_t callerPrecision : {mpfr_prec_t(53), mpfr_prec_t(100), mpfr_prec_t(665)}) {
    MPReal::set_default_prec(callerPrecision);
    SolverContext *ctx = nullptr;
    // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the
    // thread's default precision.
    EXPECT_EQ(createSolverContextHighPrecision(ctx, good.system), OK);
    EXPECT_EQ(MPReal::get_default_prec(), callerPrecision);
    if (ctx != nullptr)
      ctx->destroy();
    EXPECT_EQ(createSolverContextHighPrecision(ctx, zeroed), E_INVALID_ARGUMENT);
    EXPECT_EQ(MPReal::get_default_prec(), callerPrecision);
  }
  MPReal::set_default_prec(saved);
}

// The context's numbers are made at the precision in force, 665 bits inside the factory.
TEST(SolverContext, HighPrecisionNumbers)
{
  Composition composition(metalWithChargedLigand());
  ASSERT_EQ(composition.buildResult, OK);
  SolverContext *raw = nullptr;
  {
    // The scope ends the raised precision before the checks. An MPFR number carries its own
    // precision, so the stored values must still report 665 bits.
    const NumericPrecisionSetter<MPReal> precision;
    ASSERT_EQ(createSolverContextInternal<MPReal>(raw, composition.system), OK);
  }
  const Owned<SolverContext> ctx(raw);
  const auto &impl = static_cast<const SolverContextImpl<MPReal> &>(*ctx);
  EXPECT_EQ(impl.complexNuclei()[0]->pKas[0].getPrecision(), NumericPrecisionSetter<MPReal>::BITS_OF_PREC);
  EXPECT_EQ(impl.preJacobian()(0, 0).getPrecision(), NumericPrecisionSetter<MPReal>::BITS_OF_PREC);
  // -1.5 is exact in binary, so it compares equal at any of the precisions involved.
  EXPECT_EQ(impl.allForms()[1]->pB, MPReal(-1.5));
}
