#include "output/ModelFiles.h"

#include "common/CommonChecks.h"
#include "common/ProgramState.h"

bool Model_Files_Incomplete()
{
    switch (state().Product_Type) {
    case 0:
    case 4:
    case 5:
    case 7:
    case 9:
    case 23:
    case 400:
        return true;
    case 300:  // the programmable unit lacks only the files of its MQTT broker
        return Get_Protocol_Name() == u"MQTT Broker";
    default:  // 103, 122, 205 and 222 are complete; the other models have no converter files at all
        return false;
    }
}
