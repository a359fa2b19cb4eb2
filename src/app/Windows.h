#pragma once

#include <QList>

class AppWindow;
class TFAbout;
class TFBoot;
class TFChangeUserPassword;
class TFNew_Project;
class TFOpenConf;
class TFParGen;
class TFSoftOptions;
class TFTopicTemplate;
class TFFTP_Client_Add_Modify_Server;
class TFFtp_Client;
class TFHTTPREST_Client;
class TFHTTPREST_Client_Add_Modify;
class TFHTTPREST_Client_Header_Params;
class TFHTTPREST_Server;
class TFBACnetAccess;
class TFImportEDEFile;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;
class TFModbus_TCP_Master_Set_Access;
class TFSetAccess;
class TFPROFINET_Master_Access;
class TFProfinetFileName;
class TFMQTT_Bridges;
class TFMQTT_Broker;
class TFMQTT_Set_Topic;
class TFMeter_Bus;
class TFNewIDNode;
class TFScanDecode;
class TFPROFINETCatalog;
class TFPROFINET_Network_Access;
class TFPROFINET_Modules_Def;

// The program's windows besides the main window, each created once at start (Program) and shown modally.
struct Windows {
    TFNew_Project *FNew_Project = nullptr;
    TFOpenConf *FOpenConf = nullptr;
    TFAbout *FAbout = nullptr;
    TFSoftOptions *FSoftOptions = nullptr;
    TFParGen *FParGen = nullptr;
    TFBoot *FBoot = nullptr;
    TFMQTT_Broker *FMQTT_Broker = nullptr;
    TFMQTT_Set_Topic *FMQTT_Set_Topic = nullptr;
    TFTopicTemplate *FTopicTemplate = nullptr;
    TFMQTT_Bridges *FMQTT_Bridges = nullptr;
    TFPROFINETCatalog *FPROFINETCatalog = nullptr;
    TFPROFINET_Modules_Def *FPROFINET_Modules_Def = nullptr;
    TFPROFINET_Network_Access *FPROFINET_Network_Access = nullptr;
    TFPROFINET_Master_Access *FPROFINET_Master_Access = nullptr;  // no step opens it
    TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access = nullptr;
    TFHTTPREST_Server *FHTTPREST_Server = nullptr;
    TFBACnet_Eng_Unit *FBACnet_Eng_Unit = nullptr;
    TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess = nullptr;
    TFProfinetFileName *FProfinetFileName = nullptr;
    TFHTTPREST_Client *FHTTPREST_Client = nullptr;
    TFHTTPREST_Client_Add_Modify *FHTTPREST_Client_Add_Modify = nullptr;
    TFHTTPREST_Client_Header_Params *FHTTPREST_Client_Header_Params = nullptr;
    TFChangeUserPassword *FChangeUserPassword = nullptr;
    TFScanDecode *FScanDecode = nullptr;
    TFMeter_Bus *FMeter_Bus = nullptr;
    TFNewIDNode *FNewIDNode = nullptr;
    TFFtp_Client *FFtp_Client = nullptr;
    TFFTP_Client_Add_Modify_Server *FFTP_Client_Add_Modify_Server = nullptr;
    TFSetAccess *FSetAccess = nullptr;
    TFBACnetAccess *FBACnetAccess = nullptr;
    TFImportEDEFile *FImportEDEFile = nullptr;

    // Every window, in the order of the program's list of windows.
    QList<AppWindow *> all() const;
    // The windows that take the new texts at once when the language changes, in the order they take them. The
    // general parameters, the topic editor and the PROFINET catalogue, modules and network windows keep theirs
    // until the next start; the About window's texts are fixed; the update window reads its texts when shown.
    QList<AppWindow *> followingLanguage() const;
};
