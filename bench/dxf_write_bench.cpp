// Writing a DXF model of 1,000,000 mixed entities in each version, with the size of the file and
// the heap allocations made while writing; and, in the same run, ezdxf writing the same entities
// (fewer of them: it is far slower), so that the two can be compared per entity.

#include "allocation_counter.h"

#include "dxf/dxf_model.h"
#include "dxf/dxf_tables.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int kEntities = 1'000'000;
constexpr int kEzdxfEntities = 50'000;
constexpr int kDefinitions = 10;
const QString kText = QStringLiteral("寸法 1/50 通り芯");

// Entity i of the mix, in every 20: 8 lines, 3 arcs, 2 circles, 3 texts, 2 solids and 2
// references to one of 10 block definitions of 5 lines. ezdxf_write.py makes the same ones.
void AddEntity(TDXFmodel& m, int i, int layer) {
    const double x = i % 1000, y = i / 1000 % 1000;
    const int k = i % 20;
    if (k < 8)
        m.AddLine(0, layer, 1 + k, 0, 0, x, y, x + 10, y + 5);
    else if (k < 11)
        m.AddArc(0, layer, 0, 0, 0, x, y, 5, 1, 30, 120, 0);
    else if (k < 13)
        m.AddArc(0, layer, 0, 0, 0, x, y, 3, 1, 0, 360, 0);
    else if (k < 16)
        m.AddMojiA(0, layer, 0, 0, 0, 0, x, y, x + 20, y, 2.5, 2.5, 0, 0, "", kText);
    else if (k < 18)
        m.AddSolid4(0, layer, 3, x, y, x + 2, y, x + 2, y + 2, x, y + 2);
    else
        m.AddBlock(0, layer, 0, 0, 0, i % kDefinitions, x, y, 15, 1, 1);
}

TDXFmodel& TheModel(int version) {
    static TDXFmodel m[3];
    TDXFmodel& model = m[version];
    if (!model.de.No.isEmpty()) return model;
    model.SetDXFVer(version, 0);
    model.SetAppName("rurozu");
    AddStdLtypes(model);
    AddDefLayers(model);
    AddDefStyles(model);
    const int layer = model.AddLayer("壁", 7, 1, 25, true, true);
    for (int d = 0; d < kDefinitions; ++d) {
        const int b = model.AddBlockDef(QStringLiteral("部品%1").arg(d), d);
        for (int l = 0; l < 5; ++l)
            model.AddLine(TDxfOwner::Block(b), layer, 0, 0, 0, 0, l, 10, l);
    }
    for (int i = 0; i < kEntities; ++i)
        AddEntity(model, i, layer);
    return model;
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_SaveDXF(benchmark::State& state) {
    const int version = int(state.range(0));
    TDXFmodel& model = TheModel(version);
    const QString path = Folder().filePath("bench.dxf");
    long allocations = 0;
    for (auto _ : state) {
        AllocationCount::Start();
        QString error;
        const bool ok = model.SaveDXF(QString(), path, &error);
        allocations = AllocationCount::Stop();
        if (!ok) state.SkipWithError(error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["ns_per_entity"] =
        benchmark::Counter(double(kEntities), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
    if (AllocationCount::kCounted) {
        state.counters["allocations"] = double(allocations);
        state.counters["allocations_per_entity"] = double(allocations) / kEntities;
    }
}

// ezdxf building and saving kEzdxfEntities of the same mix, timed by the script itself so that
// starting Python and importing ezdxf do not count.
void BM_Ezdxf(benchmark::State& state) {
    static const char* const kVersions[] = {"R12", "R2000", "R2007"};
    const QString path = Folder().filePath("ezdxf.dxf");
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(RUROZU_EZDXF_WRITE), QString::number(kEzdxfEntities),
                 kVersions[state.range(0)], path});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(p.readAllStandardOutput().trimmed().toDouble());
    }
    state.SetItemsProcessed(state.iterations() * kEzdxfEntities);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["ns_per_entity"] =
        benchmark::Counter(double(kEzdxfEntities), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(BM_SaveDXF)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ezdxf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
