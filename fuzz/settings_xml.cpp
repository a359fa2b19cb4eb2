// Tessaran.xml, the user's settings: read, written back and read again to the same values.
#include "FuzzSupport.h"

#include <tuple>

#include "app/SettingsFile.h"
#include "common/ProgramState.h"

namespace {

// The tuple holds copies, not references into the state. The values taken after the first read
// therefore stay as they were while the second read overwrites the state.
auto settingsOf(const ProgramState &state)
{
    return std::tuple(state.Project_Name, state.Last_IP_Address, state.Language_Name, state.Enable_Internet,
        state.Enable_Update, state.Enable_Jump_Field_Tables, state.Enable_Auto_Size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(205);
    const QString path = fuzz::programFile(QString::fromLatin1(SettingsFileName));
    fuzz::writeFile(path, fuzz::bytesOf(data, size));
    // The outcome is not looked at here. Even after a failed read, the values the state then holds
    // must survive being written and read back.
    readSettingsFile(state);
    const auto first = settingsOf(state);
    if (!writeSettingsFile(state))
        fuzz::fuzzFault("the settings file could not be written");
    if (readSettingsFile(state) != XmlRead::Loaded || settingsOf(state) != first)
        fuzz::fuzzFault("the settings file did not read back as written", fuzz::readFile(path));
    return 0;
}
