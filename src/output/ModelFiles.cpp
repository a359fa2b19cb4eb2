#include "output/ModelFiles.h"

#include "common/ProgramState.h"

bool Model_Files_Incomplete()
{
    switch (state().Product_Type) {
    case 4:
    case 9:
    case 103:
    case 122:
    case 400:
        return true;
    default:  // 0, 5, 7, 23, 205, 222 and 300 are complete; the other models have no converter files at all
        return false;
    }
}
