#ifndef ZLX_TESTS_REPORTREADER_H
#define ZLX_TESTS_REPORTREADER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QVector>

/*! One frame line of a crash report: "<index> <module> 0x<16 hex> <symbol> (0x<hex>) ". */
struct ReportFrame {
  int index = -1;
  QByteArray module;
  quint64 programCounter = 0;
  QByteArray symbol;
};

/*! A crash report with a backtrace, taken apart; error says what does not have the expected shape. */
struct BacktraceReport {
  QByteArray header; //!< the first line, with its line break
  QVector<ReportFrame> frames;
  QList<QByteArray> moduleLines;
  QByteArray error;

  static BacktraceReport parse(const QByteArray &text);
  /*! The module line of that name (the file after the last "/"), or empty. */
  QByteArray moduleLine(const QByteArray &name) const;
};

/*! A minidump file taken apart into its sections; error says what does not have the expected shape. */
struct MiniDumpFile {
  QMap<QByteArray, QByteArray> sections;
  QByteArray error;

  static MiniDumpFile read(const QString &path);
  /*! The 32-bit number at that index of the "CRSH" section. */
  quint32 crashField(int index) const;
  /*! A general register of the "REGS" section (REG_RIP, REG_RSP, ...). */
  quint64 reg(int index) const;
};

#endif // ZLX_TESTS_REPORTREADER_H
