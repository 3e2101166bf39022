#ifndef ZLX_CALCULATORWORKER_H
#define ZLX_CALCULATORWORKER_H

#include <QObject>
#include <QString>

class CalculatorInterface;

/*!
 * Runs one calculation of a CalculatorInterface, meant for a thread of its own (started ->
 * process). Its outcome and message are read once the thread has ended:
 *
 * | outcome | meaning                                              | errorMessage        |
 * |---------|------------------------------------------------------|---------------------|
 * | 0       | the calculation failed                               | why                 |
 * | 1       | only the BGE properties are available                | the model's text    |
 * | 2       | all results are available, some eigenzones not valid | the model's text    |
 * | 3       | complete                                             | empty               |
 */
class CalculatorWorker : public QObject {
  Q_OBJECT

public:
  CalculatorWorker(CalculatorInterface &calculator, const bool correctForDebyeHuckel, const bool correctForOnsagerFuoss,
                   const bool correctForViscosity);

  int outcome() const noexcept { return m_outcome; }
  const QString &errorMessage() const noexcept { return m_errorMessage; }

public slots:
  /*! Calculates, records the outcome and emits finished, once, whatever happened. */
  void process();

signals:
  void finished(CalculatorWorker *me);

private:
  void fail(const int outcome, const char *message);

  CalculatorInterface *m_calculator;
  const bool m_correctForDebyeHuckel;
  const bool m_correctForOnsagerFuoss;
  const bool m_correctForViscosity;
  int m_outcome;
  QString m_errorMessage;
};

#endif // ZLX_CALCULATORWORKER_H
