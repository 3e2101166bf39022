/*
 * Covers the strings made by createFixedString: that they copy their text, count bytes, compare by
 * content, and accept null. One test brings in a string class from another module to check
 * comparison across implementations.
 */
#include <gtest/gtest.h>

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/owned.h>

#include "foreignmodule.h"

using namespace QORVET;

using OwnedString = Owned<FixedString>;

TEST(FixedString, CopiesTextAndCountsBytes)
{
  char buffer[] = "acetic acid";
  const OwnedString s(createFixedString(buffer));
  // Changing the source after construction shows whether the string holds its own copy.
  buffer[0] = 'X';
  EXPECT_STREQ(s->c_str(), "acetic acid");
  EXPECT_EQ(s->length(), 11u);

  // These two bytes encode a single UTF-8 character, so a length of 2 proves that bytes are
  // counted.
  const OwnedString utf8(createFixedString("\xce\xbc"));
  EXPECT_EQ(utf8->length(), 2u);
}

TEST(FixedString, EqualityIsByteWiseAndCaseSensitive)
{
  const OwnedString empty1(createFixedString(""));
  const OwnedString empty2(createFixedString(""));
  const OwnedString abc(createFixedString("abc"));
  const OwnedString abc2(createFixedString("abc"));
  const OwnedString abd(createFixedString("abd"));
  const OwnedString upper(createFixedString("ABC"));
  const OwnedString prefix(createFixedString("ab"));

  EXPECT_EQ(empty1->length(), 0u);
  EXPECT_TRUE(*empty1 == *empty2);
  EXPECT_TRUE(*abc == *abc2);
  EXPECT_FALSE(*abc != *abc2);
  EXPECT_TRUE(*abc != *abd);
  EXPECT_TRUE(*abc != *upper);
  EXPECT_TRUE(*abc != *prefix);
}

TEST(FixedString, OtherImplementationIsNeverEqual)
{
  const OwnedString abc(createFixedString("abc"));
  const OwnedString alien(alienFixedString("abc"));
  // The library's string is on the left, so its operators decide, and they must refuse despite
  // equal text.
  EXPECT_FALSE(*abc == *alien);
  EXPECT_TRUE(*abc != *alien);
}

TEST(FixedString, NullTextGivesEmptyString)
{
  const OwnedString s(createFixedString(nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length(), 0u);
}
