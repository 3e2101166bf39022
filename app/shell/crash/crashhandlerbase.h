#ifndef ZLX_CRASHHANDLERBASE_H
#define ZLX_CRASHHANDLERBASE_H

#include <atomic>
#include <string>

class CrashHandlerFinalizerRoot;

/*! A process-wide crash handler: it reports a crash of any thread and hands the report to its
 *  finalizer. */
class CrashHandlerBase {
public:
  /*! miniDumpPath: where the first crash's minidump is written (relative to the working directory). */
  explicit CrashHandlerBase(std::string miniDumpPath);
  virtual ~CrashHandlerBase();
  CrashHandlerBase(const CrashHandlerBase &) = delete;
  CrashHandlerBase &operator=(const CrashHandlerBase &) = delete;

  /*! The text of the last report. */
  virtual const std::string &crashInfo() const = 0;
  virtual bool install() = 0;
  /*! Whether the last crash happened on the thread that made the handler (the GUI thread). */
  virtual bool mainThreadCrashed() const = 0;
  /*! Lets a finalizer that waits in waitForKill() go on. */
  virtual void proceedToKill();
  virtual void uninstall() = 0;
  /*! Blocks until proceedToKill(). */
  virtual void waitForKill();

  const std::string &miniDumpPath() const;
  /*! The finalizer is not owned; null means reports are only kept. */
  void setFinalizer(CrashHandlerFinalizerRoot *finalizer);

protected:
  CrashHandlerFinalizerRoot *finalizer() const;

private:
  const std::string m_miniDumpPath;
  std::atomic<CrashHandlerFinalizerRoot *> m_finalizer{nullptr};
};

#endif // ZLX_CRASHHANDLERBASE_H
