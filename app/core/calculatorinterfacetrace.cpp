// The model's tracepoints and its trace log.

#include "calculatorinterface.h"

#include <libDRIMO/drimo.h>

#include <QFile>
#include <QTextStream>

#include "modelhandles.h"

namespace DRIMO = QORVET::DRIMO;

namespace {

// Success needs both flushes: the first moves the text from the stream into the file object, the
// second passes the file's buffer on. A write that fails late is therefore still reported.
bool writeText(const QString &path, const QString &text)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  stream << text;
  stream.flush();
  return stream.status() == QTextStream::Ok && file.flush();
}

} // namespace

std::vector<CalculatorInterface::TracepointInfo> CalculatorInterface::tracepointInformation()
{
  std::vector<TracepointInfo> tracepoints;
  const TracepointListHandle list(DRIMO::tracepointInfo());
  if (list == nullptr)
    return tracepoints;
  for (size_t i = 0; i < list->size(); ++i) {
    const DRIMO::TracepointInfo &info = list->at(i);
    // A tracepoint without a description is kept, with an empty text, so its id still reaches the
    // caller.
    const QString description = info.description != nullptr ? QString::fromUtf8(info.description->c_str()) : QString();
    tracepoints.push_back({info.id, description});
  }
  return tracepoints;
}

bool CalculatorInterface::writeTrace(const QString &path)
{
  if (path.isEmpty())
    return true;

  // Read without emptying, so that a file that cannot be written does not cost the log.
  QString text;
  {
    const TextHandle log(DRIMO::trace(true));
    if (log == nullptr)
      return false;
    text = QString::fromUtf8(log->c_str());
  }
  if (!writeText(path, text))
    return false;

  // Called only for its effect on the log; the handle takes the returned text so that it is not
  // left without an owner.
  const TextHandle emptied(DRIMO::trace(false));
  return true;
}
