/*
 * Checks a mutable map with string keys through all its ways of access: reading into a variable
 * with a status code, references to the stored value, and iterators. All of them must show one
 * shared stored value, so a write through a reference is visible everywhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <libQORVETShared/owned.h>

#include "internal/mutskmapimpl.h"

using namespace QORVET;

namespace {

using Map = Owned<MutSKMap<double>>;
using Iterator = Owned<SKMapIterator<double>>;

/*! A map of concentrations as the library makes it: every key with 0.0. */
Map makeConcentrationsMap(const std::vector<std::string> &keys)
{
  STLMap<double> map;
  for (const std::string &key : keys)
    map.emplace(key, 0.0);
  // The entries are moved into the implementation, and the returned Map owns it.
  return Map(new MutSKMapImpl<double>(std::move(map)));
}

std::vector<std::pair<std::string, double>> entriesFrom(SKMapIterator<double> *rawIterator)
{
  // Takes ownership of the raw iterator, so callers can pass begin() or end() directly.
  const Iterator it(rawIterator);
  std::vector<std::pair<std::string, double>> entries;
  for (; it->hasNext(); it->next())
    entries.emplace_back(it->key(), it->value());
  return entries;
}

} // namespace

TEST(MutSKMap, FreshMapHoldsZeroForEveryKey)
{
  Map map = makeConcentrationsMap({"Tris", "HEPES"});
  for (const char *key : {"Tris", "HEPES"}) {
    // Starts at a value the map does not hold, so 0.0 can only have come from at().
    double value = -1.0;
    EXPECT_EQ(map->at(value, key), OK);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(map->item(key), 0.0);
    EXPECT_EQ((*map)[key], 0.0);
    EXPECT_TRUE(map->contains(key));
  }
}

TEST(MutSKMap, WrittenValueIsSeenByEveryReader)
{
  Map map = makeConcentrationsMap({"Tris", "HEPES", "acetic acid"});
  double &tris = map->item("Tris");
  tris = 5.0;

  double value = 0.0;
  EXPECT_EQ(map->at(value, "Tris"), OK);
  EXPECT_EQ(value, 5.0);
  EXPECT_EQ((*map)["Tris"], 5.0);
  EXPECT_EQ(entriesFrom(map->begin()),
            (std::vector<std::pair<std::string, double>>{{"HEPES", 0.0}, {"Tris", 5.0}, {"acetic acid", 0.0}}));

  // The reference stays bound to the same value: writes through it are seen later too.
  tris = 7.5;
  EXPECT_EQ((*map)["Tris"], 7.5);
  // Equal addresses prove that both accessors refer to the stored value and not to copies.
  EXPECT_EQ(&map->item("Tris"), &(*map)["Tris"]);
}

TEST(MutSKMap, MissingKeyIsReportedAndChangesNothing)
{
  Map map = makeConcentrationsMap({"HEPES"});
  // A failed lookup must leave the caller's variable as it was.
  double value = 3.25;
  // Keys are matched exactly: letter case counts, and so does the trailing space below.
  EXPECT_EQ(map->at(value, "hepes"), E_NOT_FOUND);
  EXPECT_EQ(value, 3.25);
  EXPECT_FALSE(map->contains("hepes"));
  EXPECT_FALSE(map->contains("HEPES "));
}

TEST(MutSKMap, KeysIterateInByteOrderFromBeginAndEnd)
{
  // Upper-case letters sort before lower-case ones, whatever the order of making.
  Map map = makeConcentrationsMap({"acetic acid", "Tris", "HEPES"});
  const std::vector<std::pair<std::string, double>> expected{{"HEPES", 0.0}, {"Tris", 0.0}, {"acetic acid", 0.0}};
  EXPECT_EQ(entriesFrom(map->begin()), expected);
  // Unlike end() of a standard container, this iterator also walks all entries from the first key
  // on.
  EXPECT_EQ(entriesFrom(map->end()), expected);
}
