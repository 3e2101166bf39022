#ifndef ZLX_MODELHANDLES_H
#define ZLX_MODELHANDLES_H

// Sole owners of the objects that the migration model hands out, each freed through the model.

#include <libDRIMO/drimo.h>
#include <libQORVETShared/owned.h>

#include <memory>

struct CZESystemDeleter {
  void operator()(const QORVET::DRIMO::CZESystem *system) const noexcept { QORVET::DRIMO::releaseCZESystem(system); }
};

using CZESystemHandle = std::unique_ptr<QORVET::DRIMO::CZESystem, CZESystemDeleter>;

/*! Analytical concentrations (mmol/L) by constituent name, for one evaluation. */
using ConcentrationsMapHandle = QORVET::Owned<QORVET::MutSKMap<double>>;

using ElectrophoregramHandle = QORVET::Owned<QORVET::Vec<QORVET::DRIMO::EFGPair>>;

using EnvelopesHandle = QORVET::Owned<QORVET::Vec<QORVET::DRIMO::REigenzoneEnvelope>>;

using TextHandle = QORVET::Owned<QORVET::FixedString>;

/*! The tracepoint list: each description is the receiver's too. */
struct TracepointListDeleter {
  void operator()(const QORVET::Vec<QORVET::DRIMO::TracepointInfo> *list) const noexcept
  {
    if (list == nullptr)
      return;
    for (size_t i = 0; i < list->size(); ++i) {
      if (list->at(i).description != nullptr)
        list->at(i).description->destroy();
    }
    list->destroy();
  }
};

using TracepointListHandle = std::unique_ptr<QORVET::Vec<QORVET::DRIMO::TracepointInfo>, TracepointListDeleter>;

#endif // ZLX_MODELHANDLES_H
