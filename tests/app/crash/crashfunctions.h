#ifndef ZLX_TESTS_CRASHFUNCTIONS_H
#define ZLX_TESTS_CRASHFUNCTIONS_H

/*! Functions that crash in the ways the crash handler reports. They are exported (the executable is
 *  linked with -rdynamic) and kept out of inlining and cloning, so that a backtrace names them
 *  exactly as declared here. */

/*! A private page that may not be touched at all. */
volatile char *protectedPage();
/*! A shared mapping of an empty file: touching it raises SIGBUS. */
volatile char *pageBeyondEndOfFile();

void writeToProtectedPage(volatile char *page);
void touchBeyondEndOfFile(volatile char *page);
int divideByZero(volatile int divisor);
void executeIllegalInstruction();
void throwUncaught();
/*! Writes to the page after depth nested calls of itself. */
int recurseThenCrash(int depth, volatile char *page);
/*! Writes to the page from a function that is not in the dynamic symbol table. */
void writeThroughHiddenFunction(volatile char *page);

/*! A base class whose constructor calls its pure virtual function. Declared here, where the
 *  compiler cannot see every derived class and resolve the call itself. */
struct PureBase {
  PureBase();
  virtual ~PureBase() = default;
  virtual void pure() = 0;
};

struct PureDerived : PureBase {
  void pure() override {}
};

#endif // ZLX_TESTS_CRASHFUNCTIONS_H
