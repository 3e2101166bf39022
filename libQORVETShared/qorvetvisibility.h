#ifndef QORVET_VISIBILITY_H
#define QORVET_VISIBILITY_H

// Interface classes and the container implementations compiled into several libraries keep
// their type information visible, so a run-time type check accepts an object that another
// library made. Their member functions stay hidden (-fvisibility-inlines-hidden).
#define QORVET_TYPE_VISIBLE __attribute__((visibility("default")))

#endif // QORVET_VISIBILITY_H
