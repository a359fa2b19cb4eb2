/*
 * Reads the parameter records of a submodule into groups of parameters and translates between a
 * parameter's discrete values and their texts. For each record, readParameterGroups takes the
 * constant data and lets Get_Parameters add one parameter per data reference. A reference that
 * names a value item also gets that item's assignments as its choices. Texts are resolved through
 * gsdmlText while reading, so the finished groups hold plain strings and no pointers into the
 * description.
 */
#include "profinet/network/TParametersGroup.h"

#include <algorithm>

#include "common/Text.h"
#include "profinet/gsdml/TGSDML.h"

QString gsdmlText(const TGSDML &gsdml, const std::string &textId)
{
    return QString::fromStdString(gsdml.GetString_ExternalTextList(textId));
}

// The first entry with the value wins; a value that is not listed gives an empty text.
QString TParam::GetDiscreteByValue(int value) const
{
    const auto found = std::find_if(
        DiscreteList.begin(), DiscreteList.end(), [&](const TDiscreteItem &item) { return item.FValue == value; });
    return found == DiscreteList.end() ? QString() : found->FText;
}

// The reverse lookup compares the full text exactly, and -1 stands for a text that is not listed.
int TParam::GetValueByDiscrete(const QString &text) const
{
    const auto found = std::find_if(
        DiscreteList.begin(), DiscreteList.end(), [&](const TDiscreteItem &item) { return item.FText == text; });
    return found == DiscreteList.end() ? -1 : found->FValue;
}

// Both lists are emptied together because DiscreteSL holds the texts of DiscreteList in the same
// order.
void TParam::Clear_DiscreteList()
{
    DiscreteList.clear();
    DiscreteSL.clear();
}

// The pointer goes into the description and is valid only as long as that is alive and unchanged.
// Null means there is no value list or no item with that ID.
static const TValueItem *findValueItem(const TGSDML &gsdml, const std::string &target)
{
    const TValueList *values = gsdml.ProfileBody.ApplicationProcess.ValueList.get();
    if (!values)
        return nullptr;
    const auto found = std::find_if(values->ValueItemList.begin(), values->ValueItemList.end(),
        [&](const TValueItem &item) { return item.ID == target; });
    return found == values->ValueItemList.end() ? nullptr : &*found;
}

bool TParametersGroup::Get_Parameters(const TGSDML &gsdml, const TParameterRecordDataItem &record)
{
    for (const TRecordDataReference &reference : record.RecordDataReferenceList) {
        TParam param;
        param.FByteOffset = int(reference.ByteOffset);
        param.FBitOffset = reference.BitOffset;
        param.FBitLength = reference.BitLength;
        param.FLength = reference.Length;
        param.FDataType = QString::fromStdString(reference.DataType);
        param.FDefaultValue = QString::fromStdString(reference.DefaultValue);
        param.FAllowedValues = QString::fromStdString(reference.AllowedValues);
        param.FName = gsdmlText(gsdml, reference.TextId);
        if (!reference.ValueItemTarget.empty()) {
            // A target that cannot be found is no error: the parameter is kept, with no discrete
            // choices.
            if (const TValueItem *valueItem = findValueItem(gsdml, reference.ValueItemTarget)) {
                for (const TAssign &assign : valueItem->AssignmentsList) {
                    // Content that is not a number becomes value 0, so the choice still appears
                    // with its text.
                    const TDiscreteItem item {
                        toInt32(trimText(assign.Content)).value_or(0), gsdmlText(gsdml, assign.TextId)};
                    param.DiscreteList.push_back(item);
                    param.DiscreteSL.append(item.FText);
                }
            }
        }
        Parameters_List.push_back(std::move(param));
    }
    return true;
}

// Stops at the first record whose constant data cannot be obtained. The groups of earlier records
// stay in the list, the failing record adds none, and later ones are not read.
bool readParameterGroups(const TGSDML &gsdml, const TRecordDataList &records, std::vector<TParametersGroup> &groups)
{
    for (const TParameterRecordDataItem &record : records.ParameterRecordDataItemList) {
        const std::optional<std::string> constData = record.GetConstData();
        if (!constData)
            return false;
        TParametersGroup group;
        group.FGroupName = gsdmlText(gsdml, record.Name);
        group.FInd = record.Index_;
        group.FDataConst = QString::fromStdString(*constData);
        group.FLength = record.Len;
        if (!group.Get_Parameters(gsdml, record))
            return false;
        groups.push_back(std::move(group));
    }
    return true;
}
