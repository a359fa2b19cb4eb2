// The scan window's results tree filled with 250 meters of 60 records each (250 + 15,000 + 180,000 items, every text
// made from the records), beside the floor: a bare QTreeWidget filled with the same number of items of texts made
// beforehand, without pictures or check boxes. Both report the time per 1000 items, to hold against a screen refresh
// of 16.7 ms.
//
// Run with --benchmark_filter=ScanTree.

#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include "BenchFiles.h"
#include "mbus/ScanResultsTree.h"

namespace {

constexpr int kMeters = 250;
constexpr int kRecords = 60;
constexpr int kItems = kMeters + kMeters * kRecords * 13;

const MBusSlaveList &meters()
{
    static const MBusSlaveList list = [] {
        MBusSlaveList made;
        for (int meter = 0; meter < kMeters; ++meter) {
            auto slave = std::make_unique<TSlave_MBus>();
            slave->Primary_Addresss = quint16(meter);
            slave->Secondary_Addresss = QStringLiteral("%1").arg(10000000 + meter);
            slave->descManufacture = QStringLiteral("ABB");
            slave->Manufacture = 1090;
            for (int index = 0; index < kRecords; ++index) {
                TVariable_MBus record;
                record.ValueStr = QString::number(index * 1.5);
                record.Desc_Type_Data = QStringLiteral("Volume m3");
                record.DataFieldStr = QStringLiteral("32 Bit Integer");
                record.FunctionFieldStr = QStringLiteral("Istantaneous value");
                record.DIF = QStringLiteral("$04");
                record.VIF = 0x13;
                record.totdati = QStringLiteral("44332211");
                slave->List_Var.push_back(record);
            }
            made.push_back(std::move(slave));
        }
        return made;
    }();
    return list;
}

void BM_ScanTreeFill(benchmark::State &state)
{
    const MBusSlaveList &list = meters();
    QTreeWidget tree;
    for (auto _ : state)
        fillScanTree(tree, list);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ScanTreeFill)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_ScanTreeFloor(benchmark::State &state)
{
    QStringList texts;
    for (int index = 0; index < 13; ++index)
        texts.append(QStringLiteral("Value = %1 - Type = Volume m3 (U0S0T0)").arg(index));
    QTreeWidget tree;
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem *> top;
        for (int meter = 0; meter < kMeters; ++meter) {
            auto *slave = new QTreeWidgetItem(QStringList {texts[0]});
            for (int record = 0; record < kRecords; ++record) {
                auto *item = new QTreeWidgetItem(QStringList {texts[1]});
                QList<QTreeWidgetItem *> details;
                for (int detail = 0; detail < 12; ++detail)
                    details.append(new QTreeWidgetItem(QStringList {texts[detail + 1]}));
                item->addChildren(details);
                slave->addChild(item);
            }
            top.append(slave);
        }
        tree.addTopLevelItems(top);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ScanTreeFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
