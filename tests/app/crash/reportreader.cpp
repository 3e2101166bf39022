/*
 * Takes crash report texts and minidump files apart so that tests can check single values.
 * BacktraceReport::parse reads the header line, the fenced frames and the module list, while
 * MiniDumpFile::read walks the sections behind the file header and stores them by tag for
 * crashField and reg. Both readers stop at the first thing out of shape and return what they have
 * so far with error set, so error should be looked at before the values.
 */
#include "reportreader.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

namespace {

const QByteArray FENCE = "```";
const QByteArray MODULES_HEADING = "\n\nList of linked Modules:\n";

// Reads in the byte order of the machine; memcpy is used because the offset need not be aligned
// for T. A number that does not fit wholly into the bytes comes back as 0.
template <typename T> T numberAt(const QByteArray &bytes, int offset)
{
  T value = 0;
  if (offset >= 0 && offset + static_cast<int>(sizeof value) <= bytes.size())
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
  return value;
}

} // namespace

BacktraceReport BacktraceReport::parse(const QByteArray &text)
{
  BacktraceReport report;
  const int headerEnd = text.indexOf('\n');
  report.header = text.left(headerEnd + 1);
  // With the header "Crash\n" headerEnd is 5, the fence takes 6 to 8 and its line break 9, so the
  // frames start at 10.
  const int framesStart = headerEnd + 1 + FENCE.size() + 1;
  const int modulesStart = text.indexOf(MODULES_HEADING);
  if (text.mid(headerEnd + 1, FENCE.size() + 1) != FENCE + "\n" || modulesStart < 0 || !text.endsWith(FENCE)) {
    report.error = "no fenced backtrace with a module list";
    return report;
  }
  // The address stands twice in a line, as in "0 libfoo.so 0x0000000000001234 main (0x00001234) ",
  // and the blank at the end is required.
  static const QRegularExpression frameLine(R"(^(\d+) (\S+) 0x([0-9a-f]{16}) (.+) \(0x([0-9a-f]{8,})\) $)");
  // The + 1 takes in the first line break of the modules heading, so the last frame line ends like
  // the others; the empty pieces from split are skipped.
  for (const QByteArray &line : text.mid(framesStart, modulesStart + 1 - framesStart).split('\n')) {
    if (line.isEmpty())
      continue;
    const QRegularExpressionMatch match = frameLine.match(QString::fromUtf8(line));
    // Compared as numbers, since the two addresses may be padded to different widths.
    if (!match.hasMatch() || match.captured(3).toULongLong(nullptr, 16) != match.captured(5).toULongLong(nullptr, 16)) {
      report.error = "bad frame line: " + line;
      return report;
    }
    report.frames.append({match.captured(1).toInt(), match.captured(2).toUtf8(),
                          match.captured(3).toULongLong(nullptr, 16), match.captured(4).toUtf8()});
    // The frame is already appended, so its place is size - 1: a first frame numbered 1 is
    // compared with 0 and fails.
    if (report.frames.last().index != report.frames.size() - 1) {
      report.error = "frames not numbered from 0: " + line;
      return report;
    }
  }
  static const QRegularExpression moduleLine(R"(^\S+ 0x[0-9a-f]{16} \S.*$)");
  const int modulesEnd = text.size() - FENCE.size();
  const int listStart = modulesStart + MODULES_HEADING.size();
  for (const QByteArray &line : text.mid(listStart, modulesEnd - listStart).split('\n')) {
    if (line.isEmpty())
      continue;
    if (!moduleLine.match(QString::fromUtf8(line)).hasMatch()) {
      report.error = "bad module line: " + line;
      return report;
    }
    report.moduleLines.append(line);
  }
  return report;
}

QByteArray BacktraceReport::moduleLine(const QByteArray &name) const
{
  for (const QByteArray &line : moduleLines) {
    // The added blank makes the whole name match, so "libfoo" does not find "libfoo.so".
    if (line.startsWith(name + " "))
      return line;
  }
  return {};
}

MiniDumpFile MiniDumpFile::read(const QString &path)
{
  MiniDumpFile dump;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    dump.error = "cannot open";
    return dump;
  }
  const QByteArray bytes = file.readAll();
  if (!bytes.startsWith(QByteArray("ZLXDUMP\x01", 8))) {
    dump.error = "no minidump header";
    return dump;
  }
  int offset = 8;
  // A section is a 4-byte tag, an 8-byte size and the data. One at offset 8 with 16 bytes of data
  // has its size at 12, its data at 20, and the next section at 36.
  while (offset < bytes.size()) {
    const quint64 size = numberAt<quint64>(bytes, offset + 4);
    // Also catches a section header cut short: its size may read as 0, but offset + 12 still lies
    // past the end.
    if (offset + 12 + size > static_cast<quint64>(bytes.size())) {
      dump.error = "section runs past the end";
      return dump;
    }
    // A later section with the same tag replaces the earlier one.
    dump.sections.insert(bytes.mid(offset, 4), bytes.mid(offset + 12, static_cast<int>(size)));
    offset += 12 + static_cast<int>(size);
  }
  return dump;
}

// A missing section yields empty bytes and so 0, as does an index past its end.
quint32 MiniDumpFile::crashField(int index) const { return numberAt<quint32>(sections.value("CRSH"), index * 4); }

quint64 MiniDumpFile::reg(int index) const { return numberAt<quint64>(sections.value("REGS"), index * 8); }
