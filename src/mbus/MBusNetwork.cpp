/*
 * Works out how many bytes each item of a network takes in the converter's data image. One private
 * walk visits the items of the enabled nodes in their image order, and its two callers use the
 * sizes differently: usedBytes adds them up, addressMapLines turns them into running positions.
 * The walk's flag chooses how the six-byte option of "By Position" nodes is counted, so both can
 * see different sizes for one variable.
 */
#include "mbus/MBusNetwork.h"

#include "mbus/MBusValueLists.h"

int dimensionBytes(qint32 dimension, qint32 length)
{
    // The place in the table is the dimension index, which does not follow size: index 4 takes 3
    // bytes, index 6 takes 4.
    constexpr int Bytes[] = {1, 2, 4, 8, 3, 6, 4};
    if (dimension == MBusLists::VariableLengthDimension)
        return length;
    return dimension >= 0 && dimension < int(std::size(Bytes)) ? Bytes[dimension] : 2;
}

int valueBytes(qint32 type, qint32 dimension, qint32 length, bool sixByteTimePoint, bool fourBytes)
{
    // The order decides: a six-byte time point stays at 6 even when fourBytes is set, and the
    // dimension counts only when neither applies.
    if (type == MBusLists::TimePointType && sixByteTimePoint)
        return 6;
    if (fourBytes)
        return 4;
    return dimensionBytes(dimension, length);
}

int valueBytes(const TVariabile &variable)
{
    return valueBytes(variable.Type_Of_Data, variable.Dimension, variable.Length, variable.TP_Mod_Regs,
        variable.ForceInteger32 || variable.Conv_Float);
}

namespace {

// Walks the data blocks of the enabled nodes in order: visit(node, name, variable, scale, bytes) for each item of a
// block; the name is null for a variable's value and for its scale byte (scale true), which name the variable.
template<class Visit> void walkDataBlocks(const MBusNetwork &network, bool byPositionTimePoints, Visit &&visit)
{
    for (const TNodo &node : network) {
        if (!node.Enable)
            continue;
        if (node.Node_State == 1)
            visit(node, "Node State", nullptr, false, 1);
        if (node.Ident_Num == 1)
            visit(node, "Identification Number", nullptr, false, 4);
        if (node.Enable_MS == 1)
            visit(node, "Manufacturer Specific Data", nullptr, false, int(node.MSD_Length));
        if (node.Enable_AN == 1)
            visit(node, "Access Number", nullptr, false, 1);
        for (const TVariabile &variable : node.Var_List) {
            if (!variable.Enable)
                continue;
            // Here the option alone gives six bytes, whatever the variable's type; valueBytes asks
            // for a time point as well.
            const bool sixBytes
                = byPositionTimePoints && node.Var_List_Type == MBusLists::ByPosition && variable.TP_Mod_Regs;
            visit(node, nullptr, &variable, false, sixBytes ? 6 : valueBytes(variable));
            if (variable.Scale)
                visit(node, nullptr, &variable, true, 1);
        }
    }
}

} // namespace

qint64 usedBytes(const MBusNetwork &network)
{
    // A file may hold any length: the sum is taken wide.
    qint64 total = 0;
    walkDataBlocks(
        network, true, [&](const TNodo &, const char *, const TVariabile *, bool, int bytes) { total += bytes; });
    return total == 0 ? 1 : total;
}

QStringList addressMapLines(const MBusNetwork &network)
{
    QStringList lines {QStringLiteral("ID Node; Node Description; Variable Description; Position; Length;")};
    qint64 position = 0;
    walkDataBlocks(
        network, false, [&](const TNodo &node, const char *name, const TVariabile *variable, bool scale, int bytes) {
            QString item;
            if (name)
                item = QString::fromLatin1(name);
            else
                item = (scale ? QStringLiteral("Scale - ") : QString()) + variable->Description;
            lines.append(QStringLiteral("%1; %2; %3; %4; %5;")
                             .arg(QString::number(node.address()), node.Description, item, QString::number(position),
                                 QString::number(bytes)));
            // Advanced after the line is made, so that it shows where the item starts: items of 1
            // and 4 bytes stand at 0 and 1.
            position += bytes;
        });
    return lines;
}
