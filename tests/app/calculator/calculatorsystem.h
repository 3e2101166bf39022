#ifndef ZLX_TESTS_CALCULATORSYSTEM_H
#define ZLX_TESTS_CALCULATORSYSTEM_H

// The calculation as the program runs it: both compositions with their proxies, the result
// models, a CalculatorInterface over them, and calculations run by a CalculatorWorker on a
// thread of its own, wired as the main window wires it.
//
// The system of the tests (values derived in reference_values.py): BGE acetic acid 20 mmol/L
// and sodium 10 mmol/L, the sample adds potassium 0.1 mmol/L. And a BGE whose complexing
// constituents give the model complex eigenmobilities.

#include <libDRIMO/drimo.h>

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QThread>

#include <string>
#include <vector>

#include "backgroundgdmproxy.h"
#include "calculatorinterface.h"
#include "calculatorworker.h"
#include "gdm.h"
#include "gdmcomplexation.h"
#include "resultsmodels.h"
#include "samplegdmproxy.h"

namespace testing_support {

inline gdm::Constituent constituent(const std::string &name, const int32_t low, const int32_t high,
                                    std::vector<double> pKas, std::vector<double> mobilities,
                                    const double viscosityCoefficient = 0.0)
{
  return gdm::Constituent(gdm::ConstituentType::NUCLEUS, name,
                          gdm::PhysicalProperties(gdm::ChargeInterval(low, high), std::move(pKas),
                                                  std::move(mobilities), viscosityCoefficient));
}

inline gdm::Constituent aceticAcid(const double viscosityCoefficient = 0.0)
{
  return constituent("acetic acid", -1, 0, {4.76}, {42.4, 0.0}, viscosityCoefficient);
}
inline gdm::Constituent sodium() { return constituent("sodium", 1, 1, {}, {51.9}); }
inline gdm::Constituent potassium() { return constituent("potassium", 1, 1, {}, {76.2}); }

/*! What one calculation on the worker thread left behind. */
struct WorkerRun {
  int outcome = -1;
  QString errorMessage;
  int finishedCount = 0;
  bool processRanOnWorkerThread = false;
};

/*!
 * Runs one calculation as the main window does: the worker moved to a new thread whose started
 * signal runs process, finished quits the thread and ends the waiting event loop (the progress
 * dialog's), then the thread is waited for and the outcome read.
 */
inline WorkerRun runOnWorkerThread(CalculatorInterface &calculator, const bool debyeHuckel = false,
                                   const bool onsagerFuoss = false, const bool viscosity = false)
{
  WorkerRun run;
  CalculatorWorker worker(calculator, debyeHuckel, onsagerFuoss, viscosity);
  QThread thread;
  worker.moveToThread(&thread);
  QObject::connect(&thread, &QThread::started, &worker, &CalculatorWorker::process);
  QObject::connect(&worker, &CalculatorWorker::finished, &thread, &QThread::quit);
  // Runs where finished is emitted, that is where process runs.
  QObject::connect(
      &worker, &CalculatorWorker::finished, &worker,
      [&run, &thread, &worker](CalculatorWorker *me) {
        ++run.finishedCount;
        run.processRanOnWorkerThread = QThread::currentThread() == &thread && me == &worker;
      },
      Qt::DirectConnection);
  QEventLoop progress;
  QObject::connect(&worker, &CalculatorWorker::finished, &progress, &QEventLoop::quit, Qt::QueuedConnection);

  thread.start();
  progress.exec();
  thread.wait();
  run.outcome = worker.outcome();
  run.errorMessage = worker.errorMessage();
  return run;
}

/*! The compositions, proxies and result models of the Gearbox with a calculator over them. */
class CalculatorSystem {
public:
  CalculatorSystem()
      : m_background(1), m_sample(1),
        m_backgroundProxy(m_background, m_sample, QORVET::DRIMO::minimumSafeConcentration()),
        m_sampleProxy(m_sample, 10.0 * QORVET::DRIMO::minimumSafeConcentration()),
        m_calculator(m_background, m_sample, m_models)
  {
  }

  /*! BGE acetic acid 20 and sodium 10 mmol/L, the same in the sample. */
  void addBackground()
  {
    addBackground(aceticAcid(), 20.0);
    addBackground(sodium(), 10.0);
  }

  void addBackground(const gdm::Constituent &constituent, const double concentration)
  {
    m_backgroundProxy.insert(constituent);
    m_backgroundProxy.setConcentrations(constituent.name(), {concentration, concentration});
  }

  void addAnalyte(const gdm::Constituent &constituent, const double concentration)
  {
    m_sampleProxy.insert(constituent);
    m_sampleProxy.setConcentrations(constituent.name(), {concentration});
  }

  /*!
   * A BGE of a ligand L (-1..0) 40 mmol/L, a nucleus M (0..2, its second protonation with pKa
   * 3.03 stronger than its first with 2.11) 50 mmol/L with the complexes ML (0) and ML (+1), and
   * sodium 15 mmol/L. Its mobility matrix has complex eigenvalues, so only the BGE properties can
   * be calculated.
   */
  void addComplexingBackground()
  {
    const gdm::Constituent ligand(gdm::ConstituentType::LIGAND, "L",
                                  gdm::PhysicalProperties(gdm::ChargeInterval(-1, 0), {5.92}, {44.3, 0.0}, 0.0));
    addBackground(ligand, 40.0);
    addBackground(constituent("M", 0, 2, {2.11, 3.03}, {0.0, 29.8, 68.6}), 50.0);
    addBackground(sodium(), 15.0);
    gdm::Complexation complexation;
    complexation.emplace(gdm::ChargeCombination{1, -1}, gdm::ComplexForm(1, -1, 1, {-0.87}, {0.0}));
    complexation.emplace(gdm::ChargeCombination{2, -1}, gdm::ComplexForm(2, -1, 1, {-4.27}, {29.7}));
    for (gdm::GDM *composition : {&m_background, &m_sample})
      composition->setComplexation(composition->find("M"), composition->find("L"), complexation);
  }

  /*! The BGE with potassium 0.1 mmol/L as the analyte. */
  void addTestSystem()
  {
    addBackground();
    addAnalyte(potassium(), 0.1);
  }

  gdm::GDM &background() { return m_background; }
  gdm::GDM &sample() { return m_sample; }
  ResultsModels &models() { return m_models; }
  CalculatorInterface &calculator() { return m_calculator; }

  WorkerRun calculate(const bool debyeHuckel = false, const bool onsagerFuoss = false, const bool viscosity = false)
  {
    return runOnWorkerThread(m_calculator, debyeHuckel, onsagerFuoss, viscosity);
  }

private:
  gdm::GDM m_background;
  gdm::GDM m_sample;
  BackgroundGDMProxy m_backgroundProxy;
  SampleGDMProxy m_sampleProxy;
  ResultsModels m_models;
  CalculatorInterface m_calculator;
};

} // namespace testing_support

#endif // ZLX_TESTS_CALCULATORSYSTEM_H
