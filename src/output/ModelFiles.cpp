#include "output/ModelFiles.h"

#include "common/ProgramState.h"

bool Model_Files_Incomplete()
{
    switch (state().Product_Type) {
    case 9:
        return true;
    default:  // 0, 4, 5, 7, 23, 103, 122, 205, 222, 300 and 400 are complete; the other models have no converter files
        return false;
    }
}
