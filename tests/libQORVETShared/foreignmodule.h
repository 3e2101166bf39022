#ifndef QORVET_TESTS_FOREIGNMODULE_H
#define QORVET_TESTS_FOREIGNMODULE_H

#include <initializer_list>

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/skmap.h>
#include <libQORVETShared/vec.h>

#define FOREIGN_MODULE_EXPORT __attribute__((visibility("default")))

/*! A growable real vector made with this module's own copy of the container code. */
FOREIGN_MODULE_EXPORT QORVET::RealVec *foreignGrowableRealVec(std::initializer_list<double> values);

/*! A real vector of an implementation no library of the system knows. */
FOREIGN_MODULE_EXPORT QORVET::RealVec *alienRealVec();

/*! A fixed string of an implementation no library of the system knows. */
FOREIGN_MODULE_EXPORT QORVET::FixedString *alienFixedString(const char *text);

/*! A map of its own with the keys of \p keys and the values 0, 1, ... */
FOREIGN_MODULE_EXPORT QORVET::SKMap<int> *foreignMap(std::initializer_list<const char *> keys);

#endif // QORVET_TESTS_FOREIGNMODULE_H
