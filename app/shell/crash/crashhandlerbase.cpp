/*
 * Holds what crash handlers share: the minidump path and the finalizer.
 */
#include "crashhandlerbase.h"

#include <utility>

CrashHandlerBase::CrashHandlerBase(std::string miniDumpPath) : m_miniDumpPath(std::move(miniDumpPath)) {}

CrashHandlerBase::~CrashHandlerBase() = default;

void CrashHandlerBase::proceedToKill() {}

void CrashHandlerBase::waitForKill() {}

const std::string &CrashHandlerBase::miniDumpPath() const { return m_miniDumpPath; }

// Atomic because the handler's own thread may read the pointer while another sets it.
void CrashHandlerBase::setFinalizer(CrashHandlerFinalizerRoot *finalizer) { m_finalizer.store(finalizer); }

CrashHandlerFinalizerRoot *CrashHandlerBase::finalizer() const { return m_finalizer.load(); }
