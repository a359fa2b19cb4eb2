/*
 * Copies a submodule's identity, data lengths and parameter groups out of the description, and
 * finds submodules by name and subslot captions by number.
 */
#include "profinet/network/TPROFINET_Submodule.h"

#include <algorithm>

#include "profinet/gsdml/TGSDML.h"

bool TPROFINET_Submodule::Read_SubmoduleItem(const TGSDML &gsdml, const TSubmoduleItemBase &item)
{
    FID = QString::fromStdString(item.ID);
    // Without module info the name and info text keep their previous values, which are empty in a
    // new submodule.
    if (item.ModuleInfo) {
        FName = gsdmlText(gsdml, item.ModuleInfo->Name);
        FInfo = gsdmlText(gsdml, item.ModuleInfo->InfoText);
    }
    FIdentNumber = item.SubmoduleIdentNumber;
    FAPI = item.API;
    FDataLenIn = item.IOData.Get_Input();
    FDataLenOut = item.IOData.Get_Output();
    // Having no parameter records counts as success.
    return !item.RecordDataList || Get_ParametersGroup(gsdml, *item.RecordDataList);
}

// Appends to ParametersList, so calling it twice on one submodule would list the groups twice.
bool TPROFINET_Submodule::Get_ParametersGroup(const TGSDML &gsdml, const TRecordDataList &records)
{
    return readParameterGroups(gsdml, records, ParametersList);
}

int TPROFINET_Subslot::GetIndexSubmodule(const QString &name) const
{
    const auto found = std::find_if(SubmodulesList.begin(), SubmodulesList.end(),
        [&](const SubmodulePtr &submodule) { return submodule->FName == name; });
    return found == SubmodulesList.end() ? -1 : int(found - SubmodulesList.begin());
}

// A missing list and a number not in it both give an empty caption.
QString subslotCaption(const TGSDML &gsdml, const TSubslotList *subslots, int number)
{
    if (!subslots)
        return {};
    const auto found = std::find_if(subslots->SubslotItemList.begin(), subslots->SubslotItemList.end(),
        [&](const TSubslotItem &item) { return item.SubslotNumber == number; });
    return found == subslots->SubslotItemList.end() ? QString() : gsdmlText(gsdml, found->TextId);
}
