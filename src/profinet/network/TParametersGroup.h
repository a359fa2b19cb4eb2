#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The parameter records of a submodule as the network editor keeps them: each record with its parameters, and each
// parameter with the value the user chose. Plain values: a copy of a group is a deep copy.

class TGSDML;
struct TParameterRecordDataItem;
struct TRecordDataList;

struct TDiscreteItem {
    int FValue = -1;
    QString FText;
};

struct TParam {
    int FByteOffset = 0;
    int FBitOffset = 0;
    int FBitLength = 0;
    QString FName;
    int FLength = 0;
    QString FDataType;
    QString FDefaultValue;
    QString FAllowedValues;
    QString FValue; // for a parameter with discrete values, the chosen value as a decimal number
    QString FMomentaryValue;
    QString FMnemonic;
    QString FMomentaryMnemonic;
    std::vector<TDiscreteItem> DiscreteList;
    QStringList DiscreteSL;

    // The text of the first discrete value with that number, empty when none.
    QString GetDiscreteByValue(int value) const;
    // The number of the first discrete value with that text, -1 when none.
    int GetValueByDiscrete(const QString &text) const;
    void Clear_DiscreteList();
};

struct TParametersGroup {
    QString FGroupName;
    int FInd = 0;
    QString FDataConst;
    int FDataByteOffset = 0;
    int FLength = 0;
    std::vector<TParam> Parameters_List;

    bool Get_Parameters(const TGSDML &gsdml, const TParameterRecordDataItem &record);
    void Clear_Parameters_List() { Parameters_List.clear(); }
};

// One group per parameter record of the list, in order; a record whose constant data cannot be made ends the
// groups with false.
bool readParameterGroups(const TGSDML &gsdml, const TRecordDataList &records, std::vector<TParametersGroup> &groups);

// A text of the description by its identifier.
QString gsdmlText(const TGSDML &gsdml, const std::string &textId);
