#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "profinet/network/TParametersGroup.h"

// A submodule a device's subslots may hold, and a subslot. Submodules are shared: the device's pool, its subslots
// and every copy of them (the modules window's working copy) hold the same objects, which live while any holder
// does. A subslot is a plain value whose copy shares its submodules and copies its own parameter values.

struct TSubmoduleItemBase;
struct TSubslotList;

struct TPROFINET_Submodule {
    QString FID;
    QString FName;
    QString FInfo;
    std::uint32_t FIdentNumber = 0;
    std::uint32_t FAPI = 0;
    bool FParameterizationDisallowed = false;
    int FDataLenIn = 0;
    int FDataLenOut = 0;
    std::vector<TParametersGroup> ParametersList;

    // Reads a submodule of the description; false when its parameter records cannot be read, keeping what was read.
    bool Read_SubmoduleItem(const TGSDML &gsdml, const TSubmoduleItemBase &item);
    bool Get_ParametersGroup(const TGSDML &gsdml, const TRecordDataList &records);
    void CopySubmoduleParamGroupList(const std::vector<TParametersGroup> &groups) { ParametersList = groups; }
    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
};

using SubmodulePtr = std::shared_ptr<TPROFINET_Submodule>;

struct TPROFINET_Subslot {
    bool FFixed = false;
    int FSubslotNum = 1;
    QString FSubSlotName;
    int FStartAddIn = 0;
    int FQuantityIn = 0;
    int FStartAddOut = 0;
    int FQuantityOut = 0;
    bool FStatus = false; // "Map Only Data"
    bool FWord_Pos = false; // "Different Word"
    QString FMnemonic;
    SubmodulePtr Selected_SubModule;
    std::vector<SubmodulePtr> SubmodulesList;
    QStringList SubModNameList;
    std::vector<TParametersGroup> ParametersList;

    void CopySubmoduleParamGroupList(const std::vector<TParametersGroup> &groups) { ParametersList = groups; }
    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
    // The position in SubmodulesList of the first submodule of that name, or -1.
    int GetIndexSubmodule(const QString &name) const;
};

// The caption the description gives the subslot of that number (empty when the list has none).
QString subslotCaption(const TGSDML &gsdml, const TSubslotList *subslots, int number);
