/*
 * Sets up the shared ModbusMasterWindow as the TCP master by handing its constructor a table of
 * text numbers, the client width and the project file; the class adds no behaviour of its own.
 */
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"

namespace {

// The unnamed namespace keeps this function apart from the design() of the serial master.
ModbusMasterDesign design()
{
    // Designated initializers have to stay in the order in which ModbusMasterDesign declares its
    // members.
    return {
        .master = ModbusMaster::Tcp,
        .instanceName = "FModbus_TCP_Master_Set_Access",
        .clientWidth = 1150,
        .firstText = 2300,
        .copyCaption = -1,
        .pasteCaption = -1,
        .readPage = 2306,
        .writePage = 2307,
        .readRowNumberTitle = 2308,
        .writeRowNumberTitle = 2322,
        .readTexts = {{2309}, {2310}, {2311}, {2312}, {2313}, {2314}, {2315}, {2316}, {2317}, {2318}, {2319}, {2320},
            {2400}, {2362}, {2321}},
        .writeTexts = {{2323}, {2324}, {2325}, {2326}, {2327}, {2328}, {2329}, {2330}, {2331}, {2332}, {2333}, {2334},
            {2335}, {2336}, {2401}, {2337}},
        .readListTakesEnter = false,
        .deleteQuestion = 2361,
        .fileFaultTexts = 2404,
        .file = &ProgramState::File_ModbusTCPM_SetAccess,
    };
}

} // namespace

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget *parent) : ModbusMasterWindow(parent, design())
{
}
