#ifndef ZLX_SKMAPITERATION_H
#define ZLX_SKMAPITERATION_H

#include <libQORVETShared/owned.h>
#include <libQORVETShared/skmap.h>

/*!
 * Calls \p visit(key, value) for every entry of \p map in key order. False, with nothing visited,
 * when the library cannot make an iterator.
 */
template <typename T, typename Visit> bool forEachEntry(const QORVET::SKMap<T> &map, Visit &&visit)
{
  const QORVET::Owned<QORVET::SKMapIterator<T>> it(map.begin());
  if (it == nullptr)
    return false;
  for (; it->hasNext(); it->next())
    visit(it->key(), it->value());
  return true;
}

#endif // ZLX_SKMAPITERATION_H
