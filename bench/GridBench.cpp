// A full list (1024 entries of 20 columns) put into a list grid and read back, beside a bare QTableWidget that is
// given one new item per cell and read back the same way; and the row commands on such a list.
//
// Run with --benchmark_filter=Grid; the program's main (StartupBench.cpp) makes the QApplication.

#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"

namespace {

constexpr int Entries = 1024;
constexpr int Columns = 20;

QList<QStringList> fullList()
{
    QList<QStringList> rows;
    for (int row = 1; row <= Entries; ++row) {
        QStringList texts;
        for (int column = 1; column <= Columns; ++column)
            texts.append(QStringLiteral("Cell %1.%2").arg(row).arg(column));
        rows.append(texts);
    }
    return rows;
}

// A grid as a list window lays it out: two check-box columns, two drop-down columns, one hidden column.
void layOut(ListGrid &grid)
{
    grid.setGridSize(Entries, Columns);
    grid.setCheckBoxColumn(1);
    grid.setCheckBoxColumn(8);
    grid.setDropDownColumn(3, {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("ReadWrite")});
    grid.setDropDownColumn(5, {QStringLiteral("raw"), QStringLiteral("json")});
    grid.hideDataColumn(20);
}

void BM_GridBareTableFillAndRead(benchmark::State &state)
{
    const QList<QStringList> rows = fullList();
    QTableWidget table(Entries, Columns);
    for (auto _ : state) {
        for (int row = 0; row < Entries; ++row) {
            for (int column = 0; column < Columns; ++column)
                table.setItem(row, column, new QTableWidgetItem(rows[row][column]));
        }
        QList<QStringList> back;
        back.reserve(Entries);
        for (int row = 0; row < Entries; ++row) {
            QStringList texts;
            texts.reserve(Columns);
            for (int column = 0; column < Columns; ++column)
                texts.append(table.item(row, column)->text());
            back.append(texts);
        }
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_GridBareTableFillAndRead)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_GridListGridFillAndRead(benchmark::State &state)
{
    const QList<QStringList> rows = fullList();
    // Each fill gives other texts, as a window does when it shows another file.
    const QList<QStringList> empty;
    ListGrid grid;
    layOut(grid);
    for (auto _ : state) {
        grid.setRowTexts(rows);
        benchmark::DoNotOptimize(grid.rowTexts());
        state.PauseTiming();
        grid.setRowTexts(empty);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridListGridFillAndRead)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The grid's one-time set-up when its window is created.
void BM_GridListGridLayOut(benchmark::State &state)
{
    for (auto _ : state) {
        ListGrid grid;
        layOut(grid);
    }
}
BENCHMARK(BM_GridListGridLayOut)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Delete Row on the first entry of a full list moves every other entry; Insert Row moves them back.
void BM_GridDeleteAndInsertRow(benchmark::State &state)
{
    QTemporaryDir folder;
    ProgramState programState(205, folder.path());
    QList<QStringList> rows = fullList();
    rows.last() = QStringList();
    ListGrid grid;
    layOut(grid);
    grid.setRowTexts(rows);
    for (auto _ : state) {
        Grid_Delete_Row(grid, 1);
        Grid_Insert_Row(grid, 1, false);
    }
}
BENCHMARK(BM_GridDeleteAndInsertRow)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
