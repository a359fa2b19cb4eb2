/*
 * Turns the named window pointers of the Windows struct into two lists of their common base,
 * AppWindow, so that a caller can loop over windows of different types. Both lists are written out
 * by hand and read the same members; the second is a subset of the first in an order of its own.
 * The window headers are needed because a pointer converts to its base class only where the full
 * class is known.
 */
#include "app/Windows.h"

#include "app/TFAbout.h"
#include "app/TFNew_Project.h"
#include "app/TFOpenConf.h"
#include "app/TFSoftOptions.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "mbus/TFMeter_Bus.h"
#include "mbus/TFNewIDNode.h"
#include "mbus/TFScanDecode.h"
#include "output/TFBoot.h"
#include "output/TFChangeUserPassword.h"
#include "profinet/TFPROFINETCatalog.h"
#include "params/TFParGen.h"
#include "profinet/TFPROFINET_Master_Access.h"
#include "profinet/TFPROFINET_Modules_Def.h"
#include "profinet/TFPROFINET_Network_Access.h"
#include "profinet/TFProfinetFileName.h"
#include "services/TFFTP_Client_Add_Modify_Server.h"
#include "services/TFFtp_Client.h"
#include "services/TFHTTPREST_Client.h"
#include "services/TFHTTPREST_Server.h"
#include "services/TFHTTPREST_Client_Add_Modify.h"
#include "services/TFHTTPREST_Client_Header_Params.h"
#include "services/TFMQTT_Bridges.h"
#include "services/TFMQTT_Broker.h"
#include "services/TFMQTT_Set_Topic.h"
#include "services/TFTopicTemplate.h"

// The list is built anew from the members at each call, so one taken before the windows are
// created holds null pointers and does not change afterwards. It holds plain pointers: dropping it
// deletes no window.
QList<AppWindow *> Windows::all() const
{
    // A window added to the struct must be added here by hand; nothing ties the members to this
    // list.
    return {FNew_Project,
            FOpenConf,
            FAbout,
            FSoftOptions,
            FParGen,
            FBoot,
            FMQTT_Broker,
            FMQTT_Set_Topic,
            FTopicTemplate,
            FMQTT_Bridges,
            FPROFINETCatalog,
            FPROFINET_Modules_Def,
            FPROFINET_Network_Access,
            FPROFINET_Master_Access,
            FModbus_TCP_Master_Set_Access,
            FHTTPREST_Server,
            FBACnet_Eng_Unit,
            FBACnetSlaveSetAccess,
            FProfinetFileName,
            FHTTPREST_Client,
            FHTTPREST_Client_Add_Modify,
            FHTTPREST_Client_Header_Params,
            FChangeUserPassword,
            FScanDecode,
            FMeter_Bus,
            FNewIDNode,
            FFtp_Client,
            FFTP_Client_Add_Modify_Server,
            FSetAccess,
            FBACnetAccess,
            FImportEDEFile};
}

// Takes 23 of the 31 windows in all(); a member still null is passed on as null here too.
QList<AppWindow *> Windows::followingLanguage() const
{
    // The order is not that of all(): FBACnetSlaveSetAccess comes before FBACnet_Eng_Unit here,
    // and FProfinetFileName after the three REST client windows.
    return {FNew_Project,
            FOpenConf,
            FSoftOptions,
            FMQTT_Broker,
            FMQTT_Set_Topic,
            FMQTT_Bridges,
            FModbus_TCP_Master_Set_Access,
            FHTTPREST_Server,
            FBACnetSlaveSetAccess,
            FBACnet_Eng_Unit,
            FHTTPREST_Client,
            FHTTPREST_Client_Add_Modify,
            FHTTPREST_Client_Header_Params,
            FProfinetFileName,
            FChangeUserPassword,
            FScanDecode,
            FMeter_Bus,
            FNewIDNode,
            FFtp_Client,
            FFTP_Client_Add_Modify_Server,
            FSetAccess,
            FBACnetAccess,
            FImportEDEFile};
}
