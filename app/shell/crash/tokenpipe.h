#ifndef ZLX_TOKENPIPE_H
#define ZLX_TOKENPIPE_H

/*! A pipe that carries one-byte tokens between threads.
 *
 * It stands in for a counting semaphore where a signal handler takes part: read() and write()
 * are async-signal-safe, a token put before anyone waits is kept, and a waiter blocks without
 * a lock that the interrupted thread might hold.
 */
class TokenPipe {
public:
  TokenPipe() = default;
  ~TokenPipe();
  TokenPipe(const TokenPipe &) = delete;
  TokenPipe &operator=(const TokenPipe &) = delete;

  /*! Creates the pipe (close-on-exec); false when the system refuses. */
  bool open();
  void close();

  /*! Leaves both ends open for a thread that may still block on them, and forgets them. */
  void abandon();

  /*! Puts one token; async-signal-safe. */
  void put() const;
  /*! Blocks until a token arrives and takes it; false when the pipe is closed or broken.
   *  Async-signal-safe. */
  bool take() const;

private:
  int m_readEnd = -1;
  int m_writeEnd = -1;
};

#endif // ZLX_TOKENPIPE_H
