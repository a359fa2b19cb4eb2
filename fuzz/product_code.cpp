// The product code of a project, as its general parameters and the BACnet master read it.
#include "FuzzSupport.h"

#include "params/ProductCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString code = QString::fromUtf8(fuzz::bytesOf(data, size));
    GetOptionsFormProductCode(code);
    isBacnetIpCode(code);
    return 0;
}
