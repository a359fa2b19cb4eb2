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
class TFHTTPREST_Client;
class TFHTTPREST_Client_Add_Modify;
class TFHTTPREST_Client_Header_Params;
class TFBACnetAccess;
class TFImportEDEFile;
class TFModbus_TCP_Master_Set_Access;
class TFSetAccess;
class TFPROFINET_Master_Access;
class TFProfinetFileName;
class TFPROFINETCatalog;

// The program's windows besides the main window, each created once at start (Program) and shown modally.
struct Windows {
    TFNew_Project *FNew_Project = nullptr;
    TFOpenConf *FOpenConf = nullptr;
    TFAbout *FAbout = nullptr;
    TFSoftOptions *FSoftOptions = nullptr;
    TFParGen *FParGen = nullptr;
    TFBoot *FBoot = nullptr;
    AppWindow *FMQTT_Broker = nullptr;
    AppWindow *FMQTT_Set_Topic = nullptr;
    TFTopicTemplate *FTopicTemplate = nullptr;
    AppWindow *FMQTT_Bridges = nullptr;
    TFPROFINETCatalog *FPROFINETCatalog = nullptr;
    AppWindow *FPROFINET_Modules_Def = nullptr;
    AppWindow *FPROFINET_Network_Access = nullptr;
    TFPROFINET_Master_Access *FPROFINET_Master_Access = nullptr;  // no step opens it
    TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access = nullptr;
    AppWindow *FHTTPREST_Server = nullptr;
    AppWindow *FBACnet_Eng_Unit = nullptr;
    AppWindow *FBACnetSlaveSetAccess = nullptr;
    TFProfinetFileName *FProfinetFileName = nullptr;
    TFHTTPREST_Client *FHTTPREST_Client = nullptr;
    TFHTTPREST_Client_Add_Modify *FHTTPREST_Client_Add_Modify = nullptr;
    TFHTTPREST_Client_Header_Params *FHTTPREST_Client_Header_Params = nullptr;
    TFChangeUserPassword *FChangeUserPassword = nullptr;
    AppWindow *FScanDecode = nullptr;
    AppWindow *FMeter_Bus = nullptr;
    AppWindow *FNewIDNode = nullptr;
    AppWindow *FFtp_Client = nullptr;
    AppWindow *FFTP_Client_Add_Modify_Server = nullptr;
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
