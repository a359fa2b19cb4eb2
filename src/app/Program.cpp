/*
 * Builds the program state, the main window and then the other windows, and ties them together.
 * The state comes first, then the main window, which is handed to the others as their owner.
 * createWindows fills one Windows struct in a fixed order, since several constructors take
 * references to windows made earlier. Only when the struct is filled does the main window get its
 * address, through which it reaches the rest.
 */
#include "app/Program.h"

#include "app/TFAbout.h"
#include "app/TFNew_Project.h"
#include "app/TFOpenConf.h"
#include "app/TFSoftOptions.h"
#include "app/TFTessaraneFirmWare.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/ProgramFont.h"
#include "mbus/TFMeter_Bus.h"
#include "mbus/TFNewIDNode.h"
#include "mbus/TFScanDecode.h"
#include "output/TFBoot.h"
#include "output/TFChangeUserPassword.h"
#include "params/TFParGen.h"
#include "platform/FileSizeSignal.h"
#include "profinet/TFPROFINETCatalog.h"
#include "profinet/TFPROFINET_Master_Access.h"
#include "profinet/TFPROFINET_Modules_Def.h"
#include "profinet/TFPROFINET_Network_Access.h"
#include "profinet/TFProfinetFileName.h"
#include "services/TFFTP_Client_Add_Modify_Server.h"
#include "services/TFFtp_Client.h"
#include "services/TFHTTPREST_Client.h"
#include "services/TFHTTPREST_Client_Add_Modify.h"
#include "services/TFHTTPREST_Client_Header_Params.h"
#include "services/TFHTTPREST_Server.h"
#include "services/TFMQTT_Bridges.h"
#include "services/TFMQTT_Broker.h"
#include "services/TFMQTT_Set_Topic.h"
#include "services/TFTopicTemplate.h"

namespace {

// The program's font is set before its first window exists, so that every window is laid out in it; and before
// anything is saved, a save beyond the file-size limit becomes one that fails.
std::unique_ptr<TFTessaraneFirmWare> makeMainWindow()
{
    ignoreFileSizeSignal();
    useProgramFont();
    return std::make_unique<TFTessaraneFirmWare>();
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here:
// m_state stands before m_main, so the state exists when the main window is constructed. Swapping
// the declarations would break that.
Program::Program(int productType, const QString &programDir)
    : m_state(productType, programDir), m_main(makeMainWindow())
{
    createWindows();
    // The main window receives the address of a member, so this object must stay where it is; the
    // deleted copy operations see to that.
    m_main->setWindows(&m_windows);
}

// Defaulted here and not in the header, because the header only declares TFTessaraneFirmWare, and
// unique_ptr needs the complete type to delete it.
Program::~Program() = default;

void Program::createWindows()
{
    QWidget *owner = m_main.get();
    Windows &w = m_windows;
    w.FNew_Project = new TFNew_Project(owner);
    w.FOpenConf = new TFOpenConf(owner);
    w.FAbout = new TFAbout(owner);
    // The callback holds the main window's plain pointer by value, so it does not depend on this
    // function's locals, but it may be called only while m_main lives.
    w.FSoftOptions = new TFSoftOptions(owner, [main = m_main.get()] { main->Change_Language(); });
    w.FParGen = new TFParGen(owner);
    w.FBoot = new TFBoot(owner);
    w.FMQTT_Broker = new TFMQTT_Broker(owner);
    w.FTopicTemplate = new TFTopicTemplate(owner);
    // The dereference needs FTopicTemplate to be set already, so a window must stay below those it
    // is given. The same holds for the other lines here that pass *w. members.
    w.FMQTT_Set_Topic = new TFMQTT_Set_Topic(owner, *w.FTopicTemplate);
    w.FMQTT_Bridges = new TFMQTT_Bridges(owner);
    // The catalogue is asked of the main window each time the callback runs, so a list loaded
    // after this point is seen as well.
    w.FPROFINETCatalog = new TFPROFINETCatalog(owner, [main = m_main.get()] {
        return LoadedCatalogue {main->catalogue(), main->skippedCatalogueFiles()};
    });
    w.FPROFINET_Modules_Def = new TFPROFINET_Modules_Def(owner);
    w.FPROFINET_Network_Access = new TFPROFINET_Network_Access(owner, *w.FPROFINETCatalog, *w.FPROFINET_Modules_Def);
    w.FPROFINET_Master_Access = new TFPROFINET_Master_Access(owner);
    w.FModbus_TCP_Master_Set_Access = new TFModbus_TCP_Master_Set_Access(owner);
    w.FHTTPREST_Server = new TFHTTPREST_Server(owner);
    w.FBACnet_Eng_Unit = new TFBACnet_Eng_Unit(owner);
    w.FBACnetSlaveSetAccess = new TFBACnetSlaveSetAccess(owner, *w.FBACnet_Eng_Unit);
    w.FProfinetFileName = new TFProfinetFileName(owner);
    w.FHTTPREST_Client_Add_Modify = new TFHTTPREST_Client_Add_Modify(owner);
    w.FHTTPREST_Client_Header_Params = new TFHTTPREST_Client_Header_Params(owner);
    // Takes three windows: the two made just above and the FTopicTemplate that TFMQTT_Set_Topic
    // and TFFtp_Client share.
    w.FHTTPREST_Client = new TFHTTPREST_Client(owner, *w.FHTTPREST_Client_Add_Modify,
                                               *w.FHTTPREST_Client_Header_Params, *w.FTopicTemplate);
    w.FChangeUserPassword = new TFChangeUserPassword(owner);
    w.FScanDecode = new TFScanDecode(owner);
    w.FNewIDNode = new TFNewIDNode(owner);
    w.FMeter_Bus = new TFMeter_Bus(owner, *w.FNewIDNode);
    w.FFTP_Client_Add_Modify_Server = new TFFTP_Client_Add_Modify_Server(owner);
    w.FFtp_Client = new TFFtp_Client(owner, *w.FFTP_Client_Add_Modify_Server, *w.FTopicTemplate);
    w.FSetAccess = new TFSetAccess(owner);
    w.FImportEDEFile = new TFImportEDEFile(owner);
    w.FBACnetAccess = new TFBACnetAccess(owner, *w.FImportEDEFile);
}
