/*
 * Tests lookup, key order and iterator movement of SKMap. Most maps come from foreignMap, which
 * numbers the keys in the order given, so a value tells where its key stood in the list and not
 * where it sorts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/owned.h>

#include "foreignmodule.h"

using namespace QORVET;

namespace {

using Map = Owned<SKMap<int>>;
using Iterator = Owned<SKMapIterator<int>>;

std::vector<std::string> keysInOrder(const SKMap<int> &map)
{
  std::vector<std::string> keys;
  // hasNext() tells whether the iterator stands on an entry, so the key is read before moving on;
  // calling next() first would lose the first key.
  const Iterator it(map.begin());
  for (; it->hasNext(); it->next())
    keys.emplace_back(it->key());
  return keys;
}

} // namespace

TEST(SKMap, EmptyMap)
{
  const Map map(createSKMap<int>());
  const Iterator it(map->begin());
  EXPECT_FALSE(it->hasNext());
  EXPECT_EQ(it->key(), nullptr);

  int item = 42;
  EXPECT_EQ(map->at(item, "anything"), E_NOT_FOUND);
  // A failed lookup must leave the caller's variable as it was.
  EXPECT_EQ(item, 42);
  EXPECT_FALSE(map->contains(""));
}

TEST(SKMap, KeysAreOrderedByBytes)
{
  // Upper case before lower case, a prefix before its extensions, multi-byte UTF-8 after ASCII.
  const Map map(foreignMap({"b", "\xce\xbc", "B", "a", "A", "ab", "z"}));
  // The byte 0xCE is negative as a signed char, so a signed comparison would wrongly put the last
  // key first.
  EXPECT_EQ(keysInOrder(*map), (std::vector<std::string>{"A", "B", "a", "ab", "b", "z", "\xce\xbc"}));

  int item = -1;
  EXPECT_EQ(map->at(item, "a"), OK);
  EXPECT_EQ(item, 3);
  EXPECT_TRUE(map->contains("A"));
  EXPECT_FALSE(map->contains("Ab"));
  EXPECT_EQ((*map)["\xce\xbc"], 1);
}

TEST(SKMap, IteratorDistancesAndMoves)
{
  const Map map(foreignMap({"B", "a", "A"}));
  const Iterator first(map->begin());
  const Iterator end(map->end());

  // end() is made like begin(), on the first entry.
  EXPECT_EQ(first->distance(end.get()), 0);
  EXPECT_STREQ(end->key(), "A");

  end->fastForward();
  // The sorted keys are A, B, a, so fastForward() goes three steps from A, past the last entry,
  // and prev() returns to a.
  EXPECT_EQ(first->distance(end.get()), 3);
  EXPECT_FALSE(end->hasNext());
  end->prev();
  EXPECT_STREQ(end->key(), "a");
  EXPECT_EQ(first->distance(nullptr), -1);

  const Iterator it(map->begin());
  it->advance(2)->advance(-2);
  EXPECT_STREQ(it->key(), "A");
  ++*it;
  // The second key in order is B, which was listed first and therefore holds 0.
  EXPECT_EQ(it->value(), 0);
  EXPECT_EQ(first->distance(it.get()), 1);
  --*it;
  it->fastForward()->rewind();
  EXPECT_STREQ(it->key(), "A");
}
