/*
 * Checks that the correction flags start out empty, can be set independently in one value, and are
 * read back separately.
 */
#include <gtest/gtest.h>

#include <libQORVETShared/nonidealitycorrections.h>

using namespace QORVET;

TEST(NonidealityCorrections, FlagsCombineAsBits)
{
  NonidealityCorrections corrections = defaultNonidealityCorrections();
  EXPECT_EQ(corrections, 0u);

  nonidealityCorrectionSet(corrections, CORR_VISCOSITY);
  nonidealityCorrectionSet(corrections, CORR_DEBYE_HUCKEL);
  // Setting a flag twice must change nothing. With flags of 1 and 4 the result stays 5, where
  // addition would give 6 or 9.
  nonidealityCorrectionSet(corrections, CORR_DEBYE_HUCKEL);
  EXPECT_EQ(corrections, 5u);
  EXPECT_TRUE(nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL));
  EXPECT_TRUE(nonidealityCorrectionIsSet(corrections, CORR_VISCOSITY));
  EXPECT_FALSE(nonidealityCorrectionIsSet(corrections, CORR_ONSAGER_FUOSS));
}
