#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "profinet/network/TPROFINET_Submodule.h"

// A module a device's slots may hold, with its template subslots, and a slot. Modules are shared like submodules:
// the device's pool, its slots and every copy of them hold the same objects. A slot is a plain value whose copy
// shares its modules and copies its own subslots.

struct TDeviceAccessPointItem;
struct TModuleItem;
struct TSubmoduleItemRef;
struct TVirtualSubmoduleList;

using SubmodulePool = std::vector<SubmodulePtr>;

struct TPROFINET_Module {
    QString FID;
    QString FName;
    QString FInfo;
    std::uint32_t FModuleIdentNumber = 0;
    QString FOrderNumber;
    std::vector<TPROFINET_Subslot> SubslotsList;

    // The caption a slot offers for this module: its name and, in brackets, its order number.
    QString caption() const { return FName + QStringLiteral(" (") + FOrderNumber + QStringLiteral(")"); }

    // Reads a module of the description; false when one of its submodules cannot be read, keeping what was read.
    bool Read_ModuleItem(const TGSDML &gsdml, const TModuleItem &item, const SubmodulePool &pool,
        const TDeviceAccessPointItem &accessPoint);
    // Adds a subslot for every number of the list that has none yet.
    void Create_Subslots(const std::vector<int> &numbers, const TSubslotList *subslots, const TGSDML &gsdml);
    // Applies a useable-submodule reference: the submodule fixed in, allowed in or used in subslots.
    void Import_Submodule(const TSubmoduleItemRef &reference, const SubmodulePool &pool, const TSubslotList *subslots,
        const TGSDML &gsdml);
    void Import_FixedinSubslot(int poolIndex, const std::vector<int> &numbers, const TSubslotList *subslots,
        const TGSDML &gsdml, const SubmodulePool &pool);
    void Import_AllowinSubslot(int poolIndex, const std::vector<int> &numbers, const TSubslotList *subslots,
        const TGSDML &gsdml, const SubmodulePool &pool);
    void Import_UsedinSubslot(int poolIndex, const std::vector<int> &numbers, const TSubslotList *subslots,
        const TGSDML &gsdml, const SubmodulePool &pool);

    // Adds one fixed subslot per virtual submodule, captioned from the access point's subslot list; false when
    // one cannot be read.
    bool addVirtualSubmodules(
        const TGSDML &gsdml, const TVirtualSubmoduleList &submodules, const TDeviceAccessPointItem &accessPoint);
    // Adds a fixed subslot holding only that submodule, chosen, with a copy of its parameters.
    void addFixedSubslot(int number, const QString &caption, const SubmodulePtr &submodule);

private:
    TPROFINET_Subslot *subslot(int number);
};

using ModulePtr = std::shared_ptr<TPROFINET_Module>;

struct TPROFINET_Slot {
    bool FFixed = false;
    int FSlotNum = 0;
    QString FMnemonic;
    ModulePtr Selected_Module;
    std::vector<ModulePtr> ModulesList;
    QStringList ModNameList;
    std::vector<TPROFINET_Subslot> SubSlotList;

    void Copy_SubSlot_List(const std::vector<TPROFINET_Subslot> &subslots) { SubSlotList = subslots; }
    void Clear_SubSlot_List() { SubSlotList.clear(); }
    // The position in ModulesList of the first module with that caption, or -1.
    int GetIndexModule(const QString &caption) const;
};
