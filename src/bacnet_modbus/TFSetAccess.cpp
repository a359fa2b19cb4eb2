/*
 * Sets up the shared ModbusMasterWindow as the serial master: design() gathers the text numbers,
 * the width and the project file, and the constructor passes them to the base class, which does
 * the rest.
 */
#include "bacnet_modbus/TFSetAccess.h"

namespace {

// A pair in readTexts is a column's title and its hint, so {4217, 4243} shows text 4217 with 4243
// as the hint; the write list's entries give a title alone.
ModbusMasterDesign design()
{
    // The read list's titles carry hints; the serial master has no address and port columns.
    return {
        .master = ModbusMaster::Serial,
        .instanceName = "FSetAccess",
        .clientWidth = 1040,
        .firstText = 4200,
        .copyCaption = 4206,
        .pasteCaption = 4207,
        .readPage = 4214,
        .writePage = 4215,
        .readRowNumberTitle = 4216,
        .writeRowNumberTitle = 4228,
        .readTexts = {{4217, 4243}, {4218, 4244}, {4219, 4245}, {4220, 4246}, {4221, 4247}, {4222, 4248}, {4223, 4249},
            {4224, 4250}, {4225, 4251}, {4226, 4252}, {4290, 4292}, {4242, 4253}, {4227, 4254}},
        .writeTexts = {{4229}, {4230}, {4231}, {4232}, {4233}, {4234}, {4235}, {4236}, {4237}, {4238}, {4239}, {4240},
            {4291}, {4241}},
        .readListTakesEnter = true,
        .deleteQuestion = 4288,
        .fileFaultTexts = 4294,
        .file = &ProgramState::File_ModbusM_SetAccess,
    };
}

} // namespace

TFSetAccess::TFSetAccess(QWidget *parent) : ModbusMasterWindow(parent, design()) { }
