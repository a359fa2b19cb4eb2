#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include "common/LangStrings.h"
#include "common/ProgramSettings.h"
#include "platform/ManualResetEvent.h"

// What exists once for the whole run of the program: the product type, the folders beside the program, the open
// project, the user's options, the text table and the identity of the product. One instance lives from start to
// exit; state() reaches it from everywhere.
struct ProgramState {
    ProgramState(int productType, const QString &programDir);
    ~ProgramState();
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    const int Product_Type;

    LangStrings Lang_Strings;
    ProgramSettings Settings;

    // Folders, fixed for the run. Catalog_Dir and SSH_Keygen_Dir are empty for the models that have no such folder.
    QString Program_Dir;
    QString Master_Dir;
    QString Projects_Dir;
    QString Language_Dir;
    QString Catalog_Dir;
    QString SSH_Keygen_Dir;

    // The open project: none while Project_Dir is empty. Project_Name may name a project that is not open (the
    // last one, whose folder has gone), so that the settings file keeps it.
    QString Project_Name;
    QString Project_Dir;

    // The project files, set by Set_Files; all empty while no project is open.
    QString File_ParGen;
    QString File_MQTTBroker;
    QString File_MQTT_Set_Topic;
    QString File_MQTT_Bridges;
    QString File_PROFINET_Master;
    QString File_PROFINET_Master_Network;
    QString File_ModbusTCPM_SetAccess;
    QString File_HTTP_REST_Server;
    QString File_BACnet_Slave;
    QString File_HTTP_REST_Client;
    QString File_M_Bus;
    QString File_FTP_Client;
    QString File_ModbusM_SetAccess;
    QString File_BACnet_Master_Access;

    // Product identity, from the product table.
    QString Main_Caption;
    QString SW_Code;
    QString SW_Description;
    QString SW_Version;

    QString Last_IP_Address;
    int Update_Option_Index = 0;
    bool Update_Read_Back = false;
    QString Language_Name;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Enable_Auto_Size = false;
    QString Last_EDE_Dir;
    QStringList Copied_Row;
    std::unique_ptr<ManualResetEvent> Event_Download_Confirm;

    // The one scratch document through which project files are read outside their own windows: each reader
    // loads its file into it and holds no node of it once its read is over.
    pugi::xml_document XML1;

    bool projectOpen() const { return !Project_Dir.isEmpty(); }
    // Sets the fourteen project file paths from Project_Dir.
    void Set_Files();
    // Refills the text table in Language_Name, falling back to English (which then becomes Language_Name).
    void Load_Language();
};

ProgramState &state();
// The state while the program runs; null before it starts and after it ends (tests of single pieces run without).
const ProgramState *runningState();
