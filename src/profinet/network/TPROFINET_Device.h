#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "profinet/network/TPROFINET_Module.h"

// One IO device of the controller's network as the editor keeps it: its description, the access point it is
// reached through, its station name, address, timing and flags, and its slots with their modules and submodules.
// Built from the description's access point; the user's choices are applied afterwards.

struct TModulesItemRef;

class TPROFINET_Device {
public:
    TPROFINET_Device();
    TPROFINET_Device(const TPROFINET_Device &) = delete;
    TPROFINET_Device &operator=(const TPROFINET_Device &) = delete;
    ~TPROFINET_Device();

    // Keeps the description and takes the station name from the access point named FDeviceName, if any.
    void Assign_GSDML(std::unique_ptr<TGSDML> gsdml);
    // Builds the slots, the pools and the update-time list from the access point named by FDeviceNameID (or,
    // when that is empty, FDeviceName) and FDeviceCategoryRef. Without a description or such an access point the
    // device has no slots and no update times.
    void ReadInfoFromGSDML();
    // Takes the send clock and ratio of that update time; true when they are not below the access point's minimum
    // interval. False, changing nothing, for an index outside the list.
    bool CheckUpdateTime(int index);
    // The answer time of factor index + 3 at the chosen update time, in ms; true when it is at most 1920 ms. False
    // when the answer index is negative or the chosen update time is outside the list.
    bool CheckAnswerTime(int answerIndex, double &timeMs) const;
    void Create_Slots(const std::vector<int> &numbers);
    // Applies a useable-module reference: the module fixed in, allowed in or used in slots.
    void Import_Module(const TModulesItemRef &reference);
    void Import_Module_FixedinSlot(int poolIndex, const std::vector<int> &numbers);
    void Import_Module_AllowinSlot(int poolIndex, const std::vector<int> &numbers);
    void Import_Module_UsedinSlot(int poolIndex, const std::vector<int> &numbers);

    std::unique_ptr<TGSDML> FGSDML;
    QString FNameOfStation;
    QString FIPAddress;
    bool FNewSessionSPI = false;
    bool FResetDataOnFail = false;
    int FUpdateTime = 0;
    int FAnswerTime = 0;
    int FFixedInSlots = 0;
    QString FDeviceNameID;
    QString FDeviceName;
    QString FDeviceCategoryRef;
    int FMinDevInterval = 0;
    int FSendClock = 32;
    int FReductionRadio = 2;
    std::vector<int> Values_SendClock {32};
    std::vector<int> Values_ReductionRadio {2};
    std::vector<TPROFINET_Slot> SlotList;
    std::vector<ModulePtr> ModulesList;
    SubmodulePool SubmoduleList;
    QStringList UpdateTimeVal;

private:
    TPROFINET_Slot *slot(int number);
    // The slot of that number, or a new empty one appended (appended then turns true).
    TPROFINET_Slot &foundOrAppended(int number, bool &appended);
    void buildAccessPointSlot(const TDeviceAccessPointItem &accessPoint);
    void fillUpdateTimes();
};
