#include "app/Program.h"

#include "app/PendingWindow.h"
#include "app/TFAbout.h"
#include "app/TFNew_Project.h"
#include "app/TFOpenConf.h"
#include "app/TFSoftOptions.h"
#include "app/TFTessaraneFirmWare.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/ProgramFont.h"
#include "output/TFBoot.h"
#include "output/TFChangeUserPassword.h"
#include "params/TFParGen.h"
#include "profinet/TFPROFINETCatalog.h"
#include "profinet/TFPROFINET_Master_Access.h"
#include "profinet/TFProfinetFileName.h"
#include "services/TFHTTPREST_Client.h"
#include "services/TFHTTPREST_Client_Add_Modify.h"
#include "services/TFHTTPREST_Client_Header_Params.h"
#include "services/TFTopicTemplate.h"

namespace {

// The program's font is set before its first window exists, so that every window is laid out in it.
std::unique_ptr<TFTessaraneFirmWare> makeMainWindow()
{
    useProgramFont();
    return std::make_unique<TFTessaraneFirmWare>();
}

} // namespace

Program::Program(int productType, const QString &programDir)
    : m_state(productType, programDir), m_main(makeMainWindow())
{
    createWindows();
    m_main->setWindows(&m_windows);
}

Program::~Program() = default;

void Program::createWindows()
{
    QWidget *owner = m_main.get();
    const auto pending = [owner](const char *className, int firstText, int lastText) {
        const QString name = QString::fromLatin1(className);
        // The instance of class TFName is FName.
        return new PendingWindow(name, name.mid(1), firstText, lastText, owner);
    };
    Windows &w = m_windows;
    w.FNew_Project = new TFNew_Project(owner);
    w.FOpenConf = new TFOpenConf(owner);
    w.FAbout = new TFAbout(owner);
    w.FSoftOptions = new TFSoftOptions(owner, [main = m_main.get()] { main->Change_Language(); });
    w.FParGen = new TFParGen(owner);
    w.FBoot = new TFBoot(owner);
    w.FMQTT_Broker = pending("TFMQTT_Broker", 1400, 1453);
    w.FMQTT_Set_Topic = pending("TFMQTT_Set_Topic", 1500, 1606);
    w.FTopicTemplate = new TFTopicTemplate(owner);
    w.FMQTT_Bridges = pending("TFMQTT_Bridges", 1800, 1873);
    w.FPROFINETCatalog = new TFPROFINETCatalog(owner, [main = m_main.get()] { return main->catalogue(); });
    w.FPROFINET_Modules_Def = pending("TFPROFINET_Modules_Def", 2100, 2125);
    w.FPROFINET_Network_Access = pending("TFPROFINET_Network_Access", 2000, 2039);
    w.FPROFINET_Master_Access = new TFPROFINET_Master_Access(owner);
    w.FModbus_TCP_Master_Set_Access = new TFModbus_TCP_Master_Set_Access(owner);
    w.FHTTPREST_Server = pending("TFHTTPREST_Server", 2500, 2529);
    w.FBACnet_Eng_Unit = pending("TFBACnet_Eng_Unit", 2700, 2708);
    w.FBACnetSlaveSetAccess = pending("TFBACnetSlaveSetAccess", 2600, 2662);
    w.FProfinetFileName = new TFProfinetFileName(owner);
    w.FHTTPREST_Client_Add_Modify = new TFHTTPREST_Client_Add_Modify(owner);
    w.FHTTPREST_Client_Header_Params = new TFHTTPREST_Client_Header_Params(owner);
    w.FHTTPREST_Client = new TFHTTPREST_Client(owner, *w.FHTTPREST_Client_Add_Modify,
                                               *w.FHTTPREST_Client_Header_Params, *w.FTopicTemplate);
    w.FChangeUserPassword = new TFChangeUserPassword(owner);
    w.FScanDecode = pending("TFScanDecode", 3600, 3643);
    w.FMeter_Bus = pending("TFMeter_Bus", 3800, 3918);
    w.FNewIDNode = pending("TFNewIDNode", 3700, 3710);
    w.FFtp_Client = pending("TFFtp_Client", 4100, 4176);
    w.FFTP_Client_Add_Modify_Server = pending("TFFTP_Client_Add_Modify_Server", 4000, 4042);
    w.FSetAccess = new TFSetAccess(owner);
    w.FImportEDEFile = new TFImportEDEFile(owner);
    w.FBACnetAccess = new TFBACnetAccess(owner, *w.FImportEDEFile);
}
