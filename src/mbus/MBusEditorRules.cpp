/*
 * Checks the texts typed into the editor's pages and answers with the number of a message, 0 or an
 * empty list meaning no fault; it also makes the reduced copies of nodes and variables. Both node
 * checks run addressFault first, because the search for a used address that follows takes the
 * typed number as present.
 */
#include "mbus/MBusEditorRules.h"

#include <climits>
#include <optional>

#include "common/Text.h"

namespace {

bool inRange(const std::optional<qint64> &value, qint64 low, qint64 high)
{
    return value && *value >= low && *value <= high;
}

std::optional<qint64> number(const QString &text)
{
    return toInt64(text);
}

constexpr int MaxPrimary = 255;
constexpr int MaxSecondary = 99999999;

// Addresses are compared only among nodes of the same kind: primary 5 and secondary 5 may stand
// side by side. leftOut keeps a changed node from clashing with itself.
bool addressUsed(const MBusNetwork &network, quint8 kind, qint64 address, int leftOut)
{
    for (int i = 0; i < int(network.size()); ++i) {
        if (i != leftOut && network[size_t(i)].Node_ID_Type == kind && network[size_t(i)].address() == address)
            return true;
    }
    return false;
}

// The address fault of a node's two fields by the chosen kind: primaryText or secondaryText, 0 when none.
int addressFault(
    bool secondaryChosen, const QString &primary, const QString &secondary, int primaryText, int secondaryText)
{
    const std::optional<qint64> p = number(primary);
    const std::optional<qint64> s = number(secondary);
    // The chosen field is tested first, so its fault is the one told when both are wrong.
    if (!secondaryChosen && !inRange(p, 0, MaxPrimary))
        return primaryText;
    if (secondaryChosen && !inRange(s, 0, MaxSecondary))
        return secondaryText;
    // The field of the other kind is stored too: it must hold a number that fits the node.
    if (!inRange(p, INT_MIN, INT_MAX))
        return primaryText;
    if (!inRange(s, INT_MIN, INT_MAX))
        return secondaryText;
    return 0;
}

} // namespace

QList<int> nodePageFaults(const NodePage &page, const MBusNetwork &network, int modified)
{
    if (const int fault = addressFault(page.secondaryChosen, page.primary, page.secondary, 3846, 3847))
        return {fault};
    QList<int> faults;
    const QString &typed = page.secondaryChosen ? page.secondary : page.primary;
    if (addressUsed(network, page.secondaryChosen ? 1 : 0, *number(typed), modified))
        faults.append(3909);
    // A blank reset code is accepted; a bad one ends the checks, so faults of the manufacturer
    // data are not told until it is mended.
    if (page.resetApp && !trimText(page.resetCode).isEmpty() && !inRange(number(page.resetCode), 0, 255)) {
        faults.append(3918);
        return faults;
    }
    if (page.manufacturerData) {
        const std::optional<qint64> length = number(page.msdLength);
        const std::optional<qint64> offset = number(page.msdOffset);
        // At most one of the three faults is told, and the sum is taken only when both numbers are
        // in range: length 200 with offset 41 passes, 42 makes 242 and gives 3917.
        if (!inRange(length, 1, 241))
            faults.append(3915);
        else if (!inRange(offset, 0, 240))
            faults.append(3916);
        else if (*length + *offset > 241)
            faults.append(3917);
    }
    return faults;
}

int variablePageFault(const VariablePage &page)
{
    // A text that is no number counts as -1, outside every range.
    if (!inRange(number(page.storageNumber), 0, 0xFFFFFFFFLL))
        return 3842;
    if (!inRange(number(page.tariff), 0, 0xFFFFF))
        return 3843;
    // The length is looked at only for a variable dimension; otherwise anything may stand in the
    // field.
    if (page.variableLength && !inRange(number(page.length), 0, 191))
        return 3844;
    if (!inRange(number(page.position), 1, 100))
        return 3845;
    return 0;
}

int newNodeAddressFault(
    bool secondaryChosen, const QString &primary, const QString &secondary, const MBusNetwork &network)
{
    if (const int fault = addressFault(secondaryChosen, primary, secondary, 3708, 3709))
        return fault;
    const qint64 address = *number(secondaryChosen ? secondary : primary);
    // Index -1 matches no node, so all of them count.
    return addressUsed(network, secondaryChosen ? 1 : 0, address, -1) ? 3848 : 0;
}

TVariabile copiedVariable(const TVariabile &variable)
{
    TVariabile copy = variable;
    copy.Post_Operation = 0;
    copy.Conv_Float = false;
    return copy;
}

TNodo copiedNode(const TNodo &node)
{
    TNodo copy = node;
    copy.MBus_Type = 1;
    copy.Enable_MS = 0;
    copy.MSD_Length = 0;
    copy.MSD_Offset = 0;
    copy.Enable_AN = 0;
    copy.Reset_App_Code.clear();
    for (TVariabile &variable : copy.Var_List)
        variable = copiedVariable(variable);
    return copy;
}
