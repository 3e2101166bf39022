// Times of saving and loading a system of 20 constituents: a BGE of 3 nuclei (charges 0..2) and
// 7 ligands (-2..0 or -1..0), each BGE nucleus complexing two BGE ligands, and 10 analytes, 5
// nuclei each complexing a BGE ligand and 5 ligands each complexing a BGE nucleus:
//
// - deserialize: loading the saved file through persistence::Persistence;
// - serialize: saving it to a file (the file is synchronised with the disk before it replaces
//   the old one);
// - serializeText: making the text only, without the file.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>
#include <vector>

#include "gdmbuilder.h"
#include "persistence.h"
#include "persistencedocumentwriter.h"
#include "persistenceserialize.h"

using namespace testing_support;

namespace {

struct BenchmarkSystem {
  gdm::GDM background{1};
  gdm::GDM sample{1};
  persistence::System record{50.0, 41.5, 20000.0, true, "U", 12.5, true, true, false, 1.0};

  void add(const gdm::Constituent &constituent, const bool inBackground)
  {
    for (gdm::GDM *composition : {&background, &sample}) {
      if (composition == &background && !inBackground)
        continue;
      composition->insert(constituent);
      composition->setConcentrations(composition->find(constituent.name()), {10.0});
    }
  }

  /*! Complex forms of nucleus charges 1 and 2 with each negative ligand charge, up to three ligands. */
  void complex(const std::string &nucleus, const std::string &ligand, const int32_t lowestLigandCharge,
               const bool inBackground)
  {
    gdm::Complexation complexation;
    for (int32_t nucleusCharge = 1; nucleusCharge <= 2; ++nucleusCharge) {
      for (int32_t ligandCharge = lowestLigandCharge; ligandCharge < 0; ++ligandCharge) {
        const gdm::ComplexForm form = gdmComplexForm(nucleusCharge, ligandCharge, {-0.43, -0.18, 0.25});
        complexation.emplace(gdm::ChargeCombination{nucleusCharge, ligandCharge}, form);
      }
    }
    for (gdm::GDM *composition : {&background, &sample}) {
      if (composition == &background && !inBackground)
        continue;
      composition->setComplexation(composition->find(nucleus), composition->find(ligand), complexation);
    }
  }
};

BenchmarkSystem twentyConstituents()
{
  BenchmarkSystem system;
  const std::vector<std::string> nuclei = {"Zn", "Cd", "Cu"};
  const std::vector<std::string> ligands = {"chloride", "bromide", "MES", "HEPES", "CHES", "tricine", "borate"};
  for (const std::string &name : nuclei)
    system.add(gdmNucleus(name, 0, 2), true);
  for (size_t i = 0; i < ligands.size(); ++i)
    system.add(gdmLigand(ligands[i], i % 2 == 0 ? -2 : -1, 0), true);
  for (size_t i = 0; i < nuclei.size(); ++i) {
    for (const size_t j : {2 * i, 2 * i + 1})
      system.complex(nuclei[i], ligands[j], j % 2 == 0 ? -2 : -1, true);
  }
  for (int i = 0; i < 5; ++i) {
    const std::string analyteNucleus = "analyte nucleus " + std::to_string(i);
    const std::string analyteLigand = "analyte ligand " + std::to_string(i);
    system.add(gdmNucleus(analyteNucleus, 0, 2), false);
    system.add(gdmLigand(analyteLigand, -2, 0), false);
    system.complex(analyteNucleus, ligands[size_t(i)], i % 2 == 0 ? -2 : -1, false);
    system.complex(nuclei[size_t(i) % nuclei.size()], analyteLigand, -2, false);
  }
  if (system.background.size() != 10 || system.sample.size() != 20)
    throw std::logic_error("the benchmark system is not of 10 BGE constituents and 10 analytes");
  return system;
}

const persistence::Target &fileTarget()
{
  static const QTemporaryDir folder;
  static const persistence::Target target{persistence::Target::FILE_KIND, folder.filePath("system.json")};
  return target;
}

void deserialize(benchmark::State &state)
{
  const BenchmarkSystem saved = twentyConstituents();
  persistence::serialize(fileTarget(), saved.background, saved.sample, saved.record);
  gdm::GDM background(1);
  gdm::GDM sample(1);
  persistence::Persistence persistence(background, sample);
  persistence::System record;
  for (auto _ : state)
    persistence.deserialize(fileTarget(), record);
  if (sample.size() != 20)
    state.SkipWithError("the system did not load");
  state.counters["fileBytes"] = double(QFileInfo(fileTarget().path).size());
}

void serialize(benchmark::State &state)
{
  const BenchmarkSystem system = twentyConstituents();
  for (auto _ : state)
    persistence::serialize(fileTarget(), system.background, system.sample, system.record);
}

void serializeText(benchmark::State &state)
{
  const BenchmarkSystem system = twentyConstituents();
  for (auto _ : state) {
    const QByteArray text =
        QJsonDocument(persistence::systemDocument(system.background, system.sample, system.record)).toJson();
    benchmark::DoNotOptimize(text.constData());
  }
}

} // namespace

BENCHMARK(deserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(serialize)->Unit(benchmark::kMillisecond);
BENCHMARK(serializeText)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
